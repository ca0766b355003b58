// Running a program as its command line asks, the same on the terminal and
// in the web page: the line read once into a Request by the program's
// table, then --help, --version, a usage error, --stats, the program's own
// mode or its session, each the same way wherever it runs.  No terminal
// here: the place is a Host.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console.h"
#include "program.h"
#include "progress.h"
#include "review.h"
#include "stats_grouping.h"

// A session on a console, recording to a store.
using HostedSession = std::function<int(Console&, ProgressStore&)>;

// Where a program runs: the terminal (terminal_host() in command_line.h)
// or the page (web/web_main.cpp).  Each member returns the exit status.
struct Host {
    Where place = Where::TERMINAL;
    // --help's or --version's text written out.
    std::function<int(const char* program, const std::string& text)> write;
    // A usage error shown: "program: message" and where to look.
    std::function<void(const char* program, const std::string& message)> usage_error;
    // What the place's settings add to a request for a session or a report
    // (DRILL_PROGRESS: record); a bad setting is reported and its status
    // returned.  Empty: nothing.
    std::function<std::optional<int>(const char* program, Request& request)> settings;
    // --stats [--csv].
    std::function<int(const char* program, bool csv, const StatsGrouping& grouping)> stats;
    // --merge FILE...: the files merged into the place's history (or
    // nothing when !record).
    std::function<int(const char* program, bool record, const std::vector<std::string>& files)> merge;
    // session on the place's console, recording to its history (or to
    // nothing when !record).
    std::function<int(const char* program, bool record, const HostedSession& session)> session;
    // The forms of program due in a session of mode ("plain", "vosotros",
    // "vos"), from the place's history; none when it cannot be read.
    std::function<std::vector<DueForm>(const char* program, const char* mode)> due_forms;
};

// What a program runs: its table, its session and its report's grouping,
// and, on the terminal, its own modes (--conjugate, --spell).
struct ProgramActions {
    const Program& program;
    // The session, given the request and the host it runs in.
    int (*session)(Console& con, ProgressStore& store, const Request& request, const Host& host);
    StatsGrouping (*grouping)();
    // A mode of the program's own table, run without a terminal; nullptr
    // where it has none or the place runs none (the page).
    std::function<int(const Request& request)> mode = {};
};

// Runs what request asks for at host: its status.  A usage error is shown
// by host.usage_error and is EXIT_USAGE in every place.
int run_program(const ProgramActions& program, const Request& request, const Host& host);

// Reads args by the program's table for host.place and runs what they ask.
int run_program(const ProgramActions& program, std::span<const char* const> args, const Host& host);
