// The six persons of every tense, in the order of the screen's rows and of
// every form set.
#pragma once

// The persons, in the order of the screen's rows and of every form set.
enum Person : int {
    FIRST_SINGULAR,
    SECOND_SINGULAR,
    THIRD_SINGULAR,
    FIRST_PLURAL,
    SECOND_PLURAL,  // vosotros, or vos in vos mode
    THIRD_PLURAL,
};
inline constexpr int PERSON_COUNT = 6;

// The unstressed persons of the present, whose stem keeps its vowel.
constexpr bool is_unstressed(int p) { return p == FIRST_PLURAL || p == SECOND_PLURAL; }
