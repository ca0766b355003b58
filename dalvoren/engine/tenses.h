// The tense builders: the forms of each tense for an analysed verb,
// prefix included, exactly as the drill's screen shows them, and the one
// table of tenses (menu key, title, simple tense, auxiliary) that the
// drill's menu, --conjugate, the tests and the benchmarks iterate.  A row
// is its whole behaviour: one builder reads it for the forms and for their
// marks alike.
//
// Pure functions: they read the record, write the caller's forms and
// allocate nothing.  vos_mode picks the vos value of the 2pl endings (and
// of dar's tables); the record's form sets already hold the vos values
// when analyse_verb ran in vos mode.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "verb_analysis.h"

// A simple form holds at most 22 letters (prefix + future stem + "íamos"),
// a compound one with its pronoun "nos hubiéramos " and a participle more;
// a malformed record's longer text is cut at FORM_LETTERS, never overflows.
constexpr std::size_t FORM_LETTERS = 47;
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

// The simple tenses: what a row builds of its verb, or of its auxiliary.
enum class SimpleTense : std::uint8_t {
    PRESENT,
    FUTURE,
    IMPERFECT,
    PRETERITE,
    PRESENT_SUBJUNCTIVE,
    IMPERFECT_SUBJUNCTIVE,
    CONDITIONAL,
    IMPERATIVE,
    PARTICIPLES,
};

// The form of the main verb an auxiliary takes.
// (a gerund is the screen's present participle).
enum class MainForm : std::uint8_t { PARTICIPLE, PRESENT_PARTICIPLE, INFINITIVE };

// A periphrasis: the auxiliary verb in the row's simple tense, what stands
// between it and the main verb (the "a" of ir a), and the main verb's
// form: he hablado, estoy hablando, voy a hablar.  No verb: the row is the
// verb's own simple tense.  A pronominal verb's pronoun stands before the
// auxiliary (me he acostado); before a gerund or an infinitive the norm
// also attaches it to the main verb (estoy acostándome, voy a acostarme),
// which the quiz takes too.
struct Auxiliary {
    std::string_view verb{};
    std::string_view between{};
    MainForm main = MainForm::PARTICIPLE;
    constexpr bool any() const { return !verb.empty(); }
    constexpr bool pronoun_attaches() const { return any() && main != MainForm::PARTICIPLE; }
};
inline constexpr Auxiliary NO_AUXILIARY{};
inline constexpr Auxiliary HABER{"haber", "", MainForm::PARTICIPLE};
inline constexpr Auxiliary ESTAR{"estar", "", MainForm::PRESENT_PARTICIPLE};
inline constexpr Auxiliary IR_A{"ir", "a", MainForm::INFINITIVE};

// Where a tense's cells go on the drill's screen.
enum class TenseLayout {
    PERSONS,      // the six person rows
    IMPERATIVE,   // the person rows from the second singular, "────" in the first
    PARTICIPLES,  // the two participle boxes; the person rows are kept
};

// Which halves of the vos cell the quiz also takes in the tú form
// (tengas beside tengás, no tengas): the norm's vos beside the shown one.
enum class TuInVos { NONE, FORM, NEGATIVE };

inline constexpr int NO_CELL = -1;

// The menu's pages: the simple tenses, the compound ones, the progressive
// and ir a; the menu's switch key steps through them in this order.
inline constexpr int SIMPLE_PAGE = 0, COMPOUND_PAGE = 1, PROGRESSIVE_PAGE = 2, MENU_PAGES = 3;
// Each page's name, as the menu's switch line offers it.
inline constexpr std::string_view menu_page_names[MENU_PAGES] = {"Simple Tenses", "Compound Tenses",
                                                                 "Progressive, Ir a"};
constexpr int next_menu_page(int page) { return (page + 1) % MENU_PAGES; }

struct Tense {
    int menu_page;
    char menu_key;
    std::string_view menu_label;  // the menu box's line after "<key> ", MENU_LABEL_WIDTH at most
    std::string_view title;       // the drill's header; none for the participles
    std::string_view name;        // the row's label in --conjugate and the history
    TenseLayout layout;
    int first_cell, end_cell;  // the cells it has: [first_cell, end_cell)
    SimpleTense simple;        // the row's tense: of the verb, or of its auxiliary
    // The quiz's policy.
    int vosotros_cell;  // asked only when the vosotros (or vos) forms are; NO_CELL: none
    TuInVos tu_in_vos;
    bool se_form;         // the -se imperfect subjunctive taken beside the -ra one (of haber in a compound)
    Auxiliary auxiliary;  // NO_AUXILIARY for a simple tense
};

inline constexpr std::size_t MENU_LABEL_WIDTH = 21;
inline constexpr std::size_t TITLE_WIDTH = 27;  // each title written padded to it

