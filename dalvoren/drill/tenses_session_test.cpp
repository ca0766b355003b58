// Whole runs with a pronominal verb and the compound tenses: what the
// student sees and types, the score and the clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_session.h"

namespace {

struct Tenses : DrillSession {
    // Each answer typed (UTF-8) and Enter.
    void answer(const std::vector<const char*>& forms) {
        for (const char* f : forms) dev.type(cp(f)).enter();
    }
    std::size_t clicks() const {
        std::size_t n = 0;
        for (const ToneEvent& t : dev.tones) n += t.hertz == 2200;
        return n;
    }
    std::string row(const Console& c, int p) {
        std::string t =
            text_at(c, layout::FORM_X, layout::person_row(p), layout::FORMS_RIGHT - layout::FORM_X + 1);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
};

// A verb typed with its "se": its pronominal meaning, every form asked with
// its pronoun, the imperative's attached and accented as one word; the
// vosotros row written, not asked; every form right at the first try.
TEST_F(Tenses, PronominalVerbIsAskedWithItsPronouns) {
    dev.type("n").type("acostarse").enter();
    const std::size_t entered = dev.mark();
    dev.type("1");
    answer({"me acuesto", "te acuestas", "se acuesta", "nos acostamos", "se acuestan"});
    const std::size_t present = dev.mark();
    dev.type("8");
    answer({"acuéstate", "te acuestes", "acuéstese", "acostémonos", "acuéstense"});
    const std::size_t imperative = dev.mark();
    dev.type("9");
    answer({"acostándose", "acostado"});
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(at_key(entered), 17, 3, 28), "acostarse   'to go to bed'  ");
    EXPECT_EQ(row(at_key(present), SECOND_PLURAL), "os acostáis");
    EXPECT_EQ(row(at_key(present), THIRD_PLURAL), "se acuestan");
    EXPECT_EQ(row(at_key(imperative), SECOND_SINGULAR), "acuéstate/no te acuestes");
    EXPECT_EQ(row(at_key(imperative), SECOND_PLURAL), "acostaos/no os acostéis");
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(row_utf8(con, 8), std::string(33, ' ') + "Quiz Score: 100");
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(12 forms tested)");
}

// The pronoun is part of the answer: left out, or the accent the attached
// pronoun asks for left out, it is a wrong try; a doubled blank is typed as one.
TEST_F(Tenses, PronounAndMovedAccentArePartOfTheAnswer) {
    dev.type("n").type("irse").enter().type("8");
    answer({"ve", "vete", "te  vayas", "vayase", "váyase", "vamonos", "vámonos", "nos vayamos", "váyanse"});
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(clicks(), 3u);
    // 3 + 4 + 3 + 3 + 4 + 4 points for 6 forms
    EXPECT_EQ(row_utf8(con, 8), std::string(33, ' ') + "Quiz Score: 87");
}

// The negative half is asked after the "no" on the screen: the same "no"
// typed again is let through there, taken off the screen, and nowhere else.
TEST_F(Tenses, NoRetypedInTheNegativeHalf) {
    dev.type("n").type("irse").enter().type("8");
    answer({"no vete", "vete", "no te vayas", "váyase", "vámonos", "no nos vayamos", "váyanse"});
    const std::size_t imperative = dev.mark();
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(row(at_key(imperative), SECOND_SINGULAR), "vete/no te vayas");
    EXPECT_EQ(row(at_key(imperative), FIRST_PLURAL), "vámonos/no nos vayamos");
    // 3 + 4 + 4 + 4 + 4 + 4 points for 6 forms
    EXPECT_EQ(row_utf8(con, 8), std::string(33, ' ') + "Quiz Score: 95");
}

// A new verb starts on the simple tenses, wherever the last one left the menu.
TEST_F(Tenses, NewVerbTurnsTheMenuBackToTheSimpleTenses) {
    dev.type("n").type("imprimir").enter().type("c").type("0").type("abrir").enter();
    const std::size_t menu = dev.mark();
    dev.type("?").type("8");
    const std::size_t imperative = dev.mark();
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(at_key(menu), 49, 19, 29), "│─── <C> Compound Tenses ───│");
    EXPECT_EQ(row(at_key(imperative), SECOND_SINGULAR), "abre/no abras");
}

