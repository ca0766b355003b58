// The analysis of a Spanish verb into prefix, stems and irregular forms.
// Pure: no screen, no globals; the drill, --conjugate, the benchmarks and
// the tests all call it.  Text is code page 437 bytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "cp437.h"
#include "origins.h"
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

// Every field holds at most FIELD_LETTERS letters.  An accepted infinitive
// has at most 17 letters; the analysis never makes a field longer than
// that, except subjunctive_stem (18 for a 17-letter verb in -aer).
// The longest each field gets (analysis_fuzz_test proves and reaches
// them): infinitive and future_stem 17, imperative_singular 17 (...uye),
// gerund_stem and present_stem 16 (...uy), stem 15, prefix 14
// (desintermalpre + xar), subjunctive_stem 18.
constexpr std::size_t FIELD_LETTERS = 23;
using Field = Text<FIELD_LETTERS>;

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

struct VerbAnalysis {
    Field infinitive;
    Text<2> theme_ending;  // "ar", "er" or "ir"
    Field stem;
    Field prefix;
    Field gerund_stem;
    Field participle;
    Field future_stem;
    Field subjunctive_stem;
    Field present_stem;
    Field imperative_singular;
    Field present_forms[PERSON_COUNT];
    Field preterite_forms[PERSON_COUNT];
    Field strong_preterite_stem;
    AnalysisMarks marks;  // where the letters of the fields came from

    // Whether a write was cut short (never, for an accepted infinitive).
    bool overflowed() const;
};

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

// Set infinitive, theme_ending and stem from an accepted infinitive and its
// theme vowel; empty the derived fields and the prefix.
void start_analysis(VerbAnalysis& v, std::string_view infinitive, char theme_vowel);

// Fill the derived fields.  vos_mode chooses the vos values of the form
// sets (the fifth entries).  other = n > 0 takes the n-th values the verb
// has in other_forms (tables.h), the forms the norm accepts beside the
// shown ones; a verb whose other values do not begin with its prefix is
// analysed whole, no prefix split off.
void analyse_verb(VerbAnalysis& v, bool vos_mode, int other = 0);

// v's verb analysed with its n-th other values (n from 1); false when it
// has no n-th row in other_forms.
bool other_analysis(const VerbAnalysis& v, bool vos_mode, int n, VerbAnalysis& other);

// The hiatus accent after a vowel-final prefix: the place in stem of an i
// or u that, stressed, must be written í or ú because the prefix before it
// ends in a vowel, with an h between or not (re + hus: rehúso, pro + hib:
// prohíbo, re + un: reúno, re + hic: rehíce); npos when there is none.  The
// vowel is the stem's first, after at most an h, and its only or last one.
std::size_t hiatus_vowel(std::string_view prefix, std::string_view stem);
// That vowel of stem accented, if it has one.
void accent_hiatus(std::string_view prefix, Field& stem);

// ---- The stem spelling rule. ----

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
