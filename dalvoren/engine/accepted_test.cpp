// The answers the quiz takes beside the shown form.
#include "accepted.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "cp437.h"
#include "pronominal.h"
#include "test_text.h"

namespace {

// Looks a tense up by its name in the tenses table, so a row of a test stays readable and does not
// depend on the table's order. An unknown name fails the running test but still yields a usable
// Tense, since callers bind the result without checking it.
const Tense& tense_named(std::string_view name) {
    // t has to be a reference here: it is returned as one, and a copy made by the loop would
    // dangle after the return.
    for (const Tense& t : tenses)
        if (t.name == name) return t;
    // ADD_FAILURE records the failure and carries on. The fatal macros (FAIL, ASSERT_*) return
    // without a value, so they do not compile in a function that returns something.
    ADD_FAILURE() << "no tense " << name;
    // Only there to give the reference something to bind to. The test has failed by now, so
    // whatever the row then reports about this tense means nothing.
    return tenses[0];
}

// A verb typed with its "se" is asked with its pronouns.
bool takes(const char* verb, bool vos, const char* tense, int cell, bool negative, const char* answer) {
    // The verb goes through cp here and the answer below, because accepted.h works on code page
    // 437 text, where an accented letter is a single byte.
    EntryWord entry(cp(verb));
    // Asked before complete_infinitive, which rewrites the entry in place: once acostarse has been
    // cut to acostar, nothing in the text tells that the verb was typed with its pronoun.
    const bool reflexive = is_pronominal_entry(entry);
    // Filled in by complete_infinitive with the vowel of the infinitive's ending (a for
    // acostarse), which start_analysis needs beside the completed text.
    char theme = 0;
    // EXPECT and not ASSERT, since this function returns a value. A refused verb is therefore
    // reported by name and the analysis still runs, so a second failure from the same row may be
    // just its echo.
    EXPECT_TRUE(complete_infinitive(entry, &theme)) << verb;
    VerbAnalysis v;
    // Sets the record up from the completed entry, so it comes after complete_infinitive and
    // before analyse_verb, which works out the stems and forms from what is stored here.
    start_analysis(v, entry, theme);
    // The same vos must go to the analysis and to accepted_answer: the mode changes the
    // SECOND_PLURAL forms kept in v, and accepted_answer expects a record analysed in the mode it
    // is given.
    analyse_verb(v, vos);
    return accepted_answer(v, vos, tense_named(tense), cell, negative, cp(answer), reflexive);
}

// One question to the quiz and the verdict expected. Rows share nothing, as takes analyses the
// verb afresh for each, so they can be added, moved or removed freely.
struct Answer {
    const char* verb;
    // In vos mode the vos forms sit in the SECOND_PLURAL cell, in place of vosotros: with tener in
    // the future, tendrás is taken there when this is true and refused when it is false.
    bool vos;
    const char* tense;
    int cell;  // Person, or GERUND / PAST_PARTICIPLE
    // Picks the negative half of the imperative, where the pronoun stands before the verb: te
    // acuestes when true, acuéstate when false. The other tenses leave it false.
    bool negative;
    // The whole answer with its pronoun, auxiliary and spaces, compared strictly: "he  hablado"
    // with two spaces is refused.
    const char* answer;
    // The false rows matter as much as the true ones: they catch a rule that grows too wide, such
    // as a second stem leaking from one verb to another that only looks like it.
    bool taken;
};

// Taking a span lets tables of different lengths share this check without a count to keep up to
// date. A wrong row does not stop the loop, and its message names verb, mode, tense, cell and
// answer, so one run shows each bad row.
void expect_answers(std::span<const Answer> cases) {
    for (const Answer& c : cases)
        EXPECT_EQ(takes(c.verb, c.vos, c.tense, c.cell, c.negative, c.answer), c.taken)
            << c.verb << (c.vos ? " (vos) " : " ") << c.tense << " " << c.cell << ": " << c.answer;
}

// Checks accepted_answer on verbs without a pronoun. Where the norm has two forms, both are listed
// as taken, usually near a plausible wrong one: impreso and imprimido pass, imprimiso does not.
TEST(AcceptedAnswers, TheNormsSecondFormsAndNothingElse) {
    // The empty answer in the soler rows guards a special case: a tense the verb lacks has no
    // form, and an empty answer must not count as equal to that missing form.
    const Answer cases[] = {
        // double participles, either way round
        {"imprimir", false, "participles", PAST_PARTICIPLE, false, "impreso", true},
        {"imprimir", false, "participles", PAST_PARTICIPLE, false, "imprimido", true},
        {"imprimir", false, "participles", PAST_PARTICIPLE, false, "imprimiso", false},
        // a tense the verb lacks takes nothing, not the form its pattern gives
        {"soler", false, "future", FIRST_SINGULAR, false, "soleré", false},
        {"soler", false, "future", FIRST_SINGULAR, false, "", false},
        {"soler", true, "imperative", SECOND_PLURAL, false, "solé", false},
        {"soler", false, "conditional_perfect", FIRST_SINGULAR, false, "habría solido", false},
        {"soler", false, "pluperfect", FIRST_SINGULAR, false, "había solido", true},
        // from costa, regular: encuesto was the split en + costar's
        {"encostar", false, "present", FIRST_SINGULAR, false, "encosto", true},
        {"encostar", false, "present", FIRST_SINGULAR, false, "encuesto", false},
        // as hacer, not agradecer
        {"rarefacer", false, "present", FIRST_SINGULAR, false, "rarefazco", false},
        {"rarefacer", false, "participles", PAST_PARTICIPLE, false, "rarefacido", false},
        {"freir", false, "participles", PAST_PARTICIPLE, false, "frito", true},
        {"freir", false, "participles", PAST_PARTICIPLE, false, "freído", true},
        {"proveer", false, "participles", PAST_PARTICIPLE, false, "proveído", true},
        {"escribir", false, "participles", PAST_PARTICIPLE, false, "escribido", false},
        // the 2010 monosyllables, with or without the accent; never dió, caia
        {"guiar", false, "preterite", THIRD_SINGULAR, false, "guio", true},
        {"guiar", false, "preterite", THIRD_SINGULAR, false, "guió", true},
        {"huir", false, "preterite", FIRST_SINGULAR, false, "huí", true},
        {"huir", false, "preterite", FIRST_SINGULAR, false, "hui", true},
        {"reir", false, "present_subjunctive", SECOND_PLURAL, false, "riáis", true},
        {"reir", false, "present_subjunctive", SECOND_PLURAL, false, "riais", true},
        {"dar", false, "preterite", THIRD_SINGULAR, false, "dió", false},
        {"caer", false, "imperfect", FIRST_SINGULAR, false, "caia", false},
        {"rehuir", false, "preterite", FIRST_SINGULAR, false, "rehui", false},
        {"ciar", false, "present", THIRD_SINGULAR, false, "cia", false},
        {"huir", false, "imperfect", FIRST_SINGULAR, false, "huia", false},
        {"fiar", true, "present", SECOND_PLURAL, false, "fias", true},
        {"fiar", true, "present", SECOND_PLURAL, false, "fiás", true},
        // a diacritic accent stays: dé, not de
        {"dar", false, "present_subjunctive", FIRST_SINGULAR, false, "dé", true},
        {"dar", false, "present_subjunctive", FIRST_SINGULAR, false, "de", false},
        // vos has, not habés
        {"haber", true, "present", SECOND_PLURAL, false, "has", true},
        {"haber", true, "present", SECOND_PLURAL, false, "habés", false},
        // irgo and yergo, but irgamos only
        {"erguir", false, "present", FIRST_SINGULAR, false, "yergo", true},
        {"erguir", false, "present", FIRST_SINGULAR, false, "irgo", true},
        {"erguir", false, "present_subjunctive", FIRST_PLURAL, false, "yergamos", false},
        {"erguir", false, "imperative", SECOND_SINGULAR, false, "yergue", true},
        // both stems in use; a key's compounds do not inherit a second stem
        {"estregar", false, "present", FIRST_SINGULAR, false, "estrego", true},
        {"estregar", false, "present", FIRST_SINGULAR, false, "estriego", true},
        {"cimentar", false, "present", FIRST_SINGULAR, false, "cimento", true},
        {"contestar", false, "present", FIRST_SINGULAR, false, "contiesto", false},
        {"predecir", false, "future", FIRST_SINGULAR, false, "predeciré", true},
        {"bendecir", false, "future", FIRST_SINGULAR, false, "bendiré", false},
        {"yacer", false, "present", FIRST_SINGULAR, false, "yazgo", true},
        {"yacer", false, "present", FIRST_SINGULAR, false, "yago", true},
        {"satisfacer", false, "imperative", SECOND_SINGULAR, false, "satisfaz", true},
        // second forms: taken only with a reason in the norm
        {"cimentar", false, "present", FIRST_SINGULAR, false, "cimento", true},
        {"espurriar", false, "present", FIRST_SINGULAR, false, "espurrio", true},
        {"evanescer", false, "present", FIRST_SINGULAR, false, "evanesco", true},
        {"aferrar", false, "present", FIRST_SINGULAR, false, "afierro", false},
        {"desahuciar", false, "present", FIRST_SINGULAR, false, "desahucío", false},
        {"abeldar", false, "present", FIRST_SINGULAR, false, "abeldo", false},
        {"desolar", false, "present", FIRST_SINGULAR, false, "desolo", false},
        {"jadiar", false, "present", FIRST_SINGULAR, false, "jadío", false},
        {"evanescer", false, "present", FIRST_SINGULAR, false, "evaneszo", false},
        // the -se imperfect subjunctive
        {"hablar", false, "imperfect_subjunctive", FIRST_PLURAL, false, "hablásemos", true},
        {"ser", false, "imperfect_subjunctive", THIRD_PLURAL, false, "fuesen", true},
        {"hablar", false, "conditional", FIRST_SINGULAR, false, "hablase", false},
        // vos: the tú future and preterite only (tendrés is rural, tuvistes
        // vulgar); the subjunctive and the negative imperative take both
        {"tener", true, "future", SECOND_PLURAL, false, "tendrás", true},
        {"tener", true, "future", SECOND_PLURAL, false, "tendrés", false},
        {"tener", true, "preterite", SECOND_PLURAL, false, "tuviste", true},
        {"tener", true, "preterite", SECOND_PLURAL, false, "tuvistes", false},
        {"hablar", true, "preterite", SECOND_PLURAL, false, "hablastes", false},
        {"ser", true, "preterite", SECOND_PLURAL, false, "fuistes", false},
        {"tener", true, "present_subjunctive", SECOND_PLURAL, false, "tengás", true},
        {"ir", true, "imperative", SECOND_PLURAL, false, "andá", true},
        {"ir", true, "imperative", SECOND_PLURAL, false, "í", false},
        {"tener", true, "present_subjunctive", SECOND_PLURAL, false, "tengas", true},
        {"tener", true, "imperative", SECOND_PLURAL, true, "tengas", true},
        {"tener", true, "imperative", SECOND_PLURAL, false, "ten", false},
        {"tener", true, "present", SECOND_PLURAL, false, "tienes", false},
        {"tener", false, "future", SECOND_PLURAL, false, "tendrás", false},
    };
    expect_answers(cases);
}

// Pronominal verbs take the pronoun with every accepted form, the
// imperative's attached and accented; the compound tenses take haber's
// accepted forms with every accepted participle, the -se form haber's only.
TEST(AcceptedAnswers, PronounsAndCompoundTenses) {
    // The pronoun follows the mode and not the cell alone: SECOND_PLURAL asks for os in tú mode
    // but te in vos mode, so te acostés is taken and os acostéis refused. The gerund carries its
    // pronoun (hablándose) while the participle stays bare (hablado), which is also why he
    // acostádome is refused.
    const Answer cases[] = {
        {"acostarse", false, "imperative", SECOND_SINGULAR, false, "acuéstate", true},
        {"acostarse", false, "imperative", SECOND_SINGULAR, false, "acuestate", false},
        {"acostarse", false, "imperative", SECOND_SINGULAR, false, "acuesta", false},
        {"acostarse", false, "imperative", SECOND_SINGULAR, true, "te acuestes", true},
        {"acostarse", false, "imperative", SECOND_SINGULAR, true, "acuestes", false},
        {"acostarse", false, "present", FIRST_SINGULAR, false, "acuesto", false},
        {"acostarse", true, "imperative", SECOND_PLURAL, false, "acostate", true},
        {"acostarse", true, "imperative", SECOND_PLURAL, true, "te acostés", true},
        {"acostarse", true, "imperative", SECOND_PLURAL, true, "te acuestes", true},
        {"acostarse", true, "imperative", SECOND_PLURAL, true, "os acostéis", false},
        {"fiarse", false, "preterite", FIRST_SINGULAR, false, "me fie", true},
        {"fiarse", false, "preterite", FIRST_SINGULAR, false, "me fié", true},
        {"reírse", false, "imperative", SECOND_PLURAL, true, "os riais", true},
        {"reírse", false, "imperative", SECOND_PLURAL, true, "os riáis", true},
        {"erguirse", false, "present", FIRST_SINGULAR, false, "me irgo", true},
        {"erguirse", false, "present", FIRST_SINGULAR, false, "me yergo", true},
        {"hablarse", false, "imperfect_subjunctive", FIRST_PLURAL, false, "nos hablásemos", true},
        {"hablarse", false, "participles", GERUND, false, "hablándose", true},
        {"hablarse", false, "participles", PAST_PARTICIPLE, false, "hablado", true},
        {"imprimir", false, "present_perfect", FIRST_SINGULAR, false, "he impreso", true},
        {"imprimir", false, "present_perfect", FIRST_SINGULAR, false, "he imprimido", true},
        {"imprimirse", false, "pluperfect", THIRD_PLURAL, false, "se habían impreso", true},
        {"separar", false, "pluperfect_subjunctive", FIRST_SINGULAR, false, "hubiese separado", true},
        {"separar", false, "pluperfect_subjunctive", FIRST_SINGULAR, false, "hubiera sepasedo", false},
        {"hablar", true, "present_perfect", SECOND_PLURAL, false, "has hablado", true},
        {"hablar", true, "present_perfect", SECOND_PLURAL, false, "habéis hablado", false},
        {"hablar", true, "present_perfect_subjunctive", SECOND_PLURAL, false, "hayás hablado", true},
        {"hablar", true, "present_perfect_subjunctive", SECOND_PLURAL, false, "hayas hablado", true},
        {"hablar", false, "present_perfect", FIRST_SINGULAR, false, "he  hablado", false},
        // a periphrasis: the pronoun before the auxiliary, or attached to
        // the gerund or the infinitive, never both nor between
        {"acostarse", false, "present_progressive", FIRST_SINGULAR, false, "me estoy acostando", true},
        {"acostarse", false, "present_progressive", FIRST_SINGULAR, false, "estoy acostándome", true},
        {"acostarse", false, "present_progressive", FIRST_SINGULAR, false, "estoy acostandome", false},
        {"acostarse", false, "present_progressive", FIRST_SINGULAR, false, "me estoy acostándome", false},
        {"acostarse", false, "present_progressive", FIRST_SINGULAR, false, "estoy acostando", false},
        {"acostarse", true, "present_progressive", SECOND_PLURAL, false, "estás acostándote", true},
        {"acostarse", false, "imperfect_progressive", FIRST_PLURAL, false, "estábamos acostándonos", true},
        {"acostarse", false, "going_to", FIRST_SINGULAR, false, "voy a acostarme", true},
        {"acostarse", false, "going_to", FIRST_SINGULAR, false, "me voy a acostar", true},
        {"acostarse", false, "going_to", FIRST_SINGULAR, false, "voy me a acostar", false},
        {"acostarse", false, "going_to", SECOND_PLURAL, false, "vais a acostaros", true},
        {"irse", false, "going_to", FIRST_PLURAL, false, "vamos a irnos", true},
        {"irse", false, "present_progressive", THIRD_SINGULAR, false, "está yéndose", true},
        {"acostarse", false, "present_perfect", FIRST_SINGULAR, false, "he acostádome", false},
        {"hablar", true, "going_to", SECOND_PLURAL, false, "vas a hablar", true},
        {"hablar", true, "present_progressive", SECOND_PLURAL, false, "estás hablando", true},
        {"estar", false, "present_progressive", FIRST_SINGULAR, false, "estoy estando", false},
    };
    expect_answers(cases);
}

// The pronoun attached: the stress kept on its syllable, the accent written
// where the word then asks for it.
TEST(AcceptedAnswers, AttachedPronouns) {
    // Each row joins form, less its last cut letters, to pronoun. The accent can appear or go:
    // acuesta + te is stressed on the third syllable from the end and gains one (acuéstate), while
    // compón + te is stressed on the last but one, ends in a vowel and loses it (componte).
    const struct {
        const char* form;
        // Letters dropped from the end of form before joining: 1 turns acostemos into acostemo,
        // then acostémonos, and acostad into acosta, then acostaos. With 0 the form is kept whole.
        std::size_t cut;
        // Passed on without cp, as the pronouns are plain ASCII and read the same in code page
        // 437.
        const char* pronoun;
        const char* joined;
    } cases[] = {
        {"acuesta", 0, "te", "acuéstate"},   {"acostemos", 1, "nos", "acostémonos"},
        {"acostad", 1, "os", "acostaos"},    {"vestid", 1, "os", "vestíos"},
        {"reíd", 1, "os", "reíos"},          {"huid", 1, "os", "huíos"},
        {"ríe", 0, "te", "ríete"},           {"acostá", 0, "te", "acostate"},
        {"compón", 0, "te", "componte"},     {"pon", 0, "te", "ponte"},
        {"está", 0, "te", "estate"},         {"yendo", 0, "se", "yéndose"},
        {"averigüe", 0, "se", "averígüese"}, {"quede", 0, "se", "quédese"},
        {"distraed", 1, "os", "distraeos"},  {"reí", 0, "te", "reíte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attach_pronoun(cp(c.form), c.cut, c.pronoun), cp(c.joined)) << c.form;
    // A missing form must stay empty. Were the pronoun attached anyway, a cell without a form
    // would show, and accept, a bare te.
    EXPECT_EQ(attach_pronoun("", 0, "te"), "");
}

// Checks the helpers directly, so that a failure in the tables above can be traced to a spelling
// rule or to the choice of forms.
TEST(AcceptedAnswers, SpellingHelpers) {
    // Syllables are counted by the spelling rules, not by ear: i or u beside an open vowel makes
    // one syllable (guion, riais), two open vowels make two (leer), and the u of que is silent.
    // caia counts two, so the accent of caía is not one the monosyllable rule may drop.
    const struct {
        const char* word;
        int syllables;
    } counts[] = {{"pon", 1},  {"compon", 2}, {"guion", 1},      {"hui", 1}, {"riais", 1},
                  {"caia", 2}, {"leer", 2},   {"averiguais", 4}, {"que", 1}};
    for (const auto& c : counts) EXPECT_EQ(syllable_count(cp(c.word)), c.syllables) << c.word;
    // The helper works both ways: here it puts the accent on, in the next check it takes it off.
    EXPECT_EQ(monosyllable_spelling(cp("guion")), cp("guión"));
    EXPECT_EQ(monosyllable_spelling(cp("fié")), cp("fie"));
    // vio has no accented twin among the 2010 changes, just as dió is refused for dar above.
    EXPECT_EQ(monosyllable_spelling(cp("vio")), "");
    // The accent of ríe splits the vowels into two syllables, so the word is no monosyllable and
    // has no other spelling.
    EXPECT_EQ(monosyllable_spelling(cp("ríe")), "");
    // The old accent put back, word by word; never taken off, never another accent.
    EXPECT_TRUE(old_accent_of(cp("guio"), cp("guió")));
    // One changed word is enough, and the others must match as they stand: no and os are equal,
    // fieis has become fiéis.
    EXPECT_TRUE(old_accent_of(cp("no os fieis"), cp("no os fiéis")));
    // One direction only, unlike monosyllable_spelling: the first argument is the form without the
    // accent, the second the answer that has it, so swapping them changes the result.
    EXPECT_FALSE(old_accent_of(cp("guió"), cp("guio")));
    // guío is a different form of guiar, the present, so an accent on the wrong vowel cannot pass
    // as an old spelling.
    EXPECT_FALSE(old_accent_of(cp("guio"), cp("guío")));
    // os never had a written accent to put back, and a single wrong word spoils the whole answer
    // even though fieis matches.
    EXPECT_FALSE(old_accent_of(cp("os fieis"), cp("ós fieis")));
    EXPECT_FALSE(old_accent_of(cp("hablara"), cp("hablase")));
    // Identical texts give false: at least one accent must have been put back, so a true result
    // means the old spelling and not just a right answer.
    EXPECT_FALSE(old_accent_of(cp("guio"), cp("guio")));
    // The ending is exchanged inside the word, before -mos, and the accent stays on its vowel:
    // quisiéramos gives quisiésemos.
    EXPECT_EQ(se_form(cp("quisiéramos")), cp("quisiésemos"));
    // A form that is not an imperfect subjunctive in -ra gives an empty text, not the form
    // unchanged.
    EXPECT_EQ(se_form(cp("hablo")), "");
}

}  // namespace
