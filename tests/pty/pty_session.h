// A program run in a pseudo-terminal, its output fed to a terminal
// emulator (libvterm), so a test can type keys and read the cells it shows.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <map>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

struct PtySession {
    // Starts argv[0] (a path) with TERM=xterm-256color and extra environment.
    PtySession(const std::vector<std::string>& argv, int cols = 80, int rows = 25,
               const std::map<std::string, std::string>& env = {});
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    void send(const std::string& bytes);
    // Read output for up to ms milliseconds (returns early once the child exits).
    void pump(int ms);
    // Wait until the screen shows text (UTF-8) somewhere; false on timeout.
    bool wait_for(const std::string& text, int timeout_ms = 5000);
    // Wait until the screen stops changing for quiet_ms.
    void settle(int quiet_ms = 150, int timeout_ms = 3000);
    // Wait for the child to end; its exit status (128 + signal), -1 on timeout.
    int wait_exit(int timeout_ms = 5000);

    std::string row(int y) const;  // 1-based, trailing blanks trimmed
    std::string screen() const;    // all rows joined with '\n'
    std::string text_at(int x, int y, int len) const;
    // Colour of a cell as a PC colour number (0-15); -1 for the default.
    int fg(int x, int y) const;
    int bg(int x, int y) const;
    int cursor_x() const;
    int cursor_y() const;

    void resize(int cols, int rows);
    void kill_child(int sig);
    // The terminal settings as the program left them.
    termios modes() const;
    // A pty's settings before any program ran in it, for comparison.
    static termios fresh_modes();

    pid_t pid = -1;
    int master = -1;
    int status = -1;
    int end_signal = 0;  // the signal that ended the child; 0 when it exited
    bool exited = false;
    std::string output;  // every byte the program wrote

private:
    VTerm* vt = nullptr;
    VTermScreen* vs = nullptr;
    int cols_, rows_;
    void reap(int options);
};

// Whether two terminal settings are the same in what stty -a shows.
bool same_modes(const termios& a, const termios& b);
