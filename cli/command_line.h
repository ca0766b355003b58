// The command line of the four programs on the terminal: the terminal's
// Host for run_program (program_run.h), output checked for write errors,
// and the mains' one call.  Statuses are those of exit_status.h.
#pragma once

#include <string_view>

#include "exit_status.h"
#include "program_run.h"
#include "progress_options.h"

// The terminal: --help and --version on standard output, a usage error one
// line on stderr, "program: message (try 'program --help')"; DRILL_PROGRESS
// read for a session or a report; --stats on standard output; the session
// on the terminal, recorded to the history file, whose forms due it reads.
const Host& terminal_host();

// A terminal program's main: argv read by its table and run.
int run_terminal_program(const ProgramActions& program, int argc, const char* const* argv);

// Writes text to standard output and flushes it.  A write error (a full
// disk, a closed stdout) is one line on stderr, "program: standard output:
// reason", and EXIT_ERROR; otherwise EXIT_DONE.
int write_output(const char* program, std::string_view text);

// Flushes standard output after the program's own writes, reporting a
// write error as write_output does.
int finish_output(const char* program);
