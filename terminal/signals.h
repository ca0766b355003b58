// Signals and crashes on the terminal: each signal that ends or suspends a
// session goes through a pipe to the device, which reads it where it waits;
// a crash gives the terminal back before the program dies.
#pragma once

#include <termios.h>

#include <csignal>
#include <vector>

namespace terminal_signals {

// The pipe a caught signal's number is written to (on_signal).
extern int sig_pipe[2];
// The terminal's modes at the start, and whether the screen is taken, for
// restore_terminal and on_crash.
extern struct termios saved_termios;
extern volatile sig_atomic_t termios_saved;
extern volatile sig_atomic_t screen_taken;

// Writes sig to sig_pipe (async-signal-safe).
void on_signal(int sig);
// Gives the terminal back and dies by sig (async-signal-safe).
void on_crash(int sig);
// Ends the ncurses screen and restores the saved modes; for atexit too.
void restore_terminal();
// Installs handler for sig unless the signal was ignored when we started.
void catch_signal(int sig, void (*handler)(int), int flags = SA_RESTART);
// A stack of its own for on_crash, so that a stack overflow still gives
// the terminal back.
void use_crash_stack();
// Signals whose default action ends the program and that are not crashes.
std::vector<int> ending_signals();
// Ends the program by sig as if it had never been caught.
void end_by_signal(int sig);

#ifdef DRILL_SANITIZED
inline constexpr bool crash_handlers = false;  // the sanitizers report crashes themselves
#else
inline constexpr bool crash_handlers = true;
#endif

}  // namespace terminal_signals
