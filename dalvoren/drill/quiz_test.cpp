// The form drill, the quiz-mode switch and the score summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_session.h"

namespace {

// Calls the drill's functions directly, without going through run_drill. The one Drill lives for
// the whole test, so a test that loops over several cases has to zero the counters itself. It is
// built on con, which the base class has already constructed.
struct Quiz : DrillSession {
    Drill d{con, no_progress};

    // Sets the state the tests start from: the working screen put up over all 80 by 25 cells,
    // flagged as saved, and bright white as the colour that later checks expect to find again.
    Quiz() {
        const ScreenImage& image = working_screen_template();
        con_restore_rect(con, 1, 1, 80, 25, image.data(), image.size());
        d.working_screen_saved = true;
        con_set_color(con, BRIGHT_WHITE);
    }
    // The form is written where the cursor stands, so the cursor has to be placed first. The
    // position comes out as column 9, row 8, which the tests below use as plain numbers.
    void drill_at_row_8(const std::string& form_utf8) {
        con_goto(con, layout::FORM_X, layout::person_row(FIRST_SINGULAR));
        drill_form(d, cp(form_utf8).c_str());
    }
    // Picks out the clicks by their pitch, so the 555 Hz tones of the quiz-mode switch do not
    // count.
    std::vector<ToneEvent> clicks() const {
        std::vector<ToneEvent> out;
        for (const ToneEvent& t : dev.tones)
            if (t.hertz == 2200) out.push_back(t);
        return out;
    }
};

struct Tries {
    const char* name;
    // An empty string is Enter alone, which gives the form up.
    std::vector<const char*> answers;  // UTF-8, each followed by Enter
    // Four for a right first try, one less for each wrong answer before it, and never below zero;
    // giving up earns nothing at any try.
    unsigned points;
};

class Scoring : public Quiz, public ::testing::WithParamInterface<Tries> {};

TEST_P(Scoring, PointsByTheTry) {
    for (const char* a : GetParam().answers) dev.type(cp(a)).enter();
    drill_at_row_8("hablé");
    EXPECT_EQ(d.quiz_points, GetParam().points);
    EXPECT_EQ(d.forms_tested, 1u);
    // Counts the clicks expected: GivenUpLater has "a" and then the empty answer, so two, while
    // FirstTry has none.
    std::size_t wrong = 0;  // giving up clicks too
    for (const char* a : GetParam().answers) wrong += std::string(a) != "hablé";
    EXPECT_EQ(clicks().size(), wrong);
    // An answer left in the queue would mean the drill had stopped asking too early.
    EXPECT_TRUE(dev.keys.empty());
}

// SecondTry differs from the right form only in its accent, so a missing accent costs a point: 4 -
// 1 = 3. NeverBelowZero has six wrong answers, more than the four points there are to lose, which
// would wrap an unsigned count if nothing stopped it at 0.
INSTANTIATE_TEST_SUITE_P(
    Forms, Scoring,
    ::testing::Values(Tries{"FirstTry", {"hablé"}, 4}, Tries{"SecondTry", {"hable", "hablé"}, 3},
                      Tries{"FourthTry", {"a", "b", "c", "hablé"}, 1},
                      Tries{"NeverBelowZero", {"a", "b", "c", "d", "e", "f", "hablé"}, 0},
                      Tries{"GivenUpAtOnce", {""}, 0}, Tries{"GivenUpLater", {"a", ""}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Quiz, RightAnswerStaysAsTyped) {
    dev.type(cp("hablé")).enter();
    drill_at_row_8("hablé");
    EXPECT_EQ(text_at(con, 9, 8, 6), "hablé ");
    EXPECT_EQ(fg_at(con, 9, 8), BRIGHT_WHITE);
    // Just past the form: column 9 plus five letters.
    EXPECT_EQ(con_where_x(con), 14);
    EXPECT_TRUE(dev.tones.empty());
}

TEST_F(Quiz, WrongAnswerClicksStaysASecondAndIsBlanked) {
    dev.type("hablo").enter();
    // Remembers the place of the next key in the script, so that the screen can be looked at as it
    // was when the second try began.
    const std::size_t second = dev.mark();
    // No Enter follows, so the script runs out in the middle of the second try and the drill ends
    // by throwing ProgramEnd.
    dev.type("x");
    EXPECT_THROW(drill_at_row_8("hablé"), ProgramEnd);
    ASSERT_EQ(dev.tones.size(), 1u);
    EXPECT_EQ(dev.tones[0].hertz, 2200u);
    EXPECT_EQ(dev.tones[0].length_ms, 5u);
    // The 5 ms click and then the pause of 1000 ms.
    EXPECT_EQ(dev.now_ms, 1005u);
    // Marked on the screen too, for a student without sound: light red
    // for its second.
    Console pause = view(dev.at_delay.back());
    EXPECT_EQ(text_at(pause, 9, 8, 5), "hablo");
    for (int x = 9; x < 14; ++x) EXPECT_EQ(fg_at(pause, x, 8), LIGHT_RED) << x;
    Console again = at_key(second);
    // Six columns, one more than "hablo" filled, are blank, and the cursor is back at the start of
    // the field.
    EXPECT_EQ(text_at(again, 9, 8, 6), "      ");
    EXPECT_EQ(again.screen.cursor_x, 9);
    EXPECT_EQ(again.screen.cursor_y, 8);
    // Esc or the end of the script during an answer: the form is not counted.
    EXPECT_EQ(d.forms_tested, 0u);
    EXPECT_EQ(d.quiz_points, 0u);
}

TEST_F(Quiz, GivingUpShowsTheFormInLightGreenAndSaysSo) {
    dev.enter();
    drill_at_row_8("hablé");
    EXPECT_EQ(text_at(con, 9, 8, 11), "hablé shown");
    for (int x = 9; x < 14; ++x) EXPECT_EQ(fg_at(con, x, 8), LIGHT_GREEN);
    for (int x = 15; x < 20; ++x) EXPECT_EQ(fg_at(con, x, 8), LIGHT_GREY);
    // The greens and greys are used for this form only; the next one must be written in bright
    // white again.
    EXPECT_EQ(con.attr & 0x0F, BRIGHT_WHITE);
    EXPECT_EQ(clicks().size(), 1u);
    EXPECT_EQ(dev.now_ms, 5u);  // no pause
}

// The x is put in the queue to show that no key is read: it must still be there afterwards, and
// the form is written at once.
TEST_F(Quiz, QuizModeOffWritesAndCountsNothing) {
    d.quiz_mode = false;
    dev.type("x");
    drill_at_row_8("hablé");
    EXPECT_EQ(text_at(con, 9, 8, 5), "hablé");
    EXPECT_EQ(dev.keys.size(), 1u);
    EXPECT_EQ(d.forms_tested, 0u);
    EXPECT_EQ(con_where_x(con), 14);
}

// Where the norm accepts two forms the quiz takes either as right on that
// try; what it shows stays the form it always showed.
TEST_F(Quiz, EitherAcceptedFormScoresOnItsTry) {
    // The answers mix the accepted forms on purpose: the regular and the irregular participle of
    // imprimir, "irgues" beside "yergue", and -se endings among -ra endings.
    struct {
        const char* verb;
        const Tense* tense;
        std::vector<const char*> answers;  // the tense's cells in order
    } cases[] = {
        {"imprimir", tense_of_key('9'), {"imprimiendo", "imprimido"}},
        {"imprimir", tense_of_key('9'), {"imprimiendo", "impreso"}},
        {"erguir", tense_of_key('1'), {"yergo", "irgues", "yergue", "erguimos", "erguís", "irguen"}},
        {"hablar",
         tense_of_key('6'),
         {"hablase", "hablaras", "hablara", "hablásemos", "hablarais", "hablasen"}},
    };
    for (const auto& c : cases) {
        d.quiz_points = d.forms_tested = 0;
        // With vosotros asked too, a six-person tense takes six answers, which is what the lists
        // hold.
        d.vosotros_quizzed = true;
        // The analysis has to be started and completed for each verb before show_tense, which
        // builds its forms from d.verb.
        start_analysis(d.verb, cp(c.verb), theme_vowel_of(cp(c.verb)));
        analyse_verb(d.verb, false);
        for (const char* a : c.answers) dev.type(cp(a)).enter();
        // The device keeps the tones of the earlier cases, so the count is taken before the tense
        // and compared after it.
        const std::size_t tones = dev.tones.size();
        show_tense(d, *c.tense);
        EXPECT_EQ(d.forms_tested, c.answers.size()) << c.verb;
        EXPECT_EQ(d.quiz_points, 4 * c.answers.size()) << c.verb;
        EXPECT_EQ(dev.tones.size(), tones) << c.verb << ": a click";
        EXPECT_TRUE(dev.keys.empty()) << c.verb;
    }
}

// The tense's vosotros cell is written, not asked, unless the command line
// asks for it; both halves of the imperative's.
TEST_F(Quiz, VosotrosFormsAreAskedOnlyWithAnArgument) {
    // In the imperative, tú is asked twice, "habla" and then the negative "hables", and so is
    // vosotros when it is asked. That makes five answers without vosotros and seven with it. The
    // participles have no vosotros cell, so nothing is expected in that row.
    struct {
        char key;
        bool vosotros;
        std::vector<const char*> answers;
        const char* written;  // the vosotros row from column 9, when written
    } cases[] = {
        {'1', false, {"hablo", "hablas", "habla", "hablamos", "hablan"}, "habláis"},
        {'1', true, {"hablo", "hablas", "habla", "hablamos", "habláis", "hablan"}, nullptr},
        {'8', false, {"habla", "hables", "hable", "hablemos", "hablen"}, "hablad/no habléis"},
        {'8', true, {"habla", "hables", "hable", "hablemos", "hablad", "habléis", "hablen"}, nullptr},
        {'9', false, {"hablando", "hablado"}, nullptr},
    };
    for (const auto& c : cases) {
        d.quiz_points = d.forms_tested = 0;
        d.vosotros_quizzed = c.vosotros;
        start_analysis(d.verb, "hablar", 'a');
        analyse_verb(d.verb, false);
        for (const char* a : c.answers) dev.type(cp(a)).enter();
        show_tense(d, *tense_of_key(c.key));
        EXPECT_EQ(d.forms_tested, c.answers.size()) << c.key << c.vosotros;
        EXPECT_EQ(d.quiz_points, 4 * c.answers.size()) << c.key << c.vosotros;
        EXPECT_TRUE(dev.keys.empty()) << c.key << c.vosotros;
        if (c.written) {
            // Seventeen columns hold the longest text, "hablad/no habléis"; the row is then cut to
            // the length of the text expected, so what follows a shorter form does not matter.
            const std::string row = text_at(con, 9, layout::person_row(SECOND_PLURAL), 17);
            EXPECT_EQ(row.substr(0, std::string(c.written).size()), c.written);
        }
    }
}

// The question mark switches the mode at once and does not become part of the answer: "habl" and
// "é" still join to the right form and earn the full four points.
TEST_F(Quiz, QuestionMarkDuringAnAnswerStillScoresIt) {
    dev.type("hab?l").type(cp("é")).enter();
    drill_at_row_8("hablé");
    EXPECT_FALSE(d.quiz_mode);
    EXPECT_EQ(d.quiz_points, 4u);
    EXPECT_EQ(d.forms_tested, 1u);
}

TEST_F(Quiz, ToggleTwiceReadsOnAgainInGreen) {
    con_goto(con, 20, 10);
    toggle_quiz_mode(d);
    EXPECT_EQ(text_at(con, 51, 23, 22), "<?>   Quiz Mode is Off");
    toggle_quiz_mode(d);
    EXPECT_TRUE(d.quiz_mode);
    // The space after "On" matters: it covers the last letter of the longer "Off".
    EXPECT_EQ(text_at(con, 51, 23, 22), "<?>   Quiz Mode is On ");
    EXPECT_EQ(fg_at(con, 70, 23), LIGHT_GREY);
    EXPECT_EQ(fg_at(con, 71, 23), GREEN);
    EXPECT_EQ(fg_at(con, 72, 23), GREEN);
    // Switching can happen in the middle of an answer, so the cursor and the colour must come back
    // to where they were.
    EXPECT_EQ(con_where_x(con), 20);
    EXPECT_EQ(con_where_y(con), 10);
    EXPECT_EQ(con.attr & 0x0F, BRIGHT_WHITE);
    ASSERT_EQ(dev.tones.size(), 2u);
    for (const ToneEvent& t : dev.tones) {
        EXPECT_EQ(t.hertz, 555u);
        EXPECT_EQ(t.length_ms, 7u);
    }
}

// ---- The summary ----

struct Summary {
    // The score expected is the share of four points a form, in percent and rounded down: 7 points
    // of 12 give 58, and 30 of 48 give 62.
    std::uint32_t points, forms;
    const char* score;  // row 8 from column 34, or "" for none
    const char* tested;
    bool congratulations;
};

class QuizSummary : public Quiz, public ::testing::WithParamInterface<Summary> {};

TEST_P(QuizSummary, ShowsScoreFormsAndCongratulations) {
    const Summary& s = GetParam();
    // The counters are set directly, so totals as high as 60000 forms need no typing.
    d.quiz_points = s.points;
    d.forms_tested = s.forms;
    show_quiz_summary(d);
    EXPECT_EQ(row_utf8(con, 8), std::string(*s.score ? 33 : 0, ' ') + s.score);
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + s.tested);
    EXPECT_EQ(row_utf8(con, 13), s.congratulations ? std::string(32, ' ') + "Congratulations!" : "");
    for (int y : {1, 7, 9, 11, 12, 14, 23, 25}) EXPECT_EQ(row_utf8(con, y), "") << y;
    EXPECT_EQ(attr_at(con, 33, 10), 0x07);  // the start-up colour again
    EXPECT_EQ(con_where_x(con), 1);
    EXPECT_EQ(con_where_y(con), 23);
}

// With no forms tested there is no score line at all, as there is nothing to divide by.
// Congratulations come only with 100, however few the forms.
INSTANTIATE_TEST_SUITE_P(
    Scores, QuizSummary,
    ::testing::Values(Summary{7, 3, "Quiz Score: 58", "(3 forms tested)", false},
                      Summary{16, 4, "Quiz Score: 100", "(4 forms tested)", true},
                      Summary{4, 1, "Quiz Score: 100", "(1 form tested)", true},
                      Summary{0, 1, "Quiz Score: 0", "(1 form tested)", false},
                      Summary{30, 12, "Quiz Score: 62", "(12 forms tested)", false},
                      Summary{0, 0, "", "(0 forms tested)", false},
                      // Beyond what 16-bit arithmetic can hold.
                      Summary{1311, 400, "Quiz Score: 81", "(400 forms tested)", false},
                      Summary{80000, 20000, "Quiz Score: 100", "(20000 forms tested)", true},
                      Summary{200001, 60000, "Quiz Score: 83", "(60000 forms tested)", false}));

// The console starts 40 columns wide with its own colour, and both must be back at the end. No
// verb is drilled, so the count is 0, and columns 33 to 40 have room for only the first eight
// characters of the line.
TEST_F(DrillSession, SummaryGoesBackToTheStartUpMode) {
    MemoryDevice narrow_dev;
    Console narrow(narrow_dev, MODE_C40, 0x1E);
    narrow_dev.type("n").esc();
    EXPECT_EQ(run_drill(narrow, DrillOptions{}), 0);
    EXPECT_EQ(con_width(narrow), 40);
    EXPECT_EQ(narrow.attr, 0x1E);
    EXPECT_EQ(text_at(narrow, 33, 10, 8), "(0 forms");
}

}  // namespace
