// The command line of the four programs: reading it by the program's
// table (program.h), answering --help and --version, usage errors, output
// checked for write errors, and running a session on the terminal.
// Statuses are those of exit_status.h.
#pragma once

#include <optional>
#include <string_view>

#include "console.h"
#include "exit_status.h"
#include "program.h"
#include "progress_options.h"

// Reads the command line by the program's table.  --help and --version are
// written to standard output and a usage error is one line on stderr,
// "program: message (try 'program --help')"; each returns its status.
// Otherwise nothing, and *line holds what the line asks for.
std::optional<int> read_command_line(const Program& program, int argc, const char* const* argv,
                                     CommandLine* line);

// Writes text to standard output and flushes it.  A write error (a full
// disk, a closed stdout) is one line on stderr, "program: standard output:
// reason", and EXIT_ERROR; otherwise EXIT_DONE.
int write_output(const char* program, std::string_view text);

// Flushes standard output after the program's own writes, reporting a
// write error as write_output does.
int finish_output(const char* program);

// A program whose only mode is --stats and whose session takes no words:
// the line read, then the report or the session on the terminal, recorded.
int run_plain_program(int argc, const char* const* argv, const Program& program,
                      const StatsGrouping& grouping, const RecordedSession& session);
