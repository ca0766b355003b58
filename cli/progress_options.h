// The progress history on the command line: --stats [--csv], the store a
// recorded session writes to (DRILL_PROGRESS), and its one-line report
// after the terminal is given back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console.h"
#include "program.h"
#include "progress.h"
#include "stats_grouping.h"

// DRILL_PROGRESS into request.record, for a session or a report: a value
// it does not know is one line on stderr and EXIT_ERROR ("off" still
// reports what was recorded).
std::optional<int> read_progress_setting(const char* program, Request& request);

// The history's file: the usual one (progress_path), or with DRILL_SYNC_DIR
// this device's file in that folder, the other devices' files there read
// into it first, once a run (not with !record: nothing written then).
// say_now: what the folder's files said (a file skipped) as lines on
// stderr, now; else kept for a later call.  Empty when there is none.
std::string history_path(const char* program, bool record, bool say_now);

// --stats [--csv]: the report (or, with csv, every answer as CSV) on
// standard output; the status.  The database is only read: a missing
// one is an empty history and is not created, and no -wal or -shm file is
// left beside it.
int run_stats(const char* program, bool csv, const StatsGrouping& grouping);

// --merge FILE...: every file read first (one refused: one line on stderr,
// EXIT_ERROR, nothing merged), then all merged into the history in one
// transaction, a line for each on standard output.  With !record
// (DRILL_PROGRESS=off) nothing is merged: one line, EXIT_ERROR.
int run_merge(const char* program, bool record, const std::vector<std::string>& files);

// A session that records into a store.
using RecordedSession = std::function<int(Console&, ProgressStore&)>;

// Runs session on the terminal with the history's store (the null store
// when !record); after the terminal is given back, a store that could not
// record says why in one line ("program: progress: ...").  The session's
// status stands.
int run_recorded(const char* program, bool record, const RecordedSession& session);
