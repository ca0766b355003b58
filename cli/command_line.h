// The command line of the four programs: --help and --version, the one
// help layout, usage errors, output checked for write errors, and running
// a session on the terminal.
//
// The rule for every program: --help anywhere on the line prints the help,
// otherwise --version anywhere prints the version line, whatever else the
// line holds; only then are the program's own arguments read.  Statuses
// are those of exit_status.h.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console.h"
#include "exit_status.h"
#include "progress_options.h"

// One row of the help's option list.
struct OptionHelp {
    const char* term;  // "--spell N...", "any argument"
    const char* text;  // its lines, '\n' between them
};

// What --help says about a program.
struct ProgramHelp {
    const char* program;
    std::span<const char* const> synopsis;  // one usage line each, after the program's name
    const char* about;                      // what it does and its keys; ends in '\n'
    const char* options_title;              // "Options", "Arguments"
    std::span<const OptionHelp> options;    // the program's own; --help and --version follow
    std::size_t column;                     // where the option texts start
};

// The whole help: usage lines, about, the options (a term too long for the
// column gets a line of its own), and the environment (DRILL_SOUND).
std::string help_text(const ProgramHelp& help);

// "program 1.0.0\n".
std::string version_line(const char* program);

// When the line asks for --help or --version: writes it to standard output
// and returns the exit status (EXIT_ERROR if it could not be written).
// Otherwise nothing.
std::optional<int> answer_help_or_version(int argc, const char* const* argv,
                                          const ProgramHelp& help);

// Writes text to standard output and flushes it.  A write error (a full
// disk, a closed stdout) is one line on stderr, "program: standard output:
// reason", and EXIT_ERROR; otherwise EXIT_DONE.
int write_output(const char* program, std::string_view text);

// Flushes standard output after the program's own writes, reporting a
// write error as write_output does.
int finish_output(const char* program);

// "program: unknown option '-x' (try 'program --help')", or "unexpected
// argument" for one that is not an option, on stderr; returns EXIT_USAGE.
// The argument is shown printable and shortened.
int usage_error(const char* program, std::string_view arg);

// "program: --spell needs at least one number (try 'program --help')" on
// stderr; returns EXIT_USAGE.
int missing_argument(const char* program, const char* option, const char* what);

// A program with no arguments but --help, --version and --stats: any other
// is a usage error; then the session runs on the terminal, recorded.
int run_plain_program(int argc, const char* const* argv, const ProgramHelp& help,
                      const StatsGrouping& grouping, const RecordedSession& session);
