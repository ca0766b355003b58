// A fixed screen, or a box of one, as data: its text as rows of code page
// 437 bytes (written as "…"_cp437 UTF-8 literals) and its colours as a
// table of spans, made into an image of cells at compile time.  The image
// is what con_restore_rect takes: character then colour byte, row by row.
//
// A row of the wrong width, or a span that misses its text or leaves the
// image, does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc.h"

struct ColourSpan {
    enum Kind { CELLS, TEXT, GLYPH } kind;
    int left, top, right, bottom;  // CELLS: image cells, 1-based, inclusive
    const char* text;              // TEXT: its first occurrence in row top
    std::uint8_t glyph;            // GLYPH: every cell holding it
    std::uint8_t attr;
};

// The cells from (left, top) to (right, bottom).
constexpr ColourSpan cells(int left, int top, int right, int bottom, int fg) {
    return {ColourSpan::CELLS, left, top, right, bottom, nullptr, 0, colour_attr(fg)};
}
// Columns left to right of one row.
constexpr ColourSpan columns(int row, int left, int right, int fg) {
    return cells(left, row, right, row, fg);
}
// The first occurrence of a text (code page 437) in a row.
constexpr ColourSpan text(int row, const char* cp437, int fg) {
    return {ColourSpan::TEXT, 0, row, 0, row, cp437, 0, colour_attr(fg)};
}
// Every cell that holds the glyph.
constexpr ColourSpan each(std::uint8_t glyph, int fg) {
    return {ColourSpan::GLYPH, 0, 0, 0, 0, nullptr, glyph, colour_attr(fg)};
}

template <int W, int H>
using CellImage = std::array<std::uint8_t, 2 * W * H>;

namespace screen_image_detail {
// By index, not by string_view: the sanitizer build cannot evaluate
// string_view's pointer tests at compile time.
constexpr int length(const char* s) {
    int n = 0;
    while (s[n]) ++n;
    return n;
}
// The index of the first occurrence of word in s, or -1.
constexpr int find(const char* s, const char* word) {
    const int n = length(s), m = length(word);
    for (int i = 0; i + m <= n; ++i) {
        int k = 0;
        while (k < m && s[i + k] == word[k]) ++k;
        if (k == m) return i;
    }
    return -1;
}
}  // namespace screen_image_detail

// The image of rows (each W bytes) in colour fg, then the spans in order,
// a later one over an earlier one.
template <int W, int H, std::size_t N>
consteval CellImage<W, H> make_image(const char* const (&rows)[H], int fg, const ColourSpan (&spans)[N]) {
    CellImage<W, H> image{};
    for (int y = 0; y < H; ++y) {
        const char* row = rows[y];
        if (screen_image_detail::length(row) != W) throw "screen row of the wrong width";
        for (int x = 0; x < W; ++x) {
            image[2 * (y * W + x)] = static_cast<std::uint8_t>(row[x]);
            image[2 * (y * W + x) + 1] = colour_attr(fg);
        }
    }
    for (const ColourSpan& s : spans) {
        int left = s.left, right = s.right;
        if (s.kind == ColourSpan::GLYPH) {
            for (int i = 0; i < W * H; ++i)
                if (image[2 * i] == s.glyph) image[2 * i + 1] = s.attr;
            continue;
        }
        if (s.top < 1 || s.top > s.bottom || s.bottom > H) throw "colour span off the image";
        if (s.kind == ColourSpan::TEXT) {
            const int at = screen_image_detail::find(rows[s.top - 1], s.text);
            if (!s.text[0] || at < 0) throw "colour span text not in its row";
            left = at + 1;
            right = left + screen_image_detail::length(s.text) - 1;
        }
        if (left < 1 || left > right || right > W) throw "colour span off the image";
        for (int y = s.top; y <= s.bottom; ++y)
            for (int x = left; x <= right; ++x) image[2 * ((y - 1) * W + (x - 1)) + 1] = s.attr;
    }
    return image;
}

// The byte a cell of an image holds, for compile-time checks of a layout.
template <int W, int H>
constexpr std::uint8_t image_char(const CellImage<W, H>& image, int x, int y) {
    return image[2 * ((y - 1) * W + (x - 1))];
}
