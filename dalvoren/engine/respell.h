// The stem spelling rule: how a stem's end is respelled before the vowel of
// an ending (busc + e: busque), and the syllable and silent-u tests it and
// the accent rules share.  Text is code page 437 bytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "text.h"

// Whether the u at i is silent (gue, gui, que, qui).
bool silent_u(std::string_view w, std::size_t i);
// The syllables of a word as spelled without its accents, the rule the
// 2010 spelling counts by: in a run of vowels (a silent u not one) each
// strong vowel is a syllable, the weak ones joining it; a run of weak
// vowels only is one (guion, hui, riais: one).
int syllable_count(std::string_view cp437);

// How a stem's end is respelled before a vowel: drop the last `cut`
// letters, then add `add` (busc before e: cut 1, add "qu").
struct Respelling {
    std::size_t cut = 0;
    std::string_view add;
};

// The respelling of stem before next_vowel, for a verb of theme_vowel.
Respelling respelling(std::string_view stem, char next_vowel, char theme_vowel);

// s respelled in place; a letter added past the capacity is left out and
// s records the overflow, as every Text write does.
template <std::size_t Cap>
void respell_stem(Text<Cap>& s, char next_vowel, char theme_vowel) {
    const Respelling r = respelling(s.view(), next_vowel, theme_vowel);
    s.truncate(s.size() - r.cut);
    s.append(r.add);
}
