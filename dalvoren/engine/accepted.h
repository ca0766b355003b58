// The answers the quiz takes for a cell: the form the drill shows, and
// the others the norm accepts beside it (a second participle or stem, the
// -se imperfect subjunctive, the tú forms in vos mode, the accent a
// monosyllable lost in 2010).  Code page 437 text.
#pragma once

#include <string_view>

#include "tenses.h"
#include "verb_analysis.h"

inline constexpr int MAX_ACCEPTED = 24;

struct AcceptedForms {
    FormText form[MAX_ACCEPTED];
    int count = 0;
    bool has(std::string_view f) const;
    void add(std::string_view f);  // unless already there or full
};

// Every accepted form of cell (its negative half when negative) of tense,
// for v analysed in vos_mode, with its pronoun when reflexive (and, in a
// periphrasis on a gerund or an infinitive, attached to it too: estoy
// acostándome beside me estoy acostando); the shown form first.  A compound tense takes each of haber's
// accepted forms with each accepted participle (hubiese impreso, hubiera imprimido).
void accepted_forms(const VerbAnalysis& v, bool vos_mode, const Tense& tense, int cell, bool negative,
                    AcceptedForms& out, bool reflexive = false);

// Whether answer is one of them.
bool accepted_answer(const VerbAnalysis& v, bool vos_mode, const Tense& tense, int cell, bool negative,
                     std::string_view answer, bool reflexive = false);

// The other spelling of an orthographic monosyllable (fio fió, guion guión,
// riais riáis), or empty: a written accent the 2010 rules drop, or the one
// they dropped.
FormText monosyllable_spelling(std::string_view form);

// Whether answer is form with the accent the 2010 rules dropped put back on
// some of its words (guió for guio, os fiéis for os fieis).
bool old_accent_of(std::string_view form, std::string_view answer);

// The -se form of an imperfect subjunctive in -ra (hablara hablase,
// habláramos hablásemos), or empty.
FormText se_form(std::string_view form);
