// The analysis of a Spanish verb into prefix, stems and irregular forms.
// Pure: no screen, no globals; the drill, --conjugate, the benchmarks and
// the tests all call it.  Text is code page 437 bytes, zero-terminated.
#pragma once

#include <cstddef>

// The longest infinitive, typed answer or command-line verb the drill takes.
constexpr std::size_t ENTRY_LETTERS = 17;

// The letters an entry can hold: a to z and á é í ó ú ñ ü.
constexpr bool is_entry_letter(unsigned char b) {
    return (b >= 'a' && b <= 'z') || b == 160 || b == 130 || b == 161 || b == 162 || b == 163 ||
           b == 164 || b == 129;
}

// Every field holds at most FIELD_CAP - 1 letters.  An accepted infinitive
// has at most 17 letters; the analysis never makes a field longer than
// that, except subjunctive_stem (18 for a 17-letter verb in -aer).
// The longest each field gets (analysis_fuzz_test proves and reaches
// them): infinitive and future_stem 17, imperative_singular 17 (...uye),
// gerund_stem and present_stem 16 (...uy), stem 15, prefix 14
// (desintermalpre + xar), subjunctive_stem 18.  24 keeps that and the one
// letter respell_stem may add to a copy, with room to spare.
constexpr std::size_t FIELD_CAP = 24;

struct VerbAnalysis {
    char infinitive[FIELD_CAP];
    char theme_ending[3];  // "ar", "er" or "ir"
    char stem[FIELD_CAP];
    char prefix[FIELD_CAP];
    char gerund_stem[FIELD_CAP];
    char participle[FIELD_CAP];
    char future_stem[FIELD_CAP];
    char subjunctive_stem[FIELD_CAP];
    char present_stem[FIELD_CAP];
    char imperative_singular[FIELD_CAP];
    char present_forms[6][FIELD_CAP];
    char preterite_forms[6][FIELD_CAP];
    char strong_preterite_stem[FIELD_CAP];
};

// The entry check and completion of a typed infinitive: a reflexive "se"
// cut (repeatedly), -air/-eir/-oir accented, the rejections.  text holds at
// most 17 letters and is changed in place; on success *theme_vowel is 'a',
// 'e' or 'i'.  An empty text is not handled here (the drill draws a verb).
bool complete_infinitive(char* text, char* theme_vowel);

// The theme vowel of an accepted or drawn infinitive: its next-to-last
// letter, with í read as i (a drawn oír or reír has the theme vowel i).
char theme_vowel_of(const char* infinitive);

// The meaning of one of the chosen verbs, or nullptr.
const char* lookup_meaning(const char* infinitive);

// The chosen verbs, in their byte order.
struct ChosenVerb {
    const char* infinitive;
    const char* meaning;
};
extern const ChosenVerb chosen_verbs[100];

// Set infinitive, theme_ending and stem from an accepted infinitive and its
// theme vowel; empty the derived fields and the prefix.
void start_analysis(VerbAnalysis& v, const char* infinitive, char theme_vowel);

// Fill the derived fields.  vos_mode chooses the vos values of the form
// sets (the fifth entries).
void analyse_verb(VerbAnalysis& v, bool vos_mode);

// The stem spelling rule: s changed in place (room for one more letter).
void respell_stem(char* s, char next_vowel, char theme_vowel);

// Remove the first n characters of s in place.
void strip_leading(char* s, std::size_t n);
