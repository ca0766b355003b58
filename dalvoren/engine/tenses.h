// The tense builders: the forms of each tense for an analysed verb,
// prefix included, exactly as the drill's screen shows them, and the one
// table of tenses (menu key, title, builder) that the drill's menu,
// --conjugate, the tests and the benchmarks iterate.
//
// Pure functions: they read the record, write the caller's forms and
// allocate nothing.  vos_mode picks the vos value of the 2pl endings (and
// of dar's tables); the record's form sets already hold the vos values
// when analyse_verb ran in vos mode.
#pragma once

#include <iterator>
#include <string_view>

#include "verb_analysis.h"

// A form holds at most 22 letters (prefix + future stem + "íamos"); a
// malformed record's longer text is cut at FORM_LETTERS, never overflows.
constexpr std::size_t FORM_LETTERS = 31;
using FormText = Text<FORM_LETTERS>;

// One cell of a tense.  In the imperative's tú and vosotros rows (and
// ir's vamos/no vayamos) the negative form follows "/no "; elsewhere
// negative is empty.
struct TenseCell {
    FormText form;
    FormText negative;
    bool has_negative() const { return !negative.empty(); }
};

// The cells of one tense, indexed by Person.  The imperative leaves the
// first singular empty (see imperative_none); the participles are
// cell[GERUND] and cell[PAST_PARTICIPLE].
struct TenseForms {
    TenseCell cell[PERSON_COUNT];
};
inline constexpr int GERUND = 0;
inline constexpr int PAST_PARTICIPLE = 1;

// The fixed texts of the imperative screen, code page 437: the 1sg row
// (four horizontal lines) and what stands between affirmative and
// negative.  They are written, never asked.
inline constexpr const char* imperative_none = "────"_cp437;
inline constexpr const char* imperative_negation = "/no ";

using TenseBuilder = void (*)(const VerbAnalysis& v, bool vos_mode, TenseForms& out);

void build_present(const VerbAnalysis& v, bool vos_mode, TenseForms& out);
void build_future(const VerbAnalysis& v, bool vos_mode, TenseForms& out);
void build_imperfect(const VerbAnalysis& v, bool vos_mode, TenseForms& out);
void build_preterite(const VerbAnalysis& v, bool vos_mode, TenseForms& out);
void build_present_subjunctive(const VerbAnalysis& v, bool vos_mode, TenseForms& out);
void build_imperfect_subjunctive(const VerbAnalysis& v, bool vos_mode, TenseForms& out);
void build_conditional(const VerbAnalysis& v, bool vos_mode, TenseForms& out);
void build_imperative(const VerbAnalysis& v, bool vos_mode, TenseForms& out);
void build_participles(const VerbAnalysis& v, bool vos_mode, TenseForms& out);

// Where a tense's cells go on the drill's screen.
enum class TenseLayout {
    PERSONS,      // the six person rows
    IMPERATIVE,   // the person rows from the second singular, "────" in the first
    PARTICIPLES,  // the two participle boxes; the person rows are kept
};

struct Tense {
    char menu_key;
    std::string_view title;  // the drill's header, 21 characters; none for the participles
    std::string_view name;   // the row's label in --conjugate
    TenseLayout layout;
    int first_cell, end_cell;  // the cells it has: [first_cell, end_cell)
    TenseBuilder build;
};

// In the order of the menu keys, which is also --conjugate's row order.
inline constexpr Tense tenses[] = {
    {'1', "PRESENT INDICATIVE   ", "present", TenseLayout::PERSONS, 0, PERSON_COUNT, build_present},
    {'2', "FUTURE INDICATIVE    ", "future", TenseLayout::PERSONS, 0, PERSON_COUNT, build_future},
    {'3', "IMPERFECT INDICATIVE ", "imperfect", TenseLayout::PERSONS, 0, PERSON_COUNT, build_imperfect},
    {'4', "PRETERITE INDICATIVE ", "preterite", TenseLayout::PERSONS, 0, PERSON_COUNT, build_preterite},
    {'5', "PRESENT SUBJUNCTIVE  ", "present_subjunctive", TenseLayout::PERSONS, 0, PERSON_COUNT,
     build_present_subjunctive},
    {'6', "IMPERFECT SUBJUNCTIVE", "imperfect_subjunctive", TenseLayout::PERSONS, 0, PERSON_COUNT,
     build_imperfect_subjunctive},
    {'7', "CONDITIONAL          ", "conditional", TenseLayout::PERSONS, 0, PERSON_COUNT, build_conditional},
    {'8', "IMPERATIVE           ", "imperative", TenseLayout::IMPERATIVE, SECOND_SINGULAR, PERSON_COUNT,
     build_imperative},
    {'9', "", "participles", TenseLayout::PARTICIPLES, GERUND, PAST_PARTICIPLE + 1, build_participles},
};
inline constexpr int TENSE_COUNT = static_cast<int>(std::size(tenses));

// The tense of a menu key, or nullptr.
constexpr const Tense* tense_of_key(int key) {
    for (const Tense& t : tenses)
        if (t.menu_key == key) return &t;
    return nullptr;
}

// Every form of a verb, one TenseForms per row of tenses[].  Faster than
// calling each builder: what the tenses share is worked out once.
struct Conjugation {
    TenseForms tense[TENSE_COUNT];
};
void build_all(const VerbAnalysis& v, bool vos_mode, Conjugation& out);