// Key C turns the menu to the compound tenses and back; their keys ask
// them, haber's form and the participle with a blank between; a longer
// title is cleared whole by the next.
TEST_F(Tenses, CompoundTensesFromTheMenusOtherPage) {
    dev.type("n").type("imprimir").enter().type("c");
    const std::size_t compound_menu = dev.mark();
    dev.type("8").type("1");  // 8 has no tense on this page
    answer({"he impreso", "has imprimido", "ha impreso", "hemos impreso", "han impreso"});
    const std::size_t perfect = dev.mark();
    dev.type("?").type("7");  // quiz off: the forms shown
    const std::size_t pluperfect_subjunctive = dev.mark();
    dev.type("C");
    const std::size_t progressive_menu = dev.mark();
    dev.type("C").type("1");
    const std::size_t present = dev.mark();
    dev.esc();
    EXPECT_EQ(run(), 0);
    const Console menu = at_key(compound_menu);
    EXPECT_EQ(text_at(menu, 51, 9, 19), "<1> Present Perfect");
    EXPECT_EQ(text_at(menu, 49, 19, 29), "│── <C> Progressive, Ir a ──│");
    EXPECT_EQ(text_at(at_key(progressive_menu), 51, 9, 23), "<1> Present Progressive");
    EXPECT_EQ(text_at(at_key(progressive_menu), 49, 19, 29), "│──── <C> Simple Tenses ────│");
    EXPECT_EQ(text_at(at_key(perfect), 5, 6, 27), "PRESENT PERFECT            ");
    EXPECT_EQ(row(at_key(perfect), SECOND_PLURAL), "habéis impreso");
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(row(at_key(pluperfect_subjunctive), FIRST_PLURAL), "hubiéramos impreso");
    EXPECT_EQ(text_at(at_key(pluperfect_subjunctive), 5, 6, 27), "PLUPERFECT SUBJUNCTIVE     ");
    const Console simple = at_key(present);
    EXPECT_EQ(text_at(simple, 5, 6, 27), "PRESENT INDICATIVE         ");
    EXPECT_EQ(row(simple, FIRST_SINGULAR), "imprimo");
    EXPECT_EQ(text_at(simple, 49, 19, 29), "│─── <C> Compound Tenses ───│");
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(5 forms tested)");
}

// The third page: the progressive and ir a, the pronoun before the
// auxiliary or attached to the gerund or the infinitive, both taken at the
// first try; estar has no progressive of its own: lines, never asked.
TEST_F(Tenses, ProgressiveAndIrAOnTheThirdPage) {
    dev.type("n").type("acostarse").enter().type("c").type("c").type("1");
    answer({"me estoy acostando", "estás acostándote", "se está acostando", "estamos acostándonos",
            "se están acostando"});
    const std::size_t present = dev.mark();
    dev.type("3");
    answer(
        {"voy a acostarme", "te vas a acostar", "va a acostarse", "nos vamos a acostar", "van a acostarse"});
    const std::size_t going_to = dev.mark();
    dev.type("0").type("estar").enter().type("c").type("c").type("2");
    const std::size_t estar = dev.mark();
    dev.type("3");
    answer({"voy a estar", "vas a estar", "va a estar", "vamos a estar", "van a estar"});
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(at_key(present), 5, 6, 27), "PRESENT PROGRESSIVE        ");
    EXPECT_EQ(row(at_key(present), FIRST_SINGULAR), "me estoy acostando");
    EXPECT_EQ(row(at_key(present), SECOND_PLURAL), "os estáis acostando");
    EXPECT_EQ(text_at(at_key(going_to), 5, 6, 27), "IR A + INFINITIVE          ");
    EXPECT_EQ(row(at_key(going_to), SECOND_PLURAL), "os vais a acostar");
    for (int p = FIRST_SINGULAR; p <= THIRD_PLURAL; ++p) EXPECT_EQ(row(at_key(estar), p), "────") << p;
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(row_utf8(con, 8), std::string(33, ' ') + "Quiz Score: 100");
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(15 forms tested)");
}

// A tense the verb lacks (soler's future, conditional and imperative, and
// the compounds on them) is a line in each row, never asked: the keys after
// it go to the menu, and only the tenses soler has are scored.
TEST_F(Tenses, TensesTheVerbLacksAreLinesNeverAsked) {
    dev.type("n").type("soler").enter().type("2");
    const std::size_t future = dev.mark();
    dev.type("8");
    const std::size_t imperative = dev.mark();
    dev.type("c").type("5");
    const std::size_t conditional_perfect = dev.mark();
    dev.type("1");
    answer({"he solido", "has solido", "ha solido", "hemos solido", "has solido", "han solido"});
    dev.esc();
    EXPECT_EQ(run({"vos"}), 0);
    for (int p = FIRST_SINGULAR; p <= THIRD_PLURAL; ++p) {
        EXPECT_EQ(row(at_key(future), p), "────") << p;
        EXPECT_EQ(row(at_key(imperative), p), "────") << p;
        EXPECT_EQ(row(at_key(conditional_perfect), p), "────") << p;
    }
    EXPECT_EQ(text_at(at_key(future), 5, 6, 27), "FUTURE INDICATIVE          ");
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(6 forms tested)");
}

