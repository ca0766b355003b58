// The browser device: the console shown as DOM text in a page, keys from
// the page's key events, tones through WebAudio.  Built only with em++ and
// -sASYNCIFY: read_key and delay await promises of the page (page.js), so
// the sessions run unchanged.
#pragma once

#include <cstdint>

#include "console.h"

struct BrowserDevice : ConDevice {
    void present(const ConScreen& screen) override;
    int read_key() override;
    void tone(unsigned hertz) override;
    void tone_off() override;
    void delay(unsigned ms) override;
    std::uint32_t clock_seed() override;

    // What present hands the page: per cell its glyph (UTF-16, all code
    // page 437 glyphs are in the BMP) and its colour byte.
    std::uint16_t glyphs[CON_ROWS * CON_MAX_COLS] = {};
    std::uint8_t attrs[CON_ROWS * CON_MAX_COLS] = {};
};
