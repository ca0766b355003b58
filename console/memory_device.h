// In-memory console device for tests: a scripted key queue, a virtual clock
// (a delay advances it and never sleeps), a log of tones, a settable seed,
// the screen as last shown, and one hook for scripts that react to it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console.h"

struct ToneEvent {
    unsigned hertz;
    std::uint64_t start_ms;
    std::uint64_t length_ms;
};

struct MemoryDevice : ConDevice {
    std::deque<int> keys;
    std::uint64_t now_ms = 0;
    std::uint32_t seed = 12345;
    std::vector<ToneEvent> tones;  // finished tones
    bool tone_on = false;
    unsigned tone_hz = 0;
    std::uint64_t tone_start = 0;
    int presents = 0;
    // Status returned once the script runs out.
    int end_status = STATUS_SCRIPT_ENDED;

    // The screen as the console last showed it (before a key wait or a delay).
    ConScreen shown;

    // A script that reacts to the screen: called at a key wait with no key
    // queued, with the screen as shown.  It may queue keys; if it queues
    // none, the script has run out.
    std::function<void(const ConScreen& shown)> on_key_wait;

    // With keep_screens set, the screen as shown at each key read (at_key[i]
    // for the i-th key read, or the wait that found the script ended) and
    // during each delay, so a test can look back into a finished session.
    bool keep_screens = false;
    std::vector<ConScreen> at_key;
    std::vector<ConScreen> at_delay;

    // Queue keys: text is code page 437 bytes, each byte one key.
    MemoryDevice& type(const std::string& cp437);
    MemoryDevice& key(int code);
    MemoryDevice& ext(int scan);  // an extended key
    MemoryDevice& esc() { return key(KEY_ESC); }
    MemoryDevice& enter() { return key(KEY_ENTER); }
    // Index of the next key queued (call while building the script).
    std::size_t mark() const { return keys.size(); }

    void present(const ConScreen& s) override;
    int read_key() override;
    void tone(unsigned hertz) override;
    void tone_off() override;
    void delay(unsigned ms) override;
    std::uint32_t clock_seed() override { return seed; }
};

// Screen reading helpers for tests, on a screen or on a console's screen.
// Row text (screen row 1..25) as code page 437 bytes, the full width.
std::string row_cp437(const ConScreen& s, int row);
// Row text as UTF-8, trailing blanks trimmed.
std::string row_utf8(const ConScreen& s, int row);
// Text of columns [x, x+len) of a row, UTF-8.
std::string text_at(const ConScreen& s, int x, int row, int len);
// The whole screen as UTF-8 lines joined by '\n', trailing blanks trimmed.
std::string screen_utf8(const ConScreen& s);

inline std::string row_cp437(const Console& c, int row) { return row_cp437(c.screen, row); }
inline std::string row_utf8(const Console& c, int row) { return row_utf8(c.screen, row); }
inline std::string text_at(const Console& c, int x, int row, int len) {
    return text_at(c.screen, x, row, len);
}
inline std::string screen_utf8(const Console& c) { return screen_utf8(c.screen); }

inline int fg_at(const Console& c, int x, int row) { return c.screen.cells[row - 1][x - 1].attr & 0x0F; }
inline int bg_at(const Console& c, int x, int row) {
    return (c.screen.cells[row - 1][x - 1].attr >> 4) & 0x07;
}
inline int attr_at(const Console& c, int x, int row) { return c.screen.cells[row - 1][x - 1].attr; }
inline int ch_at(const Console& c, int x, int row) { return c.screen.cells[row - 1][x - 1].ch; }
