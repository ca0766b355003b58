// What kind of slip a wrong answer is, decided by comparing it with the
// forms the quiz takes (accepted.h), the verb's other forms, and the marks
// the engine writes for the shown form (origins.h).  Code page 437 text.
#pragma once

#include <cstdint>
#include <string_view>

#include "tenses.h"
#include "verb_analysis.h"

// In the order they are tried: the first that applies names the slip.
enum class SlipKind : std::uint8_t {
    NONE,       // an answer the quiz takes, or Enter alone
    PERSON,     // a form of the same tense for another person (comiste for comí)
    TENSE,      // a form of another tense, or the imperative's other half, its accent
                // aside (como for comí, acuestate for no te acuestes)
    PRONOUN,    // the pronoun missing, wrong, doubled or extra, or a subject pronoun before
                // or after the form, the rest near (acuesto for me acuesto, yo como and
                // como yo for como)
    AUXILIARY,  // a compound's auxiliary missing or wrong, its participle right
    ACCENT,     // an accent missing, extra or on another letter, the letters otherwise right
    SPELLING,   // a spelling change the engine marks not made (buscé for busqué)
    STEM,       // an irregular stem or a stem change the engine marks not made (tenió for tuvo)
    ENDING,     // the stem right, the ending not
    OTHER,      // not this form
};

struct Slip {
    SlipKind kind = SlipKind::NONE;
    // PERSON and TENSE: the cell whose form was typed (vos: of a vos-mode
    // table, or of the plain one in vos mode).
    const Tense* tense = nullptr;
    int cell = NO_CELL;
    bool negative = false;
    bool vos = false;
};

// The slip of answer for cell (its negative half when negative) of tense,
// as accepted_forms takes the cell; NONE for an accepted or empty answer.
Slip classify_slip(const VerbAnalysis& v, bool vos_mode, const Tense& tense, int cell, bool negative,
                   std::string_view answer, bool reflexive = false);

// The kind's word as the history keeps it and the report shows it
// ("accent", "another person", "not this form"; empty for NONE), and the
// kind of a word (NONE for one it does not know).
std::string_view slip_word(SlipKind kind);
SlipKind slip_of_word(std::string_view word);

// What the drill's hint names: the kind ("accent", "pronoun"), or for a
// form of another cell which one it is ("tú form", "gerund", "preterite",
// "negative").  Never the answer.
std::string_view slip_hint(const Slip& slip);
