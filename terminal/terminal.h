// Running a session on the real terminal.
#pragma once

#include <functional>

#include "console.h"

// Runs session on the terminal: checks that stdin and stdout are
// terminals that can move the cursor, opens the sound output that
// DRILL_SOUND names, takes the terminal (ncursesw, at the window's real
// size whatever LINES and COLUMNS say), runs the session, gives the
// terminal back as it was and writes the rows of the final screen to
// standard output, so that what the program left on the screen stays
// readable in the shell.  Errors, a WAV write error among them, are one
// line on stderr, "program: message", and exit status 1.  A signal whose
// default is to end the program (Ctrl-C, SIGTERM, SIGHUP, SIGUSR1, ...)
// ends the session through ProgramEnd; once the terminal is given back the
// program ends by that signal.  A signal ignored at the start stays
// ignored; SIGXFSZ is, so that a file-size limit is a write error.
int run_on_terminal(const char* program, const std::function<int(Console&)>& session);