// vos mode: the compound's fifth row asked with vos's haber (has) and the
// pronoun te; the -se auxiliary and the second participle taken.
TEST_F(Tenses, VosAndSecondFormsInTheCompoundTenses) {
    dev.type("n").type("acostarse").enter().type("c").type("1");
    answer({"me he acostado", "te has acostado", "se ha acostado", "nos hemos acostado", "te has acostado",
            "se han acostado"});
    dev.type("7");
    answer({"me hubiese acostado", "te hubieras acostado", "se hubiese acostado", "nos hubiésemos acostado",
            "te hubieses acostado", "se hubieran acostado"});
    dev.esc();
    EXPECT_EQ(run({"vos"}), 0);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(12 forms tested)");
    EXPECT_EQ(row_utf8(con, 8), std::string(33, ' ') + "Quiz Score: 100");
}

// An imperative cell too long for its row (a long pronominal verb) writes
// its negative in the blank row under it, inside the box, and both halves
// are asked there.
TEST_F(Tenses, ALongImperativeRowWrapsInsideTheBox) {
    dev.type("n").type("aerotransportarse").enter().type("8");
    answer({"aerotranspórtate", "te aerotransportes"});
    const std::size_t second = dev.mark();
    dev.esc();
    EXPECT_EQ(run(), 0);
    const Console c = at_key(second);
    EXPECT_EQ(row(c, SECOND_SINGULAR), "aerotranspórtate");
    std::string under = text_at(c, layout::FORM_X, layout::person_row(SECOND_SINGULAR) + 1, 36);
    while (!under.empty() && under.back() == ' ') under.pop_back();
    EXPECT_EQ(under, "/no te aerotransportes");
    for (int y = 6; y <= 18; ++y) EXPECT_EQ(text_at(c, 45, y, 1), "│") << y;  // the box's side
    EXPECT_EQ(clicks(), 0u);
}

// An answer with the accent the 2010 rules dropped (guié, os fiéis) scores
// as the shown form and is then shown as they write it, its changed letters
// in their colours; the norm's other forms (hablase, yergo, vos's tú form)
// stay as typed.
struct Spelled {
    const char* name;
    std::vector<std::string> args;
    const char* verb;
    const char* key;
    std::vector<const char*> answers;  // every one right at the first try
    int person;
    const char* row;  // the person's row once answered
};

class AnswerShown : public Tenses, public ::testing::WithParamInterface<Spelled> {};

TEST_P(AnswerShown, AsTheDrillWritesItOrAsTyped) {
    const Spelled& s = GetParam();
    dev.type("n").type(cp(s.verb)).enter().type(s.key);
    answer(s.answers);
    const std::size_t answered = dev.mark();
    dev.esc();
    EXPECT_EQ(run(s.args), 0);
    const Console c = at_key(answered);
    EXPECT_EQ(row(c, s.person), s.row);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(row_utf8(con, 8), std::string(33, ' ') + "Quiz Score: 100");
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(" + std::to_string(s.answers.size()) +
                                     (s.answers.size() == 1 ? " form tested)" : " forms tested)"));
    if (std::string(s.verb) == "reír") {  // the stem's i, as the shown form colours it
        EXPECT_EQ(fg_at(c, layout::FORM_X, layout::person_row(s.person)), BRIGHT_WHITE);
        EXPECT_EQ(fg_at(c, layout::FORM_X + 1, layout::person_row(s.person)), LIGHT_CYAN);
        EXPECT_EQ(fg_at(c, layout::FORM_X + 2, layout::person_row(s.person)), BRIGHT_WHITE);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerShown,
    ::testing::Values(
        Spelled{"Guie", {}, "guiar", "4", {"guié"}, FIRST_SINGULAR, "guie"},
        Spelled{"Guio", {}, "guiar", "4", {"guie", "guiaste", "guió"}, THIRD_SINGULAR, "guio"},
        Spelled{"Hui", {}, "huir", "4", {"huí"}, FIRST_SINGULAR, "hui"},
        Spelled{"RiaisColoured",
                {"vosotros"},
                "reír",
                "5",
                {"ría", "rías", "ría", "riamos", "riáis"},
                SECOND_PLURAL,
                "riais"},
        Spelled{"MeFio", {}, "fiarse", "4", {"me fie", "te fiaste", "se fió"}, THIRD_SINGULAR, "se fio"},
        Spelled{"NoOsFieisNoRetyped",
                {"vosotros"},
                "fiarse",
                "8",
                {"fíate", "te fíes", "fíese", "fiémonos", "fiaos", "no os fiéis"},
                SECOND_PLURAL,
                "fiaos/no os fieis"},
        Spelled{"Hablase", {}, "hablar", "6", {"hablase"}, FIRST_SINGULAR, "hablase"},
        Spelled{"Yergo", {}, "erguir", "1", {"yergo"}, FIRST_SINGULAR, "yergo"},
        Spelled{"VosTuForm",
                {"vos"},
                "tener",
                "5",
                {"tenga", "tengas", "tenga", "tengamos", "tengas"},
                SECOND_PLURAL,
                "tengas"}),
    [](const auto& p) { return std::string(p.param.name); });
}  // namespace
