// The analysis of a Spanish verb into prefix, stems and irregular forms:
// the VerbAnalysis record and the operations that fill it.  Pure: no
// screen, no globals; the drill, --conjugate, the benchmarks and the tests
// all call it.  Text is code page 437 bytes.  The persons (persons.h), the
// entry check (entry.h) and the spelling rule (respell.h) come with it.
#pragma once

#include <cstddef>
#include <string_view>

#include "entry.h"
#include "origins.h"
#include "persons.h"
#include "respell.h"
#include "text.h"

// Every field holds at most FIELD_LETTERS letters.  An accepted infinitive
// has at most 17 letters; the analysis never makes a field longer than
// that, except subjunctive_stem (18 for a 17-letter verb in -aer).
// The longest each field gets (analysis_fuzz_test proves and reaches
// them): infinitive and future_stem 17, imperative_singular 17 (...uye),
// gerund_stem and present_stem 16 (...uy), stem 15, prefix 14
// (desintermalpre + xar), subjunctive_stem 18.
constexpr std::size_t FIELD_LETTERS = 23;
using Field = Text<FIELD_LETTERS>;

struct VerbAnalysis {
    Field infinitive;
    Field entered;         // the whole infinitive as entered (podrir, analysed as pudrir)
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
