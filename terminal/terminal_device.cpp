// The ncurses device and the screen it draws on.
#include "terminal_device.h"

// Draws a text screen centred on the terminal through ncurses, and turns input bytes and caught
// signals into keys, redraws or the end of the session. take_screen has to succeed before a
// TerminalDevice is built, since the curses calls work on the screen that newterm made. present
// keeps the screen in shown, so that draw can repeat it after a resize or a stop. Signals take
// effect only in handle_signals, which read_key and delay call on every turn of their loops; an
// ending one sets end_status, which read_key returns negated and delay throws as ProgramEnd.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "cp437.h"
#include "signals.h"
#include "size_message.h"

namespace terminal_device {

using namespace terminal_signals;

namespace {

// The limits have the type of the winsize fields because std::min needs both arguments alike. A
// window reported as 2000 columns wide counts as 1000.
constexpr unsigned short max_columns = 1000;
constexpr unsigned short max_rows = 500;

// The PC has blue in bit 0 and red in bit 2, ANSI the reverse, so these bits swap: 1 (blue) gives
// 4, 6 (brown) gives 3.
constexpr int pc_to_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Monotonic, so that setting the system's clock cannot stretch or cut short a delay.
std::uint64_t now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000 + static_cast<std::uint64_t>(ts.tv_nsec);
}

SCREEN* taken_screen = nullptr;  // take_screen's

}  // namespace

// Empty when the size cannot be read or is zero; take_screen then leaves the size to the terminal
// type, and resize keeps the one it had.
std::optional<WindowSize> window_size() {
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {};
    return WindowSize{std::min(ws.ws_col, max_columns), std::min(ws.ws_row, max_rows)};
}

// ncurses takes its first size from LINES and COLUMNS, when they are set,
// over the terminal's: a stale or absurd value would win.  They hold the
// window's real size while newterm runs, then the user's values again.
bool take_screen() {
    const char* names[] = {"LINES", "COLUMNS"};
    // Held as strings because setenv may invalidate what getenv returned. An empty optional means
    // the variable was unset, which differs from set to nothing.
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
    taken_screen = newterm(nullptr, stdout, stdin);
    // Done before the result is tested, so that the user's values come back when newterm fails
    // too.
    for (int i = 0; i < 2; ++i) {
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
        else unsetenv(names[i]);
    }
    if (!taken_screen) return false;
    // Bytes arrive without waiting for Enter, yet Ctrl-C and Ctrl-Z still raise their signals,
    // unlike in raw mode.
    cbreak();
    noecho();
    nonl();
    // Without this, ncurses may break off a refresh when input is waiting.
    typeahead(-1);
    return true;
}

void free_screen() {
    if (taken_screen) delscreen(taken_screen);
    taken_screen = nullptr;
}

TerminalDevice::TerminalDevice(SoundOutput& out) : sound(out) {
    init_colours();
    erase();
    refresh();
}

void TerminalDevice::init_colours() {
    if (!has_colors() || start_color() == ERR) return;
    // The pairs run from 1 to 1 + 7 * 16 + 15 = 128, hence more than 128. Attribute 0x1E uses pair
    // 1 + 16 + 14 = 31: colour 11 on 4.
    if (COLORS >= 16 && COLOR_PAIRS > 128) {
        colour_mode = 16;
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg)
                init_pair(static_cast<short>(1 + bg * 16 + fg),
                          static_cast<short>(pc_to_ansi[fg & 7] + (fg & 8)),
                          static_cast<short>(pc_to_ansi[bg]));
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        colour_mode = 8;
        // Pairs go up to 63. Black on black would be pair 0, which init_pair cannot set, so it is
        // skipped.
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 8; ++fg)
                if (bg * 8 + fg > 0)
                    init_pair(static_cast<short>(bg * 8 + fg), static_cast<short>(pc_to_ansi[fg]),
                              static_cast<short>(pc_to_ansi[bg]));
    }
}

