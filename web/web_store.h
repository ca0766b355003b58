// The page's progress store in the drills module: each call goes to the
// page (history.js), which records it in the history module; the session
// waits until the answer is kept, as the terminal's store does.
#pragma once

#include <string>
#include <vector>

#include "progress.h"
#include "review.h"
#include "stats_grouping.h"

struct WebStore final : ProgressStore {
    explicit WebStore(std::string program) : program_(std::move(program)) {}
    void begin_session() override;
    void record(const Answer& answer) override;
    void end_session(int score) override;
    std::string error() const override;  // the page says what went wrong itself

private:
    std::string program_;
};

// The forms of program due now in a session of mode, from the page's
// history: none when it has none or cannot be read.
std::vector<DueForm> web_due_forms(const char* program, const char* mode);

// Shows the report of --stats (csv: --stats --csv) on the page, grouped
// as grouping says (its labels asked of web_report_label, its verbs under
// review of web_report_drawable, the kinds of change of web_report_change_kinds);
// false with the reason on the page when the history cannot be read.
bool web_show_report(const char* program, bool csv, const StatsGrouping& grouping);