// In the order of the menu keys, which is also --conjugate's row order.
inline constexpr Tense tenses[] = {
    {SIMPLE_PAGE, '1', "Present Indicative", "PRESENT INDICATIVE", "present", TenseLayout::PERSONS, 0,
     PERSON_COUNT, SimpleTense::PRESENT, SECOND_PLURAL, TuInVos::NONE, false, NO_AUXILIARY},
    {SIMPLE_PAGE, '2', "Future Indicative", "FUTURE INDICATIVE", "future", TenseLayout::PERSONS, 0,
     PERSON_COUNT, SimpleTense::FUTURE, SECOND_PLURAL, TuInVos::NONE, false, NO_AUXILIARY},
    {SIMPLE_PAGE, '3', "Imperfect Indicative", "IMPERFECT INDICATIVE", "imperfect", TenseLayout::PERSONS, 0,
     PERSON_COUNT, SimpleTense::IMPERFECT, SECOND_PLURAL, TuInVos::NONE, false, NO_AUXILIARY},
    {SIMPLE_PAGE, '4', "Preterite Indicative", "PRETERITE INDICATIVE", "preterite", TenseLayout::PERSONS, 0,
     PERSON_COUNT, SimpleTense::PRETERITE, SECOND_PLURAL, TuInVos::NONE, false, NO_AUXILIARY},
    {SIMPLE_PAGE, '5', "Present Subjunctive", "PRESENT SUBJUNCTIVE", "present_subjunctive",
     TenseLayout::PERSONS, 0, PERSON_COUNT, SimpleTense::PRESENT_SUBJUNCTIVE, SECOND_PLURAL, TuInVos::FORM,
     false, NO_AUXILIARY},
    {SIMPLE_PAGE, '6', "Imperfect Subjunctive", "IMPERFECT SUBJUNCTIVE", "imperfect_subjunctive",
     TenseLayout::PERSONS, 0, PERSON_COUNT, SimpleTense::IMPERFECT_SUBJUNCTIVE, SECOND_PLURAL, TuInVos::NONE,
     true, NO_AUXILIARY},
    {SIMPLE_PAGE, '7', "Conditional", "CONDITIONAL", "conditional", TenseLayout::PERSONS, 0, PERSON_COUNT,
     SimpleTense::CONDITIONAL, SECOND_PLURAL, TuInVos::NONE, false, NO_AUXILIARY},
    {SIMPLE_PAGE, '8', "Imperative", "IMPERATIVE", "imperative", TenseLayout::IMPERATIVE, SECOND_SINGULAR,
     PERSON_COUNT, SimpleTense::IMPERATIVE, SECOND_PLURAL, TuInVos::NEGATIVE, false, NO_AUXILIARY},
    {SIMPLE_PAGE, '9', "Participles", "", "participles", TenseLayout::PARTICIPLES, GERUND,
     PAST_PARTICIPLE + 1, SimpleTense::PARTICIPLES, NO_CELL, TuInVos::NONE, false, NO_AUXILIARY},
    {COMPOUND_PAGE, '1', "Present Perfect", "PRESENT PERFECT", "present_perfect", TenseLayout::PERSONS, 0,
     PERSON_COUNT, SimpleTense::PRESENT, SECOND_PLURAL, TuInVos::NONE, false, HABER},
    {COMPOUND_PAGE, '2', "Pluperfect", "PLUPERFECT", "pluperfect", TenseLayout::PERSONS, 0, PERSON_COUNT,
     SimpleTense::IMPERFECT, SECOND_PLURAL, TuInVos::NONE, false, HABER},
    {COMPOUND_PAGE, '3', "Preterite Perfect", "PRETERITE PERFECT", "preterite_perfect", TenseLayout::PERSONS,
     0, PERSON_COUNT, SimpleTense::PRETERITE, SECOND_PLURAL, TuInVos::NONE, false, HABER},
    {COMPOUND_PAGE, '4', "Future Perfect", "FUTURE PERFECT", "future_perfect", TenseLayout::PERSONS, 0,
     PERSON_COUNT, SimpleTense::FUTURE, SECOND_PLURAL, TuInVos::NONE, false, HABER},
    {COMPOUND_PAGE, '5', "Conditional Perfect", "CONDITIONAL PERFECT", "conditional_perfect",
     TenseLayout::PERSONS, 0, PERSON_COUNT, SimpleTense::CONDITIONAL, SECOND_PLURAL, TuInVos::NONE, false,
     HABER},
    {COMPOUND_PAGE, '6', "Present Perfect Subj.", "PRESENT PERFECT SUBJUNCTIVE",
     "present_perfect_subjunctive", TenseLayout::PERSONS, 0, PERSON_COUNT, SimpleTense::PRESENT_SUBJUNCTIVE,
     SECOND_PLURAL, TuInVos::FORM, false, HABER},
    {COMPOUND_PAGE, '7', "Pluperfect Subj.", "PLUPERFECT SUBJUNCTIVE", "pluperfect_subjunctive",
     TenseLayout::PERSONS, 0, PERSON_COUNT, SimpleTense::IMPERFECT_SUBJUNCTIVE, SECOND_PLURAL, TuInVos::NONE,
     true, HABER},
    {PROGRESSIVE_PAGE, '1', "Present Progressive", "PRESENT PROGRESSIVE", "present_progressive",
     TenseLayout::PERSONS, 0, PERSON_COUNT, SimpleTense::PRESENT, SECOND_PLURAL, TuInVos::NONE, false, ESTAR},
    {PROGRESSIVE_PAGE, '2', "Imperfect Progressive", "IMPERFECT PROGRESSIVE", "imperfect_progressive",
     TenseLayout::PERSONS, 0, PERSON_COUNT, SimpleTense::IMPERFECT, SECOND_PLURAL, TuInVos::NONE, false,
     ESTAR},
    {PROGRESSIVE_PAGE, '3', "Ir a + Infinitive", "IR A + INFINITIVE", "going_to", TenseLayout::PERSONS, 0,
     PERSON_COUNT, SimpleTense::PRESENT, SECOND_PLURAL, TuInVos::NONE, false, IR_A},
};
inline constexpr int TENSE_COUNT = static_cast<int>(std::size(tenses));

