// The drill's fixed screens as images of cells (character byte, colour
// byte, row by row from the top-left), ready for con_restore_rect.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Colours the screens use.
enum DrillColour : int {
    BLACK = 0,
    GREEN = 2,
    RED = 4,
    LIGHT_GREY = 7,
    LIGHT_GREEN = 10,
    LIGHT_RED = 12,
    LIGHT_MAGENTA = 13,
    YELLOW = 14,
    BRIGHT_WHITE = 15,
};

// Code page 437 characters the screens and the drill name.
namespace glyph {
constexpr std::uint8_t SHADE = 176;        // ░
constexpr std::uint8_t BLOCK = 219;        // █
constexpr std::uint8_t RIGHT_POINTER = 16; // ►
constexpr std::uint8_t LEFT_POINTER = 17;  // ◄
constexpr std::uint8_t DOWN_POINTER = 31;  // ▼
}  // namespace glyph

constexpr int SCREEN_WIDTH = 80;
constexpr int SCREEN_HEIGHT = 25;
constexpr std::size_t SCREEN_BYTES = 2 * SCREEN_WIDTH * SCREEN_HEIGHT;
using ScreenImage = std::array<std::uint8_t, SCREEN_BYTES>;

// The instructions box goes over the intro at these screen cells.
constexpr int INSTRUCTIONS_LEFT = 7;
constexpr int INSTRUCTIONS_TOP = 8;
constexpr int INSTRUCTIONS_RIGHT = 74;
constexpr int INSTRUCTIONS_BOTTOM = 21;
constexpr std::size_t INSTRUCTIONS_BYTES =
    2 * (INSTRUCTIONS_RIGHT - INSTRUCTIONS_LEFT + 1) * (INSTRUCTIONS_BOTTOM - INSTRUCTIONS_TOP + 1);
using InstructionsImage = std::array<std::uint8_t, INSTRUCTIONS_BYTES>;

// Built once, constant afterwards.
const ScreenImage& intro_screen();
const InstructionsImage& instructions_box();
const ScreenImage& working_screen_template();

// The title written for each menu key "0" to "8"; 21 characters each.
extern const char* const tense_titles[9];