void TerminalDevice::put_cell(int y, int x, Cell c) {
    // The top attribute bit is masked off: 0x9E is drawn in the colours of 0x1E.
    int fg = c.attr & 0x0F, bg = (c.attr >> 4) & 7;
    const char32_t glyph = shown_glyph(c);
    if (fg == bg) fg = bg == 7 ? 0 : 7;  // invisible text: a blank on the background
    attr_t a = A_NORMAL;
    short pair = 0;
    if (colour_mode == 16) {
        pair = static_cast<short>(1 + bg * 16 + fg);
    } else if (colour_mode == 8) {
        pair = static_cast<short>(bg * 8 + (fg & 7));
        // Only foreground 8 on black gets here, as black on black became 7 on 0 above.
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

bool TerminalDevice::too_small() const {
    const int w = shown.width;
    return COLS < w || LINES < CON_ROWS;
}

void TerminalDevice::draw() {
    // After endwin a refresh would put the terminal back into curses mode.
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
        // Matches no real width, so the next full draw erases the message first.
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
    // The cursor counts from 1 and is clamped to the screen: column 0 is placed at 1.
    int cx = shown.cursor_x < 1 ? 1 : shown.cursor_x > w ? w : shown.cursor_x;
    int cy = shown.cursor_y < 1 ? 1 : shown.cursor_y > CON_ROWS ? CON_ROWS : shown.cursor_y;
    move(oy + cy - 1, ox + cx - 1);
    curs_set(1);
    refresh();
}

void TerminalDevice::resize() {
    if (const auto ws = window_size()) resize_term(ws->rows, ws->columns);
    // The terminal may have altered what it displays, so the next refresh repaints everything
    // instead of only the differences.
    clearok(curscr, TRUE);
    drawn_width = 0;
    draw();
}

void TerminalDevice::suspend() {
    sound.tone_off();
    endwin();
    // With on_signal still installed, raise would only write to the pipe and the process would not
    // stop.
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // Continued.
    catch_signal(SIGTSTP, on_signal);
    refresh();
    resize();
}

void TerminalDevice::handle_signals() {
    unsigned char sigs[64];
    ssize_t n;
    // The pipe is non-blocking, so read fails once it is empty and the loop ends.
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
                // The first ending signal wins; later ones change neither the status nor
                // end_signal.
                if (!end_status) {
                    end_signal = sigs[i];
                    end_status = exit_status_for_signal(sigs[i]);  // Ctrl-C: STATUS_INTERRUPT
                }
                break;
            }
        }
    }
}

void TerminalDevice::present(const ConScreen& screen) {
    shown = screen;
    have_screen = true;
    draw();
}

// Keys typed while the screen is hidden by the request to enlarge the
// terminal are dropped: the user could not see what they answered.
void TerminalDevice::take_decoded(bool timed_out) {
    int k;
    while (decoder.next(&k, timed_out))
        if (!too_small()) keys.push_back(k);
}

// Reads what standard input has; false when the terminal is gone.
bool TerminalDevice::read_input() {
    unsigned char buf[256];
    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    // Zero bytes is end of file, so the terminal is gone; an interrupted or empty read is not.
    if (n <= 0) return n < 0 && (errno == EINTR || errno == EAGAIN);
    // Decoded a read at a time, so that a letter and the combining mark
    // after it (NFD text) are one key.
    for (ssize_t i = 0; i < n; ++i) {
        // One read can bring 256 bytes but the decoder holds 32, and a push into a full one
        // discards its contents.
        if (decoder.full()) take_decoded(false);
        decoder.push(buf[i]);
    }
    take_decoded(false);
    return true;
}

int TerminalDevice::read_key() {
    for (;;) {
        handle_signals();
        if (end_status) return -end_status;
        if (!keys.empty() && !too_small()) {
            int k = keys.front();
            keys.pop_front();
            return k;
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {sig_pipe[0], POLLIN, 0}};
        // Pending bytes may be a lone Esc or the start of a sequence: after 30 ms of silence
        // take_decoded(true) settles it. With none pending, the wait has no limit.
        int timeout = decoder.pending() ? 30 : -1;
        int r = poll(fds, 2, timeout);
        if (r < 0) {
            if (errno != EINTR)
                end_status = exit_status_for_signal(SIGHUP);  // EINTR: the signal is in the pipe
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

void TerminalDevice::tone(unsigned hertz) { sound.tone(hertz); }

void TerminalDevice::tone_off() { sound.tone_off(); }

void TerminalDevice::delay(unsigned ms) {
    // Fixed once, so that wakeups do not lengthen the delay. The product needs 64 bits: 5000 ms is
    // 5000000000 ns, beyond 32.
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
        if (ppoll(fds, hidden ? 2 : 1, &ts, nullptr) > 0 && hidden && (fds[1].revents & POLLIN)) read_input();
    }
}

// Milliseconds of wall-clock time cut to the low 32 bits, which repeat after about 49.7 days.
std::uint32_t TerminalDevice::clock_seed() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<std::uint32_t>(tv.tv_sec * 1000 + tv.tv_usec / 1000);
}

}  // namespace terminal_device
