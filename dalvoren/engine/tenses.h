// The tense builders: the forms of each tense for an analysed verb,
// prefix included, exactly as the drill's screen shows them.
//
// Pure functions: they read the record, write the caller's buffers and
// allocate nothing.  vos_mode picks the vos value of the 2pl endings (and
// of dar's tables); the record's form sets already hold the vos values
// when analyse_verb ran in vos mode.
#pragma once

#include "verb_analysis.h"

// A form holds at most 22 letters (prefix + future stem + "íamos"); longer
// input from a malformed record is cut at FORM_CAP - 1, never overflows.
constexpr std::size_t FORM_CAP = 32;

struct PersonForms {
    char form[6][FORM_CAP];  // 1sg, 2sg, 3sg, 1pl, 2pl, 3pl
};

// One imperative row (2sg to 3pl): the form drilled first and, for rows
// with "/no " (has_negative), the negative one drilled after it.
struct ImperativeRow {
    char affirmative[FORM_CAP];
    char negative[FORM_CAP];
    bool has_negative;
};
struct ImperativeForms {
    ImperativeRow row[6];  // row[0] (1sg) is left empty: see imperative_none
};

// The fixed texts of the imperative screen, code page 437: the 1sg row
// (four horizontal lines, byte 196) and what stands between affirmative
// and negative.  They are written, never asked.
inline constexpr char imperative_none[] = "\xC4\xC4\xC4\xC4";
inline constexpr char imperative_negation[] = "/no ";

struct Participles {
    char gerund[FORM_CAP];
    char past[FORM_CAP];
};

void build_present(const VerbAnalysis& v, bool vos_mode, PersonForms& out);
void build_future(const VerbAnalysis& v, bool vos_mode, PersonForms& out);
void build_imperfect(const VerbAnalysis& v, bool vos_mode, PersonForms& out);
void build_preterite(const VerbAnalysis& v, bool vos_mode, PersonForms& out);
void build_conditional(const VerbAnalysis& v, bool vos_mode, PersonForms& out);
void build_present_subjunctive(const VerbAnalysis& v, bool vos_mode, PersonForms& out);
void build_imperfect_subjunctive(const VerbAnalysis& v, bool vos_mode, PersonForms& out);
void build_imperative(const VerbAnalysis& v, bool vos_mode, ImperativeForms& out);
void build_participles(const VerbAnalysis& v, bool vos_mode, Participles& out);

// Every form of a verb, in the order of the menu keys 1 to 9.
struct Conjugation {
    PersonForms present;
    PersonForms future;
    PersonForms imperfect;
    PersonForms preterite;
    PersonForms present_subjunctive;
    PersonForms imperfect_subjunctive;
    PersonForms conditional;
    ImperativeForms imperative;
    Participles participles;
};
void build_all(const VerbAnalysis& v, bool vos_mode, Conjugation& out);
