// In-memory console device for tests: a scripted key queue, a virtual clock
// (a delay advances it and never sleeps), a log of tones, a settable seed.
#pragma once

#include <cstdint>
#include <deque>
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

    // Queue keys: text is code page 437 bytes, each byte one key.
    MemoryDevice& type(const std::string& cp437);
    MemoryDevice& key(int code);
    MemoryDevice& ext(int scan);  // an extended key
    MemoryDevice& esc() { return key(27); }
    MemoryDevice& enter() { return key(13); }

    void present(const ConScreen&) override { ++presents; }
    int read_key() override;
    void tone(unsigned hertz) override;
    void tone_off() override;
    void delay(unsigned ms) override { now_ms += ms; }
    std::uint32_t clock_seed() override { return seed; }
};

// Screen reading helpers for tests.
// Row text (screen row 1..25) as code page 437 bytes, the full width.
std::string row_cp437(const Console& c, int row);
// Row text as UTF-8, trailing blanks trimmed.
std::string row_utf8(const Console& c, int row);
// Text of columns [x, x+len) of a row, UTF-8.
std::string text_at(const Console& c, int x, int row, int len);
inline int fg_at(const Console& c, int x, int row) {
    return c.screen.cells[row - 1][x - 1].attr & 0x0F;
}
inline int bg_at(const Console& c, int x, int row) {
    return (c.screen.cells[row - 1][x - 1].attr >> 4) & 0x07;
}
inline int attr_at(const Console& c, int x, int row) {
    return c.screen.cells[row - 1][x - 1].attr;
}
inline int ch_at(const Console& c, int x, int row) {
    return c.screen.cells[row - 1][x - 1].ch;
}
// The whole screen as UTF-8 lines joined by '\n', trailing blanks trimmed.
std::string screen_utf8(const Console& c);
