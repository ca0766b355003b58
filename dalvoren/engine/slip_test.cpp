// The kind of slip of a wrong answer, judged case by case.
#include "slip.h"

#include <gtest/gtest.h>

#include <string>

#include "cp437.h"
#include "pc.h"
#include "pronominal.h"
#include "test_text.h"
#include "word_list.h"

namespace {

// One row asks for a single cell and gives a typed answer, the kind it must get and the hint the
// drill must show. Text is written here as in the source and passed through cp() before the engine
// sees it. Rows are judged independently, so their order only groups them for reading.
struct Case {
    // The ending decides how the answer is judged: "acostarse" sets reflexive, so "acuesto" alone
    // is a pronoun slip, while for "comer" it is the added pronoun in "me como" that is the slip.
    const char* verb;  // with its "se": asked with its pronouns
    // Goes both to analyse_verb and to classify_slip, which have to agree. With it set,
    // SECOND_PLURAL asks for the vos form, so "tenéis" there is another person's form; without it,
    // "tenés" is.
    bool vos;
    // Looked up with tense_named, so it must be spelt as the engine's own table spells it; a name
    // not found there stops the test.
    const char* tense;
    // Persons count from 0: 0 is yo, 1 tú, 2 él or usted, 3 nosotros, 4 vosotros and 5 ellos.
    int cell;  // Person, or GERUND / PAST_PARTICIPLE
    // Picks the negative half of the cell, and is set only in imperative rows.
    bool negative;
    // Negative rows give the form without its "no", as in "tú comas". An empty string stands for
    // Enter alone.
    const char* answer;
    // Must be the first kind that applies, in the enum's order. "yo comi" lacks both a clean form
    // and an accent, yet is PRONOUN, because that is tried before ACCENT.
    SlipKind kind;
    // For PERSON and TENSE this also pins down which cell was recognised: "comiste" and "comimos"
    // are both PERSON for comí, but must give "tú form" and "nosotros form". It is empty for NONE.
    const char* hint;  // what the drill names
};

// SlipKind is a scoped enum, so its members have no bare names; these let each row stay on one
// line. A kind added to the enum needs a name here before a row can use it in this way.
constexpr SlipKind NONE = SlipKind::NONE, PERSON = SlipKind::PERSON, TENSE = SlipKind::TENSE,
                   PRONOUN = SlipKind::PRONOUN, AUXILIARY = SlipKind::AUXILIARY, ACCENT = SlipKind::ACCENT,
                   SPELLING = SlipKind::SPELLING, STEM = SlipKind::STEM, ENDING = SlipKind::ENDING,
                   OTHER = SlipKind::OTHER;

// clang-format off
const Case cases[] = {
    // taken, or nothing typed: no slip
    {"comer", false, "preterite", 0, false, "comí", NONE, ""},
    {"comer", false, "preterite", 0, false, "", NONE, ""},
    {"imprimir", false, "participles", PAST_PARTICIPLE, false, "imprimido", NONE, ""},
    // another person's form, of the same tense
    {"comer", false, "preterite", 0, false, "comiste", PERSON, "tú form"},
    {"comer", false, "preterite", 0, false, "comimos", PERSON, "nosotros form"},
    {"tener", false, "preterite", 0, false, "tuviste", PERSON, "tú form"},
    {"comer", false, "imperative", 2, false, "comed", PERSON, "vosotros form"},
    {"comer", false, "imperative", 1, false, "coma", PERSON, "usted form"},
    {"acostarse", false, "present", 0, false, "te acuestas", PERSON, "tú form"},
    {"comer", false, "participles", PAST_PARTICIPLE, false, "comiendo", PERSON, "gerund"},
    // the other table's 2pl: vosotros in a vos session, vos in a plain one
    {"tener", true, "present", SECOND_PLURAL, false, "tenéis", PERSON, "vosotros form"},
    {"tener", false, "present", SECOND_PLURAL, false, "tenés", PERSON, "vos form"},
    // another tense's form, the same person first
    {"comer", false, "preterite", 0, false, "como", TENSE, "present"},
    {"tener", false, "preterite", 0, false, "tengo", TENSE, "present"},
    {"comer", false, "present", 0, false, "coma", TENSE, "pres. subj."},
    {"comer", false, "present_perfect", 0, false, "había comido", TENSE, "pluperfect"},
    {"comer", false, "imperative", 1, true, "come", TENSE, "affirmative"},
    {"tener", false, "imperative", 1, true, "ten", TENSE, "affirmative"},
    {"tener", true, "imperative", SECOND_PLURAL, true, "tené", TENSE, "affirmative"},
    //   in vos mode tú and vos are the one person's two tables: either's other half
    {"tener", true, "imperative", SECOND_SINGULAR, true, "tené", TENSE, "affirmative"},
    {"comer", true, "imperative", SECOND_SINGULAR, true, "comé", TENSE, "affirmative"},
    {"tener", true, "imperative", SECOND_PLURAL, true, "ten", TENSE, "affirmative"},
    {"tener", true, "imperative", SECOND_SINGULAR, false, "tengás", TENSE, "negative"},
    {"tener", true, "imperative", SECOND_SINGULAR, false, "tené", PERSON, "vos form"},
    {"acostarse", true, "imperative", SECOND_SINGULAR, true, "acostate", TENSE, "affirmative"},
    {"tener", true, "imperative", 1, true, "tené", TENSE, "affirmative"},
    //   the other half with an accent missing or extra: that half still
    {"tener", true, "imperative", SECOND_PLURAL, true, "tene", TENSE, "affirmative"},
    {"tener", true, "imperative", SECOND_SINGULAR, true, "tene", TENSE, "affirmative"},
    {"comer", true, "imperative", SECOND_PLURAL, true, "come", TENSE, "affirmative"},
    {"comer", true, "imperative", SECOND_SINGULAR, true, "come", TENSE, "affirmative"},
    {"tener", false, "imperative", 1, true, "tén", TENSE, "affirmative"},
    {"enviar", false, "imperative", 1, true, "envia", TENSE, "affirmative"},
    {"enviar", true, "imperative", SECOND_PLURAL, true, "envia", TENSE, "affirmative"},
    {"acostarse", false, "imperative", 1, true, "acuestate", TENSE, "affirmative"},
    {"acostarse", true, "imperative", SECOND_PLURAL, true, "acóstate", TENSE, "affirmative"},
    {"estar", false, "imperative", 1, false, "estes", TENSE, "negative"},
    {"estar", false, "imperative", 1, false, "estés", TENSE, "negative"},
    {"estar", true, "imperative", SECOND_PLURAL, false, "estes", TENSE, "negative"},
    {"enviar", false, "imperative", 1, false, "envies", TENSE, "negative"},
    {"enviar", true, "imperative", SECOND_PLURAL, false, "envies", TENSE, "negative"},
    {"enviar", true, "imperative", SECOND_SINGULAR, false, "envies", TENSE, "negative"},
    {"enviar", true, "imperative", SECOND_PLURAL, false, "envíes", TENSE, "negative"},
    {"tener", true, "imperative", SECOND_PLURAL, false, "tengas", TENSE, "negative"},
    {"tener", true, "imperative", SECOND_SINGULAR, false, "tengas", TENSE, "negative"},
    //   the asked form's own letters are its accent, not the other half
    {"enviar", false, "imperative", 1, false, "envia", ACCENT, "accent"},
    {"enviar", true, "imperative", SECOND_PLURAL, false, "envia", ACCENT, "accent"},
    {"estar", false, "imperative", 1, true, "estes", ACCENT, "accent"},
    {"dar", false, "imperative", 2, false, "de", ACCENT, "accent"},
    // the periphrases: another row, the auxiliary left out, the pronoun too
    {"comer", false, "present_progressive", 0, false, "estás comiendo", PERSON, "tú form"},
    {"comer", false, "present_progressive", 0, false, "voy a comer", TENSE, "ir a + inf."},
    {"comer", false, "present_progressive", 0, false, "comiendo", AUXILIARY, "auxiliary"},
    {"comer", false, "going_to", 0, false, "voy comer", AUXILIARY, "auxiliary"},
    {"acostarse", false, "present_progressive", 0, false, "estoy acostando", PRONOUN, "pronoun"},
    {"acostarse", false, "present_progressive", 0, false, "estoy acostándome", NONE, ""},
    // the pronoun: missing, wrong, or where none is
    {"acostarse", false, "present", 0, false, "acuesto", PRONOUN, "pronoun"},
    {"acostarse", false, "present", 0, false, "te acuesto", PRONOUN, "pronoun"},
    {"acostarse", false, "present", 0, false, "acuésto", PRONOUN, "pronoun"},
    {"acostarse", false, "imperative", 1, false, "acuesta", PRONOUN, "pronoun"},
    {"acostarse", false, "present_progressive", 5, false, "estan acostandose", ACCENT, "accent"},
    {"acostarse", false, "going_to", 0, false, "voy a acostar", PRONOUN, "pronoun"},
    {"acostarse", false, "imperative", 1, true, "acuestes", PRONOUN, "pronoun"},
    {"acostarse", false, "present_perfect", 0, false, "he acostado", PRONOUN, "pronoun"},
    {"comer", false, "present", 0, false, "me como", PRONOUN, "pronoun"},
    // a subject pronoun before the form, which the drill does not ask for
    {"comer", false, "present", 0, false, "yo como", PRONOUN, "pronoun"},
    {"comer", false, "present", 1, false, "tú comes", PRONOUN, "pronoun"},
    {"comer", false, "present", 1, false, "tu comes", PRONOUN, "pronoun"},
    {"comer", false, "present", 2, false, "él come", PRONOUN, "pronoun"},
    {"comer", false, "present", 2, false, "ella come", PRONOUN, "pronoun"},
    {"comer", false, "present", 2, false, "usted come", PRONOUN, "pronoun"},
    {"comer", false, "present", 3, false, "nosotros comemos", PRONOUN, "pronoun"},
    {"comer", false, "present", 3, false, "nosotras comemos", PRONOUN, "pronoun"},
    {"comer", false, "present", 4, false, "vosotros coméis", PRONOUN, "pronoun"},
    {"comer", false, "present", 4, false, "vosotras coméis", PRONOUN, "pronoun"},
    {"comer", true, "present", SECOND_PLURAL, false, "vos comés", PRONOUN, "pronoun"},
    {"comer", false, "present", 5, false, "ellos comen", PRONOUN, "pronoun"},
    {"comer", false, "present", 5, false, "ellas comen", PRONOUN, "pronoun"},
    {"comer", false, "present", 5, false, "ustedes comen", PRONOUN, "pronoun"},
    {"comer", false, "preterite", 0, false, "yo comi", PRONOUN, "pronoun"},
    {"comer", false, "present_perfect", 0, false, "yo he comido", PRONOUN, "pronoun"},
    {"comer", false, "imperative", 1, true, "tú comas", PRONOUN, "pronoun"},
    {"acostarse", false, "present", 0, false, "yo me acuesto", PRONOUN, "pronoun"},
    {"acostarse", false, "present", 0, false, "yo acuesto", PRONOUN, "pronoun"},
    {"acostarse", false, "present_progressive", 0, false, "yo estoy acostándome", PRONOUN, "pronoun"},
    //   or after it, its accent left out too
    {"comer", false, "imperative", 1, false, "come tú", PRONOUN, "pronoun"},
    {"comer", false, "imperative", 1, false, "come tu", PRONOUN, "pronoun"},
    {"comer", false, "present", 0, false, "como yo", PRONOUN, "pronoun"},
    {"hablar", false, "present", 2, false, "habla él", PRONOUN, "pronoun"},
    {"hablar", false, "present", 2, false, "habla el", PRONOUN, "pronoun"},
    {"hablar", false, "present", 2, false, "habla  ella", PRONOUN, "pronoun"},
    {"comer", false, "imperative", 2, false, "coma usted", PRONOUN, "pronoun"},
    {"comer", false, "present", 3, false, "comemos nosotros", PRONOUN, "pronoun"},
    {"comer", false, "present", 5, false, "comen ustedes", PRONOUN, "pronoun"},
    {"comer", true, "imperative", SECOND_PLURAL, false, "comé vos", PRONOUN, "pronoun"},
    {"comer", false, "preterite", 0, false, "comi yo", PRONOUN, "pronoun"},
    {"comer", false, "present_perfect", 0, false, "he comido yo", PRONOUN, "pronoun"},
    {"comer", false, "present", 0, false, "yo como yo", PRONOUN, "pronoun"},
    {"acostarse", false, "imperative", 1, false, "acuéstate tú", PRONOUN, "pronoun"},
    {"acostarse", false, "present", 0, false, "me acuesto yo", PRONOUN, "pronoun"},
    {"acostarse", false, "present", 0, false, "acuesto yo", PRONOUN, "pronoun"},
    {"acostarse", false, "present_progressive", 0, false, "estoy acostándome yo", PRONOUN, "pronoun"},
    {"irse", false, "imperative", 1, false, "vete tú", PRONOUN, "pronoun"},
    {"irse", true, "imperative", SECOND_PLURAL, false, "andate vos", PRONOUN, "pronoun"},
    //     a pronoun that is the form's own, or no subject's, is none
    {"irse", false, "imperative", 1, false, "vete", NONE, ""},
    {"irse", false, "imperative", 3, false, "vámonos", NONE, ""},
    {"comer", false, "present", 0, false, "como lo", ENDING, "ending"},
    //   the form beside it another cell's: that slip named
    {"comer", false, "preterite", 0, false, "yo como", TENSE, "present"},
    {"comer", false, "preterite", 0, false, "yo comiste", PERSON, "tú form"},
    {"comer", false, "present", 0, false, "yo xyz", OTHER, "not this form"},
    {"comer", false, "preterite", 0, false, "como yo", TENSE, "present"},
    {"comer", false, "present", 0, false, "comes tú", PERSON, "tú form"},
    {"tener", true, "imperative", SECOND_PLURAL, true, "tene vos", TENSE, "affirmative"},
    {"comer", false, "present", 0, false, "xyz yo", OTHER, "not this form"},
    // the pronoun doubled: before the auxiliary and attached to the main verb
    {"acostarse", false, "present_progressive", 0, false, "me estoy acostándome", PRONOUN, "pronoun"},
    {"acostarse", false, "going_to", 0, false, "me voy a acostarme", PRONOUN, "pronoun"},
    {"acostarse", false, "present_progressive", 5, false, "se están acostándose", PRONOUN, "pronoun"},
    {"acostarse", false, "present_progressive", 0, false, "me estoy acostandome", PRONOUN, "pronoun"},
    {"acostarse", false, "present", 0, false, "me me acuesto", PRONOUN, "pronoun"},
    // the auxiliary wrong or missing, the participle right
    {"comer", false, "present_perfect", 0, false, "habo comido", AUXILIARY, "auxiliary"},
    {"comer", false, "present_perfect", 0, false, "comido", AUXILIARY, "auxiliary"},
    {"comer", false, "pluperfect", 0, false, "habia comido", ACCENT, "accent"},
    {"comer", false, "present_progressive", 1, false, "estas comiendo", ACCENT, "accent"},
    {"reírse", false, "present_progressive", 2, false, "se esta riendo", ACCENT, "accent"},
    {"reírse", false, "present_progressive", 2, false, "esta riéndose", ACCENT, "accent"},
    {"comer", false, "going_to", 1, false, "vas a comér", ACCENT, "accent"},
    // the accent missing, extra or misplaced
    {"comer", false, "preterite", 0, false, "comi", ACCENT, "accent"},
    {"comer", false, "present", 0, false, "comó", ACCENT, "accent"},
    {"tener", false, "preterite", 0, false, "tuvé", ACCENT, "accent"},
    {"acostarse", false, "imperative", 1, false, "acuestate", ACCENT, "accent"},
    {"leer", false, "preterite", 2, false, "leyo", ACCENT, "accent"},
    // a spelling change not made, where the engine marks one
    {"buscar", false, "preterite", 0, false, "buscé", SPELLING, "spelling"},
    {"buscar", false, "preterite", 0, false, "busce", SPELLING, "spelling"},
    {"coger", false, "present", 0, false, "cogo", SPELLING, "spelling"},
    {"leer", false, "preterite", 2, false, "leió", SPELLING, "spelling"},
    {"ir", false, "participles", GERUND, false, "iendo", SPELLING, "spelling"},
    // an irregular stem or a stem change not made
    {"tener", false, "preterite", 1, false, "tenió", STEM, "stem"},
    {"tener", false, "preterite", 1, false, "teniste", STEM, "stem"},
    {"tener", false, "present", 0, false, "teno", STEM, "stem"},
    {"caber", false, "present", 0, false, "cabo", STEM, "stem"},
    {"acertar", false, "present", 0, false, "acerto", STEM, "stem"},
    {"pedir", false, "preterite", 2, false, "pedió", STEM, "stem"},
    {"acostarse", false, "present", 0, false, "me acosto", STEM, "stem"},
    {"escribir", false, "participles", PAST_PARTICIPLE, false, "escribido", STEM, "stem"},
    {"hacer", false, "present_perfect", 0, false, "he hacido", STEM, "stem"},
    // the stem right, the ending not
    {"comer", false, "preterite", 0, false, "comé", ENDING, "ending"},
    {"tener", false, "preterite", 1, false, "tuvistes", ENDING, "ending"},
    {"tener", false, "preterite", 0, false, "tuví", ENDING, "ending"},
    {"comer", false, "present_perfect", 0, false, "he comida", ENDING, "ending"},
    {"leer", false, "preterite", 2, false, "leyí", ENDING, "ending"},
    // not this form
    {"tener", false, "present", 0, false, "hablo", OTHER, "not this form"},
    {"comer", false, "preterite", 0, false, "xyz", OTHER, "not this form"},
    {"ir", false, "present", 0, false, "como", OTHER, "not this form"},
};
// clang-format on

TEST(Slips, EachKindByComparisonWithTheFormsAndTheirMarks) {
    // Each row gets its own entry and analysis, so nothing carries over from one to the next. A
    // wrong kind or hint is reported and the loop goes on, but a failed ASSERT ends the whole
    // test, leaving later rows untried.
    for (const Case& c : cases) {
        EntryWord entry(cp(c.verb));
        // Taken from the entry as typed, before complete_infinitive is handed it. It must reach
        // classify_slip, whose parameter defaults to false; left out, the "acostarse" rows would
        // be judged as if asked without their pronouns.
        const bool reflexive = is_pronominal_entry(entry);
        char theme = 0;
        // Fills theme, which start_analysis needs, so the two calls must stay in this order.
        ASSERT_TRUE(complete_infinitive(entry, &theme)) << c.verb;
        VerbAnalysis v;
        start_analysis(v, entry, theme);
        // Vos and plain rows are mixed in the table, so the analysis is made afresh with the row's
        // own mode and not shared between rows of one verb.
        analyse_verb(v, c.vos);
        const Tense* tense = tense_named(c.tense);
        // The pointer is dereferenced in the call below, so a null must stop the test here.
        ASSERT_TRUE(tense) << c.tense;
        // For comer, preterite, cell 0, "comiste" is the form of cell 1 in the same tense. The
        // result is PERSON with that cell recorded, from which slip_hint makes "tú form".
        const Slip s = classify_slip(v, c.vos, *tense, c.cell, c.negative, cp(c.answer), reflexive);
        // Names the row in a failure message, for example "tener (vos) imperative 1 negative:
        // tené". It uses the row's source text and not the converted answer, so the accents stay
        // readable.
        const std::string where = std::string(c.verb) + (c.vos ? " (vos) " : " ") + c.tense + " " +
                                  std::to_string(c.cell) + (c.negative ? " negative" : "") + ": " + c.answer;
        // Comparing words makes a failure print "accent" against "stem" and not bare numbers.
        // Nothing is lost by it, since the next test holds every kind to a word of its own.
        EXPECT_EQ(slip_word(s.kind), slip_word(c.kind)) << where;
        // The hint comes back in code page 437 ("tú form" has an accent), so it is turned into
        // UTF-8 to match the row's text.
        EXPECT_EQ(u8(slip_hint(s)), c.hint) << where;
    }
}

// A slip is stored as its word and read back from it, so the two functions must undo each other.
// If two kinds shared a word, slip_of_word could return only one of them and the other would fail
// here.
TEST(Slips, TheHistorysWordsNameEachKindOnce) {
    EXPECT_EQ(slip_word(SlipKind::NONE), "");
    // Runs from 1 to 9: NONE is 0 and has the empty word, checked above. OTHER has to remain the
    // last member, because a kind placed after it would not be reached.
    for (int k = 1; k <= static_cast<int>(SlipKind::OTHER); ++k) {
        const auto kind = static_cast<SlipKind>(k);
        // An empty word would read back as NONE, and the slip would be lost.
        EXPECT_FALSE(slip_word(kind).empty());
        EXPECT_EQ(slip_of_word(slip_word(kind)), kind) << slip_word(kind);
    }
    // A word that names no kind reads as no slip, not as OTHER, which is a real judgement on an
    // answer.
    EXPECT_EQ(slip_of_word("typo"), SlipKind::NONE);
    EXPECT_EQ(slip_of_word(""), SlipKind::NONE);
}

// Out-of-range cells and long answers are refused or judged, never read past.
TEST(Slips, AnyAnswerAnyCellIsSafe) {
    // A pronominal verb, judged with reflexive set, so that the answers made only of pronouns are
    // like forms of it with the verb left out.
    EntryWord entry(cp("acostarse"));
    char theme = 0;
    ASSERT_TRUE(complete_infinitive(entry, &theme));
    VerbAnalysis v;
    start_analysis(v, entry, theme);
    analyse_verb(v, false);
    // Pronouns with nothing after them, a trailing or lone space, a pronoun repeated, sixty
    // letters, and a pronoun at both ends. All are plain ASCII, which code page 437 shares, so
    // they need no cp().
    const std::string answers[] = {"me", "me ", " ", "te te te", std::string(60, 'a'), "se acuestan se",
                                   "nos"};
    // Cells run from -1 to PERSON_COUNT inclusive, one step past each end of the persons. Every
    // tense is tried with both halves, including tenses whose own range of cells is narrower.
    for (const Tense& t : tenses)
        for (int cell = -1; cell <= PERSON_COUNT; ++cell)
            for (const std::string& a : answers)
                for (bool negative : {false, true}) {
                    // For a cell within the tense no particular kind is expected; the call only
                    // has to return.
                    const Slip s = classify_slip(v, false, t, cell, negative, a, true);
                    // The range is half open, so end_cell itself is already outside. NONE here
                    // means there was no cell to judge, not that the answer was accepted.
                    if (cell < t.first_cell || cell >= t.end_cell) { EXPECT_EQ(s.kind, SlipKind::NONE); }
                }
}

// Over a sample of the word list, every cell: the shown form is no slip,
// without its accents an accent slip (or a form the quiz takes, or another
// cell's), with a letter more an ending slip.
TEST(Slips, EveryCellOfASampleOfTheList) {
    // Here the expected answers are not written by hand: build_tense supplies the forms, and
    // classify_slip must agree with them. This checks that what the engine shows is also what it
    // takes.
    const std::vector<std::string> words = read_word_list();
    // Without words the loop would not run at all, and the count at the end would fail without
    // saying why; this names the path that was tried.
    ASSERT_FALSE(words.empty()) << word_list_path();
    int checked = 0;
    // Takes words 0, 97, 194 and so on. A list of 10,000 would give 104 verbs, each with all its
    // tenses, which keeps the run short while still reaching every part of the list.
    for (std::size_t w = 0; w < words.size(); w += 97) {
        EntryWord entry(cp(words[w].c_str()));
        char theme = 0;
        // An entry that cannot be completed is passed over, not failed as in the table test. The
        // final count guards against too many being dropped this way.
        if (!complete_infinitive(entry, &theme)) continue;
        VerbAnalysis v;
        start_analysis(v, entry, theme);
        analyse_verb(v, false);
        for (const Tense& t : tenses) {
            // Made anew for each tense, so no form of the tense before can be left in a cell.
            TenseForms forms{};
            build_tense(t, v, false, false, forms);
            for (int cell = t.first_cell; cell < t.end_cell; ++cell)
                for (bool negative : {false, true}) {
                    // A copy, already in code page 437, so it goes to classify_slip without cp();
                    // only messages need u8(). Being a string of its own, it can also have a
                    // letter added below.
                    const std::string shown(negative ? forms.cell[cell].negative.view()
                                                     : forms.cell[cell].form.view());
                    // Byte 0xC4 is the horizontal line-drawing character of code page 437, not a
                    // letter, so such a cell has no form to type. Skipping empty halves lets the
                    // loop ask for the negative in every tense.
                    if (shown.empty() || shown.find('\xc4') != std::string::npos)
                        continue;  // none, or a line
                    const std::string where = words[w] + " " + std::string(t.name) + " " +
                                              std::to_string(cell) + (negative ? " negative " : " ") +
                                              u8(shown);
                    // All three calls leave reflexive at its default of false and pass false for
                    // vos_mode, as the analysis above was made without vos.
                    EXPECT_EQ(classify_slip(v, false, t, cell, negative, shown).kind, SlipKind::NONE)
                        << where;
                    std::string plain;
                    // An accented letter is one byte in code page 437, so working byte by byte is
                    // enough: "comí" becomes "comi". The cast to unsigned char matters because
                    // those bytes are above 127 and would be negative where char is signed.
                    for (char ch : shown)
                        plain.push_back(static_cast<char>(plain_of(static_cast<unsigned char>(ch))));
                    // A form without accents comes out unchanged and was already checked as NONE,
                    // so only changed ones go on.
                    if (plain != shown) {
                        const SlipKind k = classify_slip(v, false, t, cell, negative, plain).kind;
                        // Dropping an accent can produce another real form: "habló" becomes
                        // "hablo", which is in the present. PERSON and TENSE are tried before
                        // ACCENT, so they are right answers here. PRONOUN, AUXILIARY, STEM or any
                        // other kind is a failure.
                        EXPECT_TRUE(k == SlipKind::ACCENT || k == SlipKind::NONE || k == SlipKind::PERSON ||
                                    k == SlipKind::TENSE)
                            << where << ": " << slip_word(k);
                    }
                    // The whole form is there, so its stem is right and only what follows can be
                    // wrong. This must hold for irregular and compound forms too: none of the
                    // kinds tried before ENDING may claim them, and the added letter must not push
                    // them on to OTHER.
                    EXPECT_EQ(slip_word(classify_slip(v, false, t, cell, negative, shown + "x").kind),
                              "ending")
                        << where;
                    // Counts forms that went through the checks, not the cells skipped as empty or
                    // as a line.
                    ++checked;
                }
        }
    }
    // Keeps the test from passing on almost nothing, as it would if most entries were refused or
    // most cells came out empty. The count depends on the step of 97: doubling that would roughly
    // halve it, so the two must be changed together.
    EXPECT_GT(checked, 5000);
}

}  // namespace
