// The progress history on the command line: --stats [--csv], the store a
// recorded session writes to (DRILL_PROGRESS), and its one-line report
// after the terminal is given back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console.h"
#include "progress.h"

// How a program's report groups its answers.
struct StatsGrouping {
    const char* heading;              // "tense and person", "range", "table", "meaning"
    std::vector<std::string> order;   // groups shown in this order first
    // The name shown for a group (the screen's), when set.
    std::function<std::string(const std::string&)> label = {};
    // What answers are grouped by, in SQL over the columns item, grp and
    // form; the recorded group when empty.
    std::string group_sql = {};
    // dalvoren: the review schedule in the report, and the check a verb
    // under review must pass to be drawn.
    std::function<bool(const std::string&)> drawable = {};
    // dalvoren: a missed form's kinds of change with its tense, for the
    // report (StatsRequest::change_kinds).
    std::function<std::vector<std::string>(const std::string& item, const std::string& tense, int person,
                                           const std::string& mode, const std::string& form)>
        change_kinds = {};
};

// --stats [--csv]: the report (or, with csv, every answer as CSV) on
// standard output; the status.  A DRILL_PROGRESS value
// it does not know is one line and EXIT_ERROR, as for a session ("off"
// still reports what was recorded).  The database is only read: a missing
// one is an empty history and is not created, and no -wal or -shm file is
// left beside it.
int run_stats(const char* program, bool csv, const StatsGrouping& grouping);

// A session that records into a store.
using RecordedSession = std::function<int(Console&, ProgressStore&)>;

// Runs session on the terminal with the store DRILL_PROGRESS asks for;
// after the terminal is given back, a store that could not record says why
// in one line ("program: progress: ...").  The session's status stands.
// A DRILL_PROGRESS value it does not know is one line and EXIT_ERROR,
// before the terminal is touched.
int run_recorded(const char* program, const RecordedSession& session);
