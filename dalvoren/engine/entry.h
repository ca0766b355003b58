// The verb entry: what an entry may hold, the check and completion of a
// typed infinitive, and the chosen verbs with their meanings.  Text is code
// page 437 bytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "cp437.h"
#include "pc.h"
#include "text.h"

// The longest infinitive, typed answer or command-line verb the drill takes.
constexpr std::size_t ENTRY_LETTERS = 17;

// A typed infinitive, as the line editor hands it over.
using EntryWord = Text<ENTRY_LETTERS>;

// The letters an entry can hold: a to z and á é í ó ú ñ ü.
constexpr bool is_entry_letter(unsigned char b) {
    using namespace letter;
    return (b >= 'a' && b <= 'z') || b == A_ACUTE || b == E_ACUTE || b == I_ACUTE || b == O_ACUTE ||
           b == U_ACUTE || b == N_TILDE || b == U_DIAERESIS;
}

// The entry check and completion of a typed infinitive: a reflexive "se"
// cut (repeatedly), -air/-eir/-oir accented, the rejections.  On success
// *theme_vowel is 'a', 'e' or 'i'.  An empty text is not handled here (the
// drill draws a verb).
bool complete_infinitive(EntryWord& text, char* theme_vowel);
// The same on a zero-terminated buffer of at least ENTRY_LETTERS + 1 bytes.
bool complete_infinitive(char* text, char* theme_vowel);

// The theme vowel of an accepted or drawn infinitive: its next-to-last
// letter, with í read as i (a drawn oír or reír has the theme vowel i).
char theme_vowel_of(std::string_view infinitive);

// The meaning of one of the chosen verbs, or nullptr.
const char* lookup_meaning(std::string_view infinitive);

// The chosen verbs, in their byte order.
struct ChosenVerb {
    const char* infinitive;
    const char* meaning;
};
extern const ChosenVerb chosen_verbs[100];
