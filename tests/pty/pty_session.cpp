/*
 * Runs a program on a pseudo-terminal and mirrors its display in a libvterm screen. Bytes from the
 * program come in through pump alone, which appends them to output, feeds them to the emulator and
 * notes the child's exit. The waiting calls loop over pump, and the readers of cells, colours and
 * cursor see only what earlier pumps delivered. Callers count columns and rows from 1, libvterm
 * from 0.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "cp437.h"

namespace {

using Clock = std::chrono::steady_clock;

long ms_since(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// libvterm's answers to the program's queries, such as the cursor position, go back through the
// master as if typed. user points at the session's own master field, so the session must stay at
// one address.
void write_back(const char* s, size_t len, void* user) {
    int fd = *static_cast<int*>(user);
    if (write(fd, s, len) < 0) {}
}

// ANSI colour index back to the PC's numbering.
constexpr int ansi_to_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// -1 stands for the default colour, -2 for an RGB colour or an index past 15. The table maps the
// low three bits and the bright bit is kept: ANSI 9, bright red, gives 4 + 8 = 12.
int pc_colour(const VTermColor& c, bool is_fg) {
    if (is_fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (!VTERM_COLOR_IS_INDEXED(&c)) return -2;
    int idx = c.indexed.idx;
    if (idx >= 16) return -2;
    return ansi_to_pc[idx & 7] + (idx & 8);
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& argv, int cols, int rows,
                       const std::map<std::string, std::string>& env)
    : cols_(cols), rows_(rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) throw std::runtime_error("forkpty failed");
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        // ncurses keeps its memory to the end; leak reports would change the exit status.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        rlimit no_core{0, 0};  // the crash tests leave no core files
        setrlimit(RLIMIT_CORE, &no_core);
        // No test writes to the user's own progress history: a test that
        // wants one gives its own XDG_DATA_HOME.
        setenv("DRILL_PROGRESS", env.count("XDG_DATA_HOME") ? "on" : "off", 1);
        for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied
        // from the test process, and wait_exit then gives 127.
        _exit(127);
    }
    // A full terminal must make write fail at once, so that send can pump instead of blocking.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    vt = vterm_new(rows, cols);
    vterm_set_utf8(vt, 1);
    vterm_output_set_callback(vt, write_back, &master);
    vs = vterm_obtain_screen(vt);
    // Without a separate alternate buffer, leaving the alternate screen would not bring back the
    // shell's screen, which tests read after the exit.
    vterm_screen_enable_altscreen(vs, 1);
    vterm_screen_reset(vs, 1);
}

PtySession::~PtySession() {
    if (!exited && pid > 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
    if (vt) vterm_free(vt);
}

void PtySession::reap(int options) {
    if (exited) return;
    int st = 0;
    if (waitpid(pid, &st, options) == pid) {
        exited = true;
        // Death by SIGTERM (15) gives status 143 and end_signal 15; a plain exit with 143 leaves
        // end_signal 0.
        status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        end_signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
    }
}

void PtySession::pump(int ms) {
    auto start = Clock::now();
    for (;;) {
        long left = ms - ms_since(start);
        if (left < 0) left = 0;
        pollfd p{master, POLLIN, 0};
        // Slices of at most 20 ms let the loop notice the child's exit long before a large ms runs
        // out; with ms 0 it still polls once.
        int r = poll(&p, 1, static_cast<int>(left > 20 ? 20 : left));
        ssize_t n = 0;
        if (r > 0) {
            char buf[4096];
            n = read(master, buf, sizeof buf);
            if (n > 0) {
                output.append(buf, static_cast<size_t>(n));
                vterm_input_write(vt, buf, static_cast<size_t>(n));
                continue;
            }
        }
        reap(WNOHANG);
        if (exited && n <= 0) return;  // gone, and its output read
        if (ms_since(start) >= ms) return;
    }
}

void PtySession::send(const std::string& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
        // The program may be stuck writing output nobody has read; pumping drains it so that it
        // can get back to reading keys.
        ssize_t n = write(master, bytes.data() + off, bytes.size() - off);
        if (n > 0) off += static_cast<size_t>(n);
        else pump(5);
    }
}

bool PtySession::wait_for(const std::string& text, int timeout_ms) {
    auto start = Clock::now();
    while (ms_since(start) < timeout_ms) {
        if (screen().find(text) != std::string::npos) return true;
        pump(20);
    }
    return screen().find(text) != std::string::npos;
}

void PtySession::settle(int quiet_ms, int timeout_ms) {
    auto start = Clock::now();
    while (ms_since(start) < timeout_ms) {
        size_t before = output.size();
        pump(quiet_ms);
        if (output.size() == before) return;
    }
}

int PtySession::wait_exit(int timeout_ms) {
    auto start = Clock::now();
    while (!exited && ms_since(start) < timeout_ms) pump(20);
    // The child can write its last bytes and exit between a pump's poll and its waitpid; this
    // picks them up.
    pump(50);
    return exited ? status : -1;
}

std::string PtySession::row(int y) const {
    std::string s;
    for (int x = 0; x < cols_; ++x) {
        VTermScreenCell cell;
        vterm_screen_get_cell(vs, VTermPos{y - 1, x}, &cell);
        uint32_t ch = cell.chars[0];
        append_utf8(s, ch == 0 ? U' ' : static_cast<char32_t>(ch));
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string PtySession::screen() const {
    std::string s;
    for (int y = 1; y <= rows_; ++y) {
        s += row(y);
        s += '\n';
    }
    return s;
}

// len counts cells, not bytes, and trailing blanks stay, unlike in row.
std::string PtySession::text_at(int x, int y, int len) const {
    std::string s;
    for (int i = 0; i < len; ++i) {
        VTermScreenCell cell;
        vterm_screen_get_cell(vs, VTermPos{y - 1, x - 1 + i}, &cell);
        uint32_t ch = cell.chars[0];
        append_utf8(s, ch == 0 ? U' ' : static_cast<char32_t>(ch));
    }
    return s;
}

int PtySession::fg(int x, int y) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(vs, VTermPos{y - 1, x - 1}, &cell);
    return pc_colour(cell.fg, true);
}

int PtySession::bg(int x, int y) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(vs, VTermPos{y - 1, x - 1}, &cell);
    return pc_colour(cell.bg, false);
}

int PtySession::cursor_x() const {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
    return p.col + 1;
}

int PtySession::cursor_y() const {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
    return p.row + 1;
}

void PtySession::resize(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    vterm_set_size(vt, rows, cols);
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    // The kernel sends SIGWINCH for the new size; the program's redraw reaches the resized
    // emulator at the next pump.
    ioctl(master, TIOCSWINSZ, &ws);
}

void PtySession::kill_child(int sig) { ::kill(pid, sig); }

termios PtySession::modes() const {
    termios t{};
    tcgetattr(master, &t);
    return t;
}

// openpty without settings leaves the kernel's defaults, as forkpty does in the constructor. If it
// fails, the result is all zeros.
termios PtySession::fresh_modes() {
    int m = -1, s = -1;
    termios t{};
    if (openpty(&m, &s, nullptr, nullptr, nullptr) == 0) {
        tcgetattr(s, &t);
        close(m);
        close(s);
    }
    return t;
}

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}