constexpr bool table_fits() {
    for (const Tense& t : tenses)
        if (t.menu_label.size() > MENU_LABEL_WIDTH || t.title.size() > TITLE_WIDTH) return false;
    return true;
}
static_assert(table_fits(), "a menu label or a title wider than its field");

// The tense of a menu key on a page of the menu, or nullptr.
constexpr const Tense* tense_of_key(int page, int key) {
    for (const Tense& t : tenses)
        if (t.menu_page == page && t.menu_key == key) return &t;
    return nullptr;
}
constexpr const Tense* tense_of_key(int key) { return tense_of_key(SIMPLE_PAGE, key); }

// The tense of a --conjugate row name, or nullptr.
constexpr const Tense* tense_named(std::string_view name) {
    for (const Tense& t : tenses)
        if (t.name == name) return &t;
    return nullptr;
}

// Whether the verb lacks the tense in the norm, which supplies nothing in
// its place (soler's future, conditional and imperative, the compound
// rows on them, its progressive and its ir a).  build_tense leaves each cell of such a tense empty: the
// drill draws a line there and never asks it, --conjugate prints the cell
// empty, and the quiz takes no answer for it.
bool lacks_tense(const VerbAnalysis& v, const Tense& tense);

// The origin of each letter of a tense's forms, cell by cell, one mark a
// letter (origins.h): '.' regular, 'p' prefix, 's' stem change, 'o'
// spelling change, 'i' wholly irregular.  A pronoun and a compound's
// auxiliary are marked regular.
using SpanText = Text<FORM_LETTERS>;
struct TenseSpans {
    SpanText form[PERSON_COUNT];
    SpanText negative[PERSON_COUNT];
};

// Every form of a verb, one TenseForms per row of tenses[].
struct Conjugation {
    TenseForms tense[TENSE_COUNT];
};
void build_all(const VerbAnalysis& v, bool vos_mode, Conjugation& out, bool reflexive = false);

// ---- Pronominal verbs (acostarse) ----

// The forms of any row (one of tenses[] or not) for v; when reflexive,
// each with its pronoun as the norm writes it (me acuesto, te acostás in
// vos mode, me he acostado; the imperative's attached, its accent moved:
// acuéstate / no te acuestes, acostémonos, acostaos, idos; acostándose);
// the past participle as it is.
void build_tense(const Tense& tense, const VerbAnalysis& v, bool vos_mode, bool reflexive, TenseForms& out);

// One form of a cell (its negative half when negative) with its pronoun.
FormText with_pronoun(const Tense& tense, int cell, bool negative, bool vos_mode, std::string_view form);
// The other placement of a periphrasis's pronoun, attached to its gerund or
// infinitive (estoy + acostando: estoy acostándome; voy a acostarme), or
// empty where the row has none.
FormText with_attached_pronoun(const Tense& tense, int cell, bool vos_mode, std::string_view form);

// A pronoun attached to the end of a form, the accent written where the
// syllables then ask for it (acuesta + te: acuéstate, acostando + se:
// acostándose, acostad + os: acostaos); cut letters of the form first.
FormText attach_pronoun(std::string_view form, std::size_t cut, std::string_view pronoun);

// build_tense, and the marks of every letter of what it writes, from the
// same builders: each mark is written with its letter.
void build_tense_spans(const Tense& tense, const VerbAnalysis& v, bool vos_mode, bool reflexive,
                       TenseForms& out, TenseSpans& spans);
// build_all, and the marks of every form.
struct ConjugationSpans {
    TenseSpans tense[TENSE_COUNT];
};
void build_all_spans(const VerbAnalysis& v, bool vos_mode, Conjugation& out, bool reflexive,
                     ConjugationSpans& spans);
