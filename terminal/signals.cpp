// Signals and crashes: the pipe that carries a signal to the device, the
// terminal modes given back after a crash, ending by a caught signal.
#include "signals.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace terminal_signals {

// Signals reach the device through a pipe, read where it waits.
int sig_pipe[2] = {-1, -1};
struct termios saved_termios;
volatile sig_atomic_t termios_saved = 0;
volatile sig_atomic_t screen_taken = 0;

void on_signal(int sig) {
    int saved = errno;
    unsigned char b = static_cast<unsigned char>(sig);
    if (write(sig_pipe[1], &b, 1) < 0) { /* pipe full: the signal is pending already */
    }
    errno = saved;
}

// Async-signal-safe: give the terminal back after a crash, then die as
// the signal asks.
const char emergency_reset[] = "\033[0m\033[?25h\033[?1049l\r\n";
void on_crash(int sig) {
    if (screen_taken) {
        if (write(STDOUT_FILENO, emergency_reset, sizeof emergency_reset - 1) < 0) {}
    }
    if (termios_saved) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_termios);
    signal(sig, SIG_DFL);
    raise(sig);
}

void restore_terminal() {
    if (screen_taken) {
        endwin();
        screen_taken = 0;
    }
    if (termios_saved) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_termios);
}

// Install handler for sig unless the signal was ignored when we started.
void catch_signal(int sig, void (*handler)(int), int flags) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) return;
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

// A stack of its own for on_crash, so that a stack overflow still gives the
// terminal back.
void use_crash_stack() {
    static char stack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = stack;
    ss.ss_size = sizeof stack;
    sigaltstack(&ss, nullptr);
}

// Signals whose default action ends the program and that are not crashes:
// each ends the session (what the program shows at its end still runs),
// and once the terminal is given back the program ends by that signal.
std::vector<int> ending_signals() {
    std::vector<int> sigs = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                             SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGTRAP, SIGSYS};
#ifdef SIGPWR
    sigs.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
    sigs.push_back(SIGSTKFLT);
#endif
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigs.push_back(sig);
    return sigs;
}

// Ends the program by sig as if it had never been caught.
void end_by_signal(int sig) {
    std::fflush(nullptr);
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

}  // namespace terminal_signals
