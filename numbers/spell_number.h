// Spanish words for the whole numbers 0..32767, as code page 437 text.
//
// The speller appends to a NumberWords text.  It leaves one leading blank
// for 1000..1999 (" mil ...") and one trailing blank after " mil " or
// "...ientos "; trim_spelled_blanks removes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text.h"

// Room for the longest text (50 characters) with plenty to spare.
constexpr std::size_t ANSWER_TEXT_SIZE = 78;
using NumberWords = Text<ANSWER_TEXT_SIZE - 1>;

enum class GroupOutcome {
    zero,     // n was 0: nothing written
    one,      // n was 1: nothing written, the caller decides
    written,  // words were appended
};

// Appends the words for n (0..999); short_one gives "veintiún" and
// "... y un" for 21 and x1 (before "mil").  n above 999 writes nothing and
// reports zero.
GroupOutcome spell_group(std::uint16_t n, bool short_one, NumberWords& out);

// Appends the complete words for n (0..32767).
void spell_number(std::uint16_t n, NumberWords& out);

// Removes one trailing blank, then one leading blank.
void trim_spelled_blanks(NumberWords& text);

// The words for n with the blanks trimmed, code page 437.
std::string spelled_words(std::uint16_t n);

// The number a --spell argument gives: decimal digits, 0 to 32767 (leading
// zeros allowed, and a minus sign before zero: -0); -1 for anything else.
int parse_spell_argument(std::string_view s);
