// dalvoren: the Spanish verb drill on the terminal, or a conjugation table
// on standard output (--conjugate).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "conjugate_command.h"
#include "cp437.h"
#include "dalvoren_program.h"
#include "drill.h"
#include "report_groups.h"
#include "review.h"

namespace {

// The forms due in this session's mode: all of them asked with --review,
// their count shown without.  An unreadable history has none.
void add_review(DrillOptions& options, bool review) {
    std::vector<DueForm> due;
    std::string error;
    if (due_forms(progress_path(), "dalvoren", session_mode(options), progress_system_now(), &due, &error))
        add_due_forms(options, due, review);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (auto status = read_command_line(dalvoren_program, argc, argv, &line)) return *status;
    if (line.has("--conjugate"))
        return conjugate_command(line.words, line.has("--vos"), stdout, stderr, line.has("--explain"));
    if (line.has("--stats")) return run_stats("dalvoren", line.has("--csv"), dalvoren_report_grouping());
    // The words are whole arguments, so each ends where its argument does.
    std::vector<const char*> words{argv[0]};
    for (std::string_view w : line.words) words.push_back(w.data());
    DrillOptions options = drill_options(static_cast<int>(words.size()), words.data());
    add_review(options, line.has("--review"));
    return run_recorded("dalvoren", [&options](Console& con, ProgressStore& store) {
        return run_drill(con, store, options);
    });
}
