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
#include "stats_grouping.h"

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
