// The exit statuses of the four programs: one convention for all, for the
// sessions, the devices and the command line alike.
#pragma once

#include <csignal>

inline constexpr int EXIT_DONE = 0;   // the program ended as it should
inline constexpr int EXIT_ERROR = 1;  // a run-time error, or a bad value (a verb, a number)
inline constexpr int EXIT_USAGE = 2;  // a usage error: an unknown argument, a missing one

// Ended by signal sig (Ctrl-C: 130).
constexpr int exit_status_for_signal(int sig) { return 128 + sig; }

// Statuses that end a session from outside the program's own logic.
inline constexpr int STATUS_INTERRUPT = exit_status_for_signal(SIGINT);  // Ctrl-C
inline constexpr int STATUS_SCRIPT_ENDED = 124;                          // an in-memory key script ran out
