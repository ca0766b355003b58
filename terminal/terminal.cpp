// The terminal device: the emulated screen drawn centred with ncursesw,
// keys read from standard input and decoded, tones through SoundOutput.
#define NCURSES_WIDECHAR 1
#include "terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cp437.h"
#include "key_decoder.h"
#include "printable.h"
#include "size_message.h"
#include "sound.h"
#include "terminal_type.h"

namespace {

// Signals reach the device through a pipe, read where it waits.
int sig_pipe[2] = {-1, -1};
struct termios saved_termios;
volatile sig_atomic_t termios_saved = 0;
volatile sig_atomic_t screen_taken = 0;

void on_signal(int sig) {
    int saved = errno;
    unsigned char b = static_cast<unsigned char>(sig);
    if (write(sig_pipe[1], &b, 1) < 0) { /* pipe full: the signal is pending already */ }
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
void catch_signal(int sig, void (*handler)(int), int flags = SA_RESTART) {
    struct sigaction old{};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) return;
    struct sigaction sa{};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

#ifdef DRILL_SANITIZED
constexpr bool crash_handlers = false;  // the sanitizers report crashes themselves
#else
constexpr bool crash_handlers = true;
#endif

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
    std::vector<int> sigs = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                             SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGTRAP, SIGSYS};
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

// The window's size as the terminal reports it, capped so that a terminal
// that claims an absurd one cannot make the screen's buffers huge;
// nothing when it does not say.
constexpr unsigned short max_columns = 1000;
constexpr unsigned short max_rows = 500;
struct WindowSize {
    int columns, rows;
};
std::optional<WindowSize> window_size() {
    struct winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
    return WindowSize{std::min(ws.ws_col, max_columns), std::min(ws.ws_row, max_rows)};
}

constexpr int pc_to_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::uint64_t now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000 + static_cast<std::uint64_t>(ts.tv_nsec);
}

struct TerminalDevice : ConDevice {
    explicit TerminalDevice(SoundOutput& out) : sound(out) {}

    SoundOutput& sound;
    KeyDecoder decoder;
    std::deque<int> keys;
    ConScreen shown;
    bool have_screen = false;
    int drawn_width = 0;
    int end_status = 0;  // set when a signal or a lost terminal ends the session
    int end_signal = 0;  // the signal that ended it
    int colour_mode = 0;  // 0 none, 8 or 16 colours

