// Running a session on the terminal: the checks before it is taken, the
// screen set up and given back whichever way the session ends, the final
// rows written to the shell, the end by a caught signal.
#include "terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "cp437.h"
#include "signals.h"
#include "sound.h"
#include "terminal_device.h"
#include "terminal_type.h"

namespace {

using namespace terminal_signals;
using terminal_device::free_screen;
using terminal_device::take_screen;
using terminal_device::TerminalDevice;

bool utf8_locale() {
    const char* cs = nl_langinfo(CODESET);
    return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

void choose_utf8_locale() {
    std::setlocale(LC_ALL, "");
    if (utf8_locale()) return;
    const char* names[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};
    for (const char* n : names)
        if (std::setlocale(LC_CTYPE, n) && utf8_locale()) return;
}

// The rows of the final screen, first to last non-blank, as plain text.
void print_final_screen(const ConScreen& s) {
    std::string rows[CON_ROWS];
    int first = -1, last = -1;
    for (int y = 0; y < CON_ROWS; ++y) {
        std::string line;
        for (int x = 0; x < s.width; ++x) { append_utf8(line, shown_glyph(s.cells[y][x])); }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) {
            if (first < 0) first = y;
            last = y;
        }
        rows[y] = std::move(line);
    }
    if (first < 0) return;
    for (int y = first; y <= last; ++y) {
        std::fputs(rows[y].c_str(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

// What run_on_terminal takes, given back once, whichever way it ends:
// the screen, the terminal modes, the signal handlers and the pipe.
struct TerminalGuard {
    struct sigaction old[NSIG] = {};
    bool taken[NSIG] = {};
    bool screen = false;
    bool pipe_open = false;

    // Install handler for sig, unless the signal was ignored when we started.
    void take(int sig, void (*handler)(int), int flags = SA_RESTART) {
        sigaction(sig, nullptr, &old[sig]);
        if (old[sig].sa_handler == SIG_IGN) return;
        catch_signal(sig, handler, flags);
        taken[sig] = true;
    }

    void release() {
        restore_terminal();
        if (screen) free_screen();
        screen = false;
        for (int sig = 1; sig < NSIG; ++sig)
            if (taken[sig]) sigaction(sig, &old[sig], nullptr);
        std::fill(std::begin(taken), std::end(taken), false);
        if (pipe_open) {
            close(sig_pipe[0]);
            close(sig_pipe[1]);
            pipe_open = false;
        }
    }
    ~TerminalGuard() { release(); }
};

}  // namespace

int run_on_terminal(const char* program, const std::function<int(Console&)>& session) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: %s: not a terminal\n", program, isatty(STDIN_FILENO) ? "stdout" : "stdin");
        return EXIT_ERROR;
    }
    if (const auto why = unusable_terminal()) {
        std::fprintf(stderr, "%s: %s\n", program, why->c_str());
        return EXIT_ERROR;
    }
    std::string error;
    std::unique_ptr<SoundOutput> sound = open_sound_output(std::getenv("DRILL_SOUND"), &error);
    if (!sound) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return EXIT_ERROR;
    }
    choose_utf8_locale();

    TerminalGuard guard;
    if (pipe(sig_pipe) != 0) {
        std::fprintf(stderr, "%s: %s\n", program, std::strerror(errno));
        return EXIT_ERROR;
    }
    guard.pipe_open = true;
    for (int fd : sig_pipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    if (tcgetattr(STDIN_FILENO, &saved_termios) == 0) termios_saved = 1;
    static bool registered = false;
    if (!registered) {
        std::atexit(restore_terminal);
        registered = true;
    }
    // Before newterm, so that ncurses leaves these signals to us.
    if (crash_handlers) {
        use_crash_stack();
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) guard.take(sig, on_crash, SA_ONSTACK);
    }
    for (int sig : ending_signals()) guard.take(sig, on_signal);
    for (int sig : {SIGWINCH, SIGTSTP, SIGCONT}) guard.take(sig, on_signal);
    // A file-size limit makes a WAV write fail, as a full disk does.
    guard.take(SIGXFSZ, SIG_IGN);

    guard.screen = take_screen();
    if (!guard.screen) {
        guard.release();
        std::fprintf(stderr, "%s: cannot set up the terminal's screen\n", program);
        return EXIT_ERROR;
    }
    screen_taken = 1;

    TerminalDevice dev(*sound);

    Console con(dev);
    int status;
    try {
        status = session(con);
    } catch (const ProgramEnd& e) { status = e.status; } catch (...) {
        guard.release();
        std::fprintf(stderr, "%s: internal error\n", program);
        return EXIT_ERROR;
    }
    std::string sound_error;
    const bool recorded = sound->finish(&sound_error);
    sound.reset();  // lets the last tone finish
    guard.release();
    print_final_screen(con.screen);
    if (!recorded) {
        std::fprintf(stderr, "%s: %s\n", program, sound_error.c_str());
        if (status == EXIT_DONE) status = EXIT_ERROR;
    }
    if (dev.end_signal) end_by_signal(dev.end_signal);
    return status;
}
