// The PC's vocabulary, named once: the 16 text colours, the code page 437
// bytes of the Spanish letters and of the box and block pieces the screens
// draw, and the accent-typing rule of the programs' line editors.
#pragma once

#include <cstdint>

// The text colours by number; backgrounds are 0 to 7.
enum Colour : int {
    BLACK = 0,
    BLUE = 1,
    GREEN = 2,
    CYAN = 3,
    RED = 4,
    MAGENTA = 5,
    BROWN = 6,
    LIGHT_GREY = 7,
    DARK_GREY = 8,
    LIGHT_BLUE = 9,
    LIGHT_GREEN = 10,
    LIGHT_CYAN = 11,
    LIGHT_RED = 12,
    LIGHT_MAGENTA = 13,
    YELLOW = 14,
    BRIGHT_WHITE = 15,
};

// A colour byte: foreground in bits 0-3, background in bits 4-6.
constexpr std::uint8_t colour_attr(int fg, int bg = BLACK) {
    return static_cast<std::uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4));
}

// The Spanish letters of code page 437.
namespace letter {
constexpr std::uint8_t A_ACUTE = 160;      // á
constexpr std::uint8_t E_ACUTE = 130;      // é
constexpr std::uint8_t I_ACUTE = 161;      // í
constexpr std::uint8_t O_ACUTE = 162;      // ó
constexpr std::uint8_t U_ACUTE = 163;      // ú
constexpr std::uint8_t N_TILDE = 164;      // ñ
constexpr std::uint8_t U_DIAERESIS = 129;  // ü
}  // namespace letter

// Box-drawing, block and pointer glyphs.
namespace glyph {
constexpr std::uint8_t H = 196, V = 179;                            // ─ │
constexpr std::uint8_t TL = 218, TR = 191, BL = 192, BR = 217;      // ┌ ┐ └ ┘
constexpr std::uint8_t TEE_RIGHT = 195, TEE_LEFT = 180;             // ├ ┤
constexpr std::uint8_t DH = 205, DV = 186;                          // ═ ║
constexpr std::uint8_t DTL = 201, DTR = 187, DBL = 200, DBR = 188;  // ╔ ╗ ╚ ╝
constexpr std::uint8_t DH_DOWN_TEE = 209;                           // ╤
constexpr std::uint8_t DV_LEFT_TEE = 182, DV_RIGHT_TEE = 199;       // ╢ ╟
constexpr std::uint8_t SHADE = 176;                                 // ░
constexpr std::uint8_t BLOCK = 219;                                 // █
constexpr std::uint8_t UPPER_HALF = 223, LOWER_HALF = 220;          // ▀ ▄
constexpr std::uint8_t RIGHT_POINTER = 16;                          // ►
constexpr std::uint8_t LEFT_POINTER = 17;                           // ◄
constexpr std::uint8_t DOWN_POINTER = 31;                           // ▼
}  // namespace glyph

// The accent-typing rule: ' then a vowel types the accented vowel, : types
// ü and ~ types ñ.  (The letters typed directly arrive as their bytes.)
constexpr int ACCENT_KEY = '\'';

// The accented form of a plain vowel key, or 0 when the key is none.
constexpr std::uint8_t accented_vowel(int key) {
    switch (key) {
    case 'a': return letter::A_ACUTE;
    case 'e': return letter::E_ACUTE;
    case 'i': return letter::I_ACUTE;
    case 'o': return letter::O_ACUTE;
    case 'u': return letter::U_ACUTE;
    default: return 0;
    }
}

// Any byte with an acute on it if it is a plain vowel (a: á), else as it is.
constexpr std::uint8_t acute_of(std::uint8_t c) {
    const std::uint8_t a = accented_vowel(c);
    return a ? a : c;
}

// Any byte without its acute if it is an accented vowel (á: a), else as it is.
constexpr std::uint8_t plain_of(std::uint8_t c) {
    switch (c) {
    case letter::A_ACUTE: return 'a';
    case letter::E_ACUTE: return 'e';
    case letter::I_ACUTE: return 'i';
    case letter::O_ACUTE: return 'o';
    case letter::U_ACUTE: return 'u';
    default: return c;
    }
}

// The Spanish vowels, accented or not, ü among them; the strong ones a e o.
constexpr bool is_vowel(std::uint8_t c) {
    const std::uint8_t p = plain_of(c);
    return p == 'a' || p == 'e' || p == 'i' || p == 'o' || p == 'u' || c == letter::U_DIAERESIS;
}
constexpr bool is_strong_vowel(std::uint8_t c) {
    const std::uint8_t p = plain_of(c);
    return p == 'a' || p == 'e' || p == 'o';
}

// The letter a one-key shorthand types (: for ü, ~ for ñ), or 0.
constexpr std::uint8_t shorthand_letter(int key) {
    switch (key) {
    case ':': return letter::U_DIAERESIS;
    case '~': return letter::N_TILDE;
    default: return 0;
    }
}