    void init_colours() {
        if (!has_colors() || start_color() == ERR) return;
        if (COLORS >= 16 && COLOR_PAIRS > 128) {
            colour_mode = 16;
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 16; ++fg)
                    init_pair(static_cast<short>(1 + bg * 16 + fg),
                              static_cast<short>(pc_to_ansi[fg & 7] + (fg & 8)),
                              static_cast<short>(pc_to_ansi[bg]));
        } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
            colour_mode = 8;
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 8; ++fg)
                    if (bg * 8 + fg > 0)
                        init_pair(static_cast<short>(bg * 8 + fg), static_cast<short>(pc_to_ansi[fg]),
                                  static_cast<short>(pc_to_ansi[bg]));
        }
    }

    void put_cell(int y, int x, Cell c) {
        int fg = c.attr & 0x0F, bg = (c.attr >> 4) & 7;
        const char32_t glyph = shown_glyph(c);
        if (fg == bg) fg = bg == 7 ? 0 : 7;  // invisible text: a blank on the background
        attr_t a = A_NORMAL;
        short pair = 0;
        if (colour_mode == 16) {
            pair = static_cast<short>(1 + bg * 16 + fg);
        } else if (colour_mode == 8) {
            pair = static_cast<short>(bg * 8 + (fg & 7));
            if (pair == 0) {  // dark grey on black: no pair 0 to give, so dim light grey
                pair = 7;
                a |= A_DIM;
            } else if (fg & 8) {
                a |= A_BOLD;
            }
        } else {
            if (fg & 8) a |= A_BOLD;
            if (bg != 0) a |= A_REVERSE;
        }
        wchar_t wc[2] = {static_cast<wchar_t>(glyph), 0};
        cchar_t cc;
        setcchar(&cc, wc, a, pair, nullptr);
        mvadd_wch(y, x, &cc);
    }

    bool too_small() const {
        const int w = shown.width;
        return COLS < w || LINES < CON_ROWS;
    }

    void draw() {
        if (!screen_taken) return;
        const int w = shown.width;
        if (too_small()) {
            erase();
            const std::vector<std::string> lines = size_message(w, CON_ROWS, COLS, LINES);
            const int top = (LINES - static_cast<int>(lines.size())) / 2;
            for (int i = 0; i < static_cast<int>(lines.size()) && top + i < LINES; ++i) {
                const int len = static_cast<int>(lines[i].size());
                mvaddnstr(top + i > 0 ? top + i : 0, (COLS - len) / 2 > 0 ? (COLS - len) / 2 : 0,
                          lines[i].c_str(), len);
            }
            curs_set(0);
            drawn_width = 0;
            refresh();
            return;
        }
        if (!have_screen) return;
        if (drawn_width != w) {
            erase();
            drawn_width = w;
        }
        int ox = (COLS - w) / 2, oy = (LINES - CON_ROWS) / 2;
        for (int y = 0; y < CON_ROWS; ++y)
            for (int x = 0; x < w; ++x) put_cell(oy + y, ox + x, shown.cells[y][x]);
        int cx = shown.cursor_x < 1 ? 1 : shown.cursor_x > w ? w : shown.cursor_x;
        int cy = shown.cursor_y < 1 ? 1 : shown.cursor_y > CON_ROWS ? CON_ROWS : shown.cursor_y;
        move(oy + cy - 1, ox + cx - 1);
        curs_set(1);
        refresh();
    }

    void resize() {
        if (const auto ws = window_size()) resize_term(ws->rows, ws->columns);
        clearok(curscr, TRUE);
        drawn_width = 0;
        draw();
    }

    void suspend() {
        sound.tone_off();
        endwin();
        signal(SIGTSTP, SIG_DFL);
        raise(SIGTSTP);
        // Continued.
        catch_signal(SIGTSTP, on_signal);
        refresh();
        resize();
    }

    void handle_signals() {
        unsigned char sigs[64];
        ssize_t n;
        while ((n = read(sig_pipe[0], sigs, sizeof sigs)) > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                switch (sigs[i]) {
                case SIGWINCH: resize(); break;
                case SIGTSTP: suspend(); break;
                case SIGCONT:  // continued after a stop that was not ours
                    reset_prog_mode();
                    resize();
                    break;
                default:
                    if (!end_status) {
                        end_signal = sigs[i];
                        end_status = exit_status_for_signal(sigs[i]);  // Ctrl-C: STATUS_INTERRUPT
                    }
                    break;
                }
            }
        }
    }

    void present(const ConScreen& screen) override {
        shown = screen;
        have_screen = true;
        draw();
    }

    // Keys typed while the screen is hidden by the request to enlarge the
    // terminal are dropped: the user could not see what they answered.
    void take_decoded(bool timed_out) {
        int k;
        while (decoder.next(&k, timed_out))
            if (!too_small()) keys.push_back(k);
    }

    // Reads what standard input has; false when the terminal is gone.
    bool read_input() {
        unsigned char buf[256];
        ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) return n < 0 && (errno == EINTR || errno == EAGAIN);
        // Decoded a read at a time, so that a letter and the combining mark
        // after it (NFD text) are one key.
        for (ssize_t i = 0; i < n; ++i) {
            if (decoder.full()) take_decoded(false);
            decoder.push(buf[i]);
        }
        take_decoded(false);
        return true;
    }

    int read_key() override {
        for (;;) {
            handle_signals();
            if (end_status) return -end_status;
            if (!keys.empty() && !too_small()) {
                int k = keys.front();
                keys.pop_front();
                return k;
            }
            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {sig_pipe[0], POLLIN, 0}};
            int timeout = decoder.pending() ? 30 : -1;
            int r = poll(fds, 2, timeout);
            if (r < 0) {
                if (errno != EINTR) end_status = exit_status_for_signal(SIGHUP);  // EINTR: the signal is in the pipe
                continue;
            }
            if (r == 0) {
                take_decoded(true);
                continue;
            }
            if (fds[0].revents & POLLNVAL) {
                end_status = exit_status_for_signal(SIGHUP);
                continue;
            }
            if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !read_input())
                end_status = exit_status_for_signal(SIGHUP);  // the terminal is gone
        }
    }

    void tone(unsigned hertz) override { sound.tone(hertz); }
    void tone_off() override { sound.tone_off(); }

    void delay(unsigned ms) override {
        const std::uint64_t deadline = now_ns() + std::uint64_t{ms} * 1000000;
        for (;;) {
            handle_signals();
            if (end_status) {
                tone_off();
                throw ProgramEnd{end_status};
            }
            std::uint64_t t = now_ns();
            if (t >= deadline) return;
            std::uint64_t left = deadline - t;
            timespec ts{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
            // While the screen is hidden, what is typed is read, to be dropped.
            pollfd fds[2] = {{sig_pipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
            const bool hidden = too_small();
            if (ppoll(fds, hidden ? 2 : 1, &ts, nullptr) > 0 && hidden && (fds[1].revents & POLLIN))
                read_input();
        }
    }

    std::uint32_t clock_seed() override {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        return static_cast<std::uint32_t>(tv.tv_sec * 1000 + tv.tv_usec / 1000);
    }
};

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
        for (int x = 0; x < s.width; ++x) {
            append_utf8(line, shown_glyph(s.cells[y][x]));
        }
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

// ncurses takes its first size from LINES and COLUMNS, when they are set,
// over the terminal's: a stale or absurd value would win.  They hold the
// window's real size while newterm runs, then the user's values again.
SCREEN* open_screen() {
    const char* names[] = {"LINES", "COLUMNS"};
    std::optional<std::string> saved[2];
    for (int i = 0; i < 2; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    if (const auto ws = window_size()) {
        setenv("LINES", std::to_string(ws->rows).c_str(), 1);
        setenv("COLUMNS", std::to_string(ws->columns).c_str(), 1);
    } else {  // the terminal type's own size
        unsetenv("LINES");
        unsetenv("COLUMNS");
    }
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    for (int i = 0; i < 2; ++i) {
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
        else unsetenv(names[i]);
    }
    return screen;
}

// What run_on_terminal takes, given back once, whichever way it ends:
// the screen, the terminal modes, the signal handlers and the pipe.
struct TerminalGuard {
    struct sigaction old[NSIG] = {};
    bool taken[NSIG] = {};
    SCREEN* screen = nullptr;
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
        if (screen) delscreen(screen);
        screen = nullptr;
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
        std::fprintf(stderr, "%s: %s: not a terminal\n", program,
                     isatty(STDIN_FILENO) ? "stdout" : "stdin");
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

    guard.screen = open_screen();
    if (!guard.screen) {
        guard.release();
        std::fprintf(stderr, "%s: cannot set up the terminal's screen\n", program);
        return EXIT_ERROR;
    }
    screen_taken = 1;
    cbreak();
    noecho();
    nonl();
    typeahead(-1);

    TerminalDevice dev(*sound);
    dev.init_colours();
    erase();
    refresh();

    Console con(dev);
    int status;
    try {
        status = session(con);
    } catch (const ProgramEnd& e) {
        status = e.status;
    } catch (...) {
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
