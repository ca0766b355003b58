// Running a session on the real terminal.
#pragma once

#include <functional>

#include "console.h"
#include "sound.h"  // sound_help_text, for the programs' --help

// Runs session on the terminal: checks that stdin and stdout are
// terminals, opens the sound output that DRILL_SOUND names, takes the
// terminal (ncursesw), runs the session, gives the terminal back as it was
// and writes the rows of the final screen to standard output, so that what
// the program left on the screen stays readable in the shell.  Errors are
// one line on stderr, "program: message", and exit status 1.  Ctrl-C,
// SIGTERM and SIGHUP end the session through ProgramEnd.
int run_on_terminal(const char* program, const std::function<int(Console&)>& session);
