// Whole screens against golden blocks kept beside the test.
//
// A golden block is a raw string starting with a new line: the screen's
// text as shown, a row a line, trailing blanks cut and a zero byte as ␀;
// or each cell's colour byte as a hex digit (? for one on a background
// other than black).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console.h"
#include "memory_device.h"
#include "test_text.h"

// Two screens alike cell for cell (text and colour), cursor and width.
inline bool same_screen(const ConScreen& a, const ConScreen& b) {
    return a.width == b.width && a.cursor_x == b.cursor_x && a.cursor_y == b.cursor_y &&
           std::memcmp(a.cells, b.cells, sizeof a.cells) == 0;
}

inline std::string text_block(const Console& c) {
    std::string out;
    for (int y = 1; y <= CON_ROWS; ++y) {
        std::string row;
        for (int x = 1; x <= con_width(c); ++x) {
            const int ch = ch_at(c, x, y);
            row += ch == 0 ? "\u2400" : u8(std::string(1, static_cast<char>(ch)));
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out += row + "\n";
    }
    return out;
}

inline std::string colour_block(const Console& c) {
    std::string out;
    for (int y = 1; y <= CON_ROWS; ++y) {
        for (int x = 1; x <= con_width(c); ++x) {
            const int a = attr_at(c, x, y);
            out += a < 16 ? "0123456789ABCDEF"[a] : '?';
        }
        out += "\n";
    }
    return out;
}

// Compares the screen with its golden blocks and prints both in full when
// they differ.
inline void expect_screen(const Console& c, const char* text, const char* colours) {
    const std::string want_text = text + 1, want_colours = colours + 1;
    const std::string shown_text = text_block(c), shown_colours = colour_block(c);
    if (shown_text != want_text)
        ADD_FAILURE() << "screen text differs\nexpected:\n" << want_text << "shown:\n" << shown_text;
    if (shown_colours != want_colours)
        ADD_FAILURE() << "screen colours differ\nexpected:\n"
                      << want_colours << "shown:\n"
                      << shown_colours << "text:\n"
                      << shown_text;
}
