// Whole runs of the drill: start-up, menu, tense screens, the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drill_steps.h"
#include "entry.h"
#include "layout.h"
#include "origins.h"
#include "pronominal.h"
#include "test_session.h"
#include "word_list.h"

namespace {

// Compares the raw bytes of the whole cell array. The cursor is not part of it, so a test that
// cares where the cursor stands must check cursor_x and cursor_y itself. The sizeof covers the
// array only as long as cells is an array member; were it a pointer, a few bytes would be compared
// and nearly everything would match.
bool same_cells(const Console& a, const Console& b) {
    return std::memcmp(a.screen.cells, b.screen.cells, sizeof a.screen.cells) == 0;
}

// The forms in the six person rows, up to the box's side, trailing blanks cut.
std::vector<std::string> person_rows(const Console& c) {
    std::vector<std::string> rows;
    for (int p = FIRST_SINGULAR; p <= THIRD_PLURAL; ++p) {
        std::string t =
            text_at(c, layout::FORM_X, layout::person_row(p), layout::FORMS_RIGHT - layout::FORM_X + 1);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        rows.push_back(t);
    }
    return rows;
}

using Rows = std::vector<std::string>;

TEST_F(DrillSession, StartsWithTheIntroThenAsksForTheFirstVerb) {
    dev.seed = 777;
    const std::size_t first = dev.mark();
    // The script holds this one key, so the run stops when the drill waits for the verb. That is
    // why the status is STATUS_SCRIPT_ENDED and the last screen is the one asking for the
    // infinitive.
    dev.type("n");
    EXPECT_EQ(run(), STATUS_SCRIPT_ENDED);
    Console intro = at_key(first);
    EXPECT_EQ(text_at(intro, 25, 23, 33), ">>> DO YOU WANT INSTRUCTIONS? <<<");
    EXPECT_EQ(dev.now_ms, 1u);  // the start-up pause
    // Still equal to the seed at the end of the run, so the state was taken from the device and
    // nothing up to the first verb has advanced it.
    EXPECT_EQ(con.rand_state, 777u);
    Console asking = last();
    EXPECT_EQ(text_at(asking, 53, 4, 23), "◄ │  ENTER INFINITIVE  ");
    EXPECT_EQ(fg_at(asking, 53, 4), BRIGHT_WHITE);
    EXPECT_EQ(fg_at(asking, 60, 4), BRIGHT_WHITE);
    EXPECT_EQ(asking.screen.cursor_x, 17);
    EXPECT_EQ(asking.screen.cursor_y, 3);
    EXPECT_EQ(text_at(asking, 5, 16, 3), "2pl");
    // Every end writes the summary.
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(0 forms tested)");
}

// One command line and what it must lead to. The last three fields describe the screen at the
// moment the drill waits for a key after four right answers.
struct Arguments {
    // Becomes the suffix of the test's name, where googletest accepts only ASCII letters, digits
    // and underscores and wants each name once.
    const char* name;
    std::vector<std::string> args;
    const char* intro_key;
    const char* label;
    int label_fg;
    // True if the drill waits for the student to type the fifth form, false if it writes that form
    // itself and goes on to the sixth.
    bool habláis_asked;
};

class CommandLine : public DrillSession, public ::testing::WithParamInterface<Arguments> {};

TEST_P(CommandLine, DecidesTheVosotrosQuizAndTheVosRow) {
    const Arguments& a = GetParam();
    dev.type(a.intro_key);
    // Answering y puts the instructions on the screen, and one more key is needed to leave them.
    // Without it the h of hablar would be used up there.
    if (*a.intro_key == 'y') dev.type(" ");
    dev.type("hablar").enter().type("1");
    dev.type("hablo").enter().type("hablas").enter().type("habla").enter().type("hablamos").enter();
    // Marked after four right answers, so the snapshot shows where the next key is awaited: row 16
    // if the fifth form is asked, row 18 if it was passed over.
    const std::size_t fifth = dev.mark();
    EXPECT_EQ(run(a.args), STATUS_SCRIPT_ENDED);
    Console at_fifth = at_key(fifth);
    EXPECT_EQ(text_at(at_fifth, 5, 16, 3), a.label);
    EXPECT_EQ(fg_at(at_fifth, 5, 16), a.label_fg);
    if (a.habláis_asked) {
        EXPECT_EQ(at_fifth.screen.cursor_y, 16);  // waiting in the fifth row
        EXPECT_EQ(text_at(at_fifth, 9, 16, 7), "       ");
    } else {
        EXPECT_EQ(at_fifth.screen.cursor_y, 18);  // the fifth was written, the sixth is asked
        EXPECT_EQ(text_at(at_fifth, 9, 16, 7), "habláis");
    }
}

// In these cases an argument of any spelling makes the drill ask the fifth form, but the row is
// labelled vos only if the first argument is vos in small letters: VOS, or vos after x, leaves
// 2pl. The intro key decides the colour of the vos label, light grey after n and bright white
// after y.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(Arguments{"None", {}, "n", "2pl", YELLOW, false},
                      Arguments{"X", {"x"}, "n", "2pl", YELLOW, true},
                      Arguments{"CapitalVos", {"VOS"}, "n", "2pl", YELLOW, true},
                      Arguments{"VosAfterAnother", {"x", "vos"}, "n", "2pl", YELLOW, true},
                      Arguments{"VosWithN", {"vos"}, "n", "vos", LIGHT_GREY, true},
                      Arguments{"VosWithInstructions", {"vos"}, "y", "vos", BRIGHT_WHITE, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrillSession, VosModeShowsVosForms) {
    to_verb("hablar");
    dev.type("?").type("1").type("8");
    run({"vos"});
    Console shown = last();
    EXPECT_EQ(text_at(shown, 5, 16, 3), "vos");
    EXPECT_EQ(person_rows(shown)[4], "hablá/no hablés");
    // The last snapshot is the wait at which the script ran out, after 8 had been obeyed. The one
    // before it is the wait that received the 8, so it still shows the present tense chosen with
    // 1.
    EXPECT_EQ(person_rows(at_key(dev.at_key.size() - 2))[4], "hablás");
}

TEST_F(DrillSession, PreteriteOfTenerShownWithQuizModeOff) {
    to_verb("tener");
    dev.type("?").type("4");
    run();
    Console shown = last();
    EXPECT_EQ(person_rows(shown), (Rows{"tuve", "tuviste", "tuvo", "tuvimos", "tuvisteis", "tuvieron"}));
    EXPECT_EQ(text_at(shown, 5, 6, 21), "PRETERITE INDICATIVE ");
    EXPECT_EQ(fg_at(shown, 5, 6), YELLOW);
    EXPECT_EQ(fg_at(shown, 9, 8), YELLOW);  // tuv, wholly irregular
    EXPECT_EQ(fg_at(shown, 12, 8), BRIGHT_WHITE);
    EXPECT_EQ(text_at(shown, 53, 4, 23), "▼ │  SELECT FROM BELOW ");
    EXPECT_EQ(text_at(shown, 17, 3, 20), "tener       'to have");
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(0 forms tested)");
    EXPECT_EQ(row_utf8(con, 8), "");
}

TEST_F(DrillSession, PreteriteOfTenerInQuizMode) {
    to_verb("tener");
    const std::size_t tense = dev.mark();
    dev.type("4");
    const std::size_t first = dev.mark();
    dev.type("tuve").enter();
    dev.type("tuvo").enter();
    const std::size_t again = dev.mark();
    dev.type("tuviste").enter().esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(at_key(tense), 57, 4, 19), " SELECT FROM BELOW ");
    Console asking = at_key(first);
    EXPECT_EQ(text_at(asking, 53, 4, 23), "◄ │ ENTER CORRECT FORMS");
    // The colours' legend in view while the form is asked.
    EXPECT_EQ(text_at(asking, 7, layout::LEGEND_ROW, 34), "stem change · spelling · irregular");
    EXPECT_EQ(fg_at(asking, 7, layout::LEGEND_ROW), layout::STEM_CHANGE_COLOUR);
    EXPECT_EQ(fg_at(asking, 21, layout::LEGEND_ROW), layout::SPELLING_CHANGE_COLOUR);
    EXPECT_EQ(fg_at(asking, 32, layout::LEGEND_ROW), layout::IRREGULAR_COLOUR);
    EXPECT_EQ(asking.screen.cursor_x, 9);
    EXPECT_EQ(asking.screen.cursor_y, 8);
    Console retry = at_key(again);
    EXPECT_EQ(retry.screen.cursor_x, 9);
    EXPECT_EQ(retry.screen.cursor_y, 10);
    EXPECT_EQ(text_at(retry, 9, 8, 4), "tuve");
    ASSERT_EQ(dev.tones.size(), 1u);
    EXPECT_EQ(dev.tones[0].hertz, 2200u);
    // 4 + 3 points over two forms; Esc at the third does not count it.
    EXPECT_EQ(row_utf8(con, 8), std::string(33, ' ') + "Quiz Score: 87");
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(2 forms tested)");
    EXPECT_EQ(row_utf8(con, 13), "");
}

// A form's changed letters in one colour per kind once it is on the
// screen: shown, answered right or given up (the rest light green), never
// while it is asked.
TEST_F(DrillSession, ChangedLettersColouredOnceTheFormIsOnTheScreen) {
    to_verb("caber");
    dev.type("1");
    const std::size_t asking = dev.mark();
    dev.type("que");
    const std::size_t typing = dev.mark();
    dev.enter().enter();  // que is wrong; Enter alone gives quepo up
    const std::size_t second = dev.mark();
    dev.type("cabes").enter();
    const std::size_t third = dev.mark();
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(at_key(asking), 9, 8, 5), "     ");
    for (int x = 9; x < 12; ++x) EXPECT_EQ(fg_at(at_key(typing), x, 8), BRIGHT_WHITE) << x;
    const Console given_up = at_key(second);
    EXPECT_EQ(text_at(given_up, 9, 8, 5), "quepo");
    for (int x = 9; x < 13; ++x) EXPECT_EQ(fg_at(given_up, x, 8), YELLOW) << x;
    EXPECT_EQ(fg_at(given_up, 13, 8), LIGHT_GREEN);
    const Console answered = at_key(third);
    EXPECT_EQ(text_at(answered, 9, 10, 5), "cabes");
    for (int x = 9; x < 14; ++x) EXPECT_EQ(fg_at(answered, x, 10), BRIGHT_WHITE) << x;
}

// The 1sg form shown by ?, its changed letters in the colour of the kind of
// change and the rest bright white.
struct ShownChange {
    const char* name;
    const char* verb;
    const char* tense_key;
    const char* form;
    // Both ends are included, and the form starts at column 9. In busqué the letters qu stand in
    // columns 12 and 13; in acierto the ie stands in 11 and 12.
    int first_changed, last_changed;  // columns
    int colour;
};

class ChangeColour : public DrillSession, public ::testing::WithParamInterface<ShownChange> {};

TEST_P(ChangeColour, InShowMode) {
    const ShownChange& c = GetParam();
    to_verb(c.verb);
    dev.type("?").type(c.tense_key);
    run();
    const Console shown = last();
    int letters = 0;
    for (const char* p = c.form; *p; ++p) letters += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    EXPECT_EQ(text_at(shown, 9, 8, letters), c.form);
    for (int x = 9; x < 9 + letters; ++x)
        EXPECT_EQ(fg_at(shown, x, 8), x >= c.first_changed && x <= c.last_changed ? c.colour : BRIGHT_WHITE)
            << x;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeColour,
    ::testing::Values(ShownChange{"Spelling", "buscar", "4", "busqué", 12, 13, LIGHT_MAGENTA},
                      ShownChange{"Stem", "acertar", "1", "acierto", 11, 12, LIGHT_CYAN}),
    [](const auto& p) { return std::string(p.param.name); });

// W writes the verb's explanation over the status box, a part each press,
// "1/3" while there are more, until the next key gives the box back.
TEST_F(DrillSession, WhyKeyExplainsTheVerbInTheStatusBox) {
    to_verb("caber");
    dev.type("?").type("1");
    const std::size_t first = dev.mark();
    dev.type("w");
    const std::size_t second = dev.mark();
    dev.type("W");
    const std::size_t after = dev.mark();
    dev.type("2").esc();
    EXPECT_EQ(run(), 0);
    const Console why = at_key(second);
    EXPECT_EQ(text_at(why, 51, 3, 25), "caber: irregular      1/3");
    EXPECT_EQ(fg_at(why, 73, 3), LIGHT_GREY);
    EXPECT_EQ(text_at(why, 51, 4, 25), "present 1sg and          ");
    EXPECT_EQ(text_at(why, 51, 5, 25), "subjunctive stem quep-   ");
    EXPECT_EQ(text_at(at_key(after), 51, 3, 25), "caber: irregular      2/3");
    EXPECT_EQ(text_at(at_key(after), 51, 4, 25), "preterite stem cup-      ");
    const Console back = last();
    EXPECT_EQ(text_at(back, 51, 3, 5), text_at(at_key(first), 51, 3, 5));
    EXPECT_EQ(text_at(back, 51, 5, 5), text_at(at_key(first), 51, 5, 5));
    EXPECT_EQ(text_at(back, 53, 4, 23), "▼ │  SELECT FROM BELOW ");
}

TEST_F(DrillSession, WhyOfAPrefixedAndARegularVerb) {
    to_verb("rehacer");
    dev.type("w");
    const std::size_t prefixed = dev.mark();
    dev.type("0").type("hablar").enter();
    dev.type("w");
    const std::size_t regular = dev.mark();
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(at_key(prefixed), 51, 3, 25), "rehacer: re- + hacer  1/6");
    EXPECT_EQ(text_at(at_key(regular), 51, 3, 25), "hablar: regular          ");
}

// A prefix and its verb too long for the row beside the counter go on
// whole on the next row: "deshacer:", then "des- + hacer".
TEST_F(DrillSession, WhyKeepsAPrefixAndItsVerbTogether) {
    to_verb("deshacer");
    dev.type("w");
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(last(), 51, 3, 25), "deshacer:             1/6");
    EXPECT_EQ(text_at(last(), 51, 4, 25), "des- + hacer             ");
}

// W first explains what the tense on the screen shows, then the rest in
// their order; a new tense starts over from its own part.
TEST_F(DrillSession, WhyStartsFromTheTenseOnTheScreen) {
    to_verb("tener");
    dev.type("?").type("4").type("w");
    const std::size_t preterite = dev.mark();
    dev.type("w");
    const std::size_t next = dev.mark();
    dev.type("2").type("w");
    const std::size_t future = dev.mark();
    dev.type("9").type("w");
    const std::size_t participles = dev.mark();
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(at_key(preterite), 51, 3, 25), "tener: irregular      1/5");
    EXPECT_EQ(text_at(at_key(preterite), 51, 4, 25), "preterite stem tuv-      ");
    EXPECT_EQ(text_at(at_key(next), 51, 3, 25), "tener: like entender, 2/5");
    EXPECT_EQ(text_at(at_key(next), 51, 4, 25), "e→ie when stressed       ");
    EXPECT_EQ(text_at(at_key(future), 51, 3, 25), "tener: irregular stem 1/5");
    EXPECT_EQ(text_at(at_key(future), 51, 4, 25), "tendr- in the future and ");
    // Nothing of tener's is seen in its participles: the parts in order.
    EXPECT_EQ(text_at(at_key(participles), 51, 3, 25), "tener: like entender, 1/5");
}

// A periphrasis shows the verb's gerund or participle: W starts from it
// (dormir: estoy durmiendo, he dormido), and from the first part after ir a
// (voy a dormir shows the infinitive alone).
TEST_F(DrillSession, WhyInAPeriphrasisStartsFromItsMainForm) {
    to_verb("dormir");
    dev.type("?").type("c").type("c").type("1").type("w");
    const std::size_t progressive = dev.mark();
    dev.type("3").type("w");
    const std::size_t going_to = dev.mark();
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(at_key(progressive), 51, 3, 25), "o→u in the gerund,    1/3");
    EXPECT_EQ(text_at(at_key(going_to), 51, 3, 25), "dormir: o→ue when     1/3");
}

// Over the whole word list, plain and pronominal: every part of every
// why fits one page of the box.
TEST(WhyPages, EveryPartOfTheWordListFitsTheBox) {
    const std::vector<std::string> words = read_word_list();
    ASSERT_FALSE(words.empty()) << word_list_path();
    std::size_t checked = 0;
    for (const std::string& word : words) {
        for (const std::string& verb : {word, word + "se"}) {
            std::string cp;
            ASSERT_TRUE(utf8_to_cp437(verb, cp)) << verb;
            EntryWord entry;
            entry.assign(cp);
            char theme = 0;
            const bool pronominal = is_pronominal_entry(entry);
            if (!complete_infinitive(entry, &theme)) {
                EXPECT_NE(verb, word) << "not taken";  // a pronominal one too long may not be
                continue;
            }
            VerbAnalysis v;
            start_analysis(v, entry, theme);
            analyse_verb(v, false);
            EntryWord shown = entry;
            if (pronominal) shown += "se";
            WhyText why;
            WhyShows shows;
            explain_verb(v, shown, why, &shows);
            ++checked;
            WhyPages pages;
            why_pages(v, shown, nullptr, pages);
            EXPECT_EQ(pages.count, static_cast<std::size_t>(std::max(shows.count, 1)))
                << verb << ": " << cp437_to_utf8(why.view());
            for (std::size_t k = 0; k < pages.count; ++k) {
                const WhyPage& page = pages.page[k];
                ASSERT_LE(page.count, layout::WHY_ROWS) << verb;
                for (std::size_t r = 0; r < page.count; ++r) {
                    const std::string_view row = page.rows[r].view();
                    ASSERT_LE(row.size(), layout::WHY_WIDTH - (r == 0 && pages.count > 1 ? 4 : 0))
                        << verb << ": " << row;
                    // A prefix stays with its verb (des- + hacer) across the rows.
                    EXPECT_FALSE(row.ends_with(" +") || row.starts_with("+ ")) << verb << ": " << row;
                }
            }
        }
    }
    EXPECT_GE(checked, words.size());
}

TEST_F(DrillSession, PerfectRunEndsWithCongratulations) {
    to_verb("tener");
    dev.type("4");
    // Four answers are enough: without arguments the drill writes tuvisteis itself, so Esc arrives
    // while the sixth form is asked. Neither of those two counts, which leaves 4 forms tested.
    for (const char* f : {"tuve", "tuviste", "tuvo", "tuvimos"}) dev.type(f).enter();
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(row_utf8(con, 8), std::string(33, ' ') + "Quiz Score: 100");
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(4 forms tested)");
    EXPECT_EQ(row_utf8(con, 13), std::string(32, ' ') + "Congratulations!");
}

TEST_F(DrillSession, InterruptWhileAnsweringStillWritesTheScore) {
    to_verb("tener");
    dev.type("4").type("tuve").enter().type("tuv");
    // Makes the device report an interrupt, not the end of the script, once the keys run out, here
    // in the middle of a word. The half-typed tuv is not counted, so the score rests on tuve alone
    // and the summary says form, not forms.
    dev.end_status = STATUS_INTERRUPT;
    EXPECT_EQ(run(), STATUS_INTERRUPT);
    EXPECT_EQ(row_utf8(con, 8), std::string(33, ' ') + "Quiz Score: 100");
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(1 form tested)");
}

TEST_F(DrillSession, ImperativeAsksAffirmativeBeforeNegative) {
    to_verb("hablar");
    dev.type("8");
    dev.type("habla").enter();
    const std::size_t negative = dev.mark();
    dev.type("hables").enter().type("hable").enter().type("hablemos").enter();
    const std::size_t third_plural = dev.mark();
    dev.type("hablen").enter();
    run();
    Console neg = at_key(negative);
    EXPECT_EQ(text_at(neg, 9, 10, 9), "habla/no ");
    EXPECT_EQ(neg.screen.cursor_x, 18);
    EXPECT_EQ(neg.screen.cursor_y, 10);
    // Without arguments the 2pl row is written, affirmative and negative.
    Console sixth = at_key(third_plural);
    EXPECT_EQ(sixth.screen.cursor_y, 18);
    EXPECT_EQ(person_rows(last()),
              (Rows{"────", "habla/no hables", "hable", "hablemos", "hablad/no habléis", "hablen"}));
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(5 forms tested)");
}

// A form given up says so in its row; the imperative's "no" and the
// negative follow the word, and a participle answered on a later press
// loses it.
TEST_F(DrillSession, GivenUpFormSaysShownInItsRow) {
    to_verb("tener");
    dev.type("8").enter();  // ten given up
    const std::size_t negative = dev.mark();
    dev.type("tengas").enter().esc();
    EXPECT_EQ(run(), 0);
    const Console neg = at_key(negative);
    EXPECT_EQ(text_at(neg, 9, 10, 14), "ten shown /no ");
    EXPECT_EQ(fg_at(neg, 9, 10), YELLOW);       // ten's letters, wholly irregular
    EXPECT_EQ(fg_at(neg, 13, 10), LIGHT_GREY);  // the word
    EXPECT_EQ(neg.screen.cursor_x, 23);
    EXPECT_EQ(text_at(last(), 9, 10, 20), "ten shown /no tengas");
}

TEST_F(DrillSession, ParticipleAnsweredLaterLosesTheWord) {
    to_verb("hablar");
    dev.type("9").enter();  // hablando given up
    const std::size_t given_up = dev.mark();
    dev.type("hablado").enter().type("9").type("hablando").enter().esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(at_key(given_up), 16, 21, 15), "hablando shown ");
    EXPECT_EQ(text_at(last(), 15, 21, 16), " hablando       ");
}

TEST_F(DrillSession, ParticiplesKeepTheTenseOnScreen) {
    to_verb("hablar");
    // Key 9 writes to its own rows, 21 and 23, and must leave the tense title and the person rows
    // as key 7 set them.
    dev.type("?").type("7").type("9");
    run();
    Console shown = last();
    EXPECT_EQ(text_at(shown, 5, 6, 21), "CONDITIONAL          ");
    EXPECT_EQ(person_rows(shown)[0], "hablaría");
    EXPECT_EQ(text_at(shown, 15, 21, 10), " hablando ");
    EXPECT_EQ(text_at(shown, 15, 23, 9), " hablado ");
}

TEST_F(DrillSession, TenseKeysClearThePersonRows) {
    to_verb("hablar");
    dev.type("?").type("8");
    const std::size_t after_imperative = dev.mark();
    dev.type("2");
    run();
    EXPECT_EQ(person_rows(at_key(after_imperative))[1], "habla/no hables");
    Console shown = last();
    EXPECT_EQ(person_rows(shown),
              (Rows{"hablaré", "hablarás", "hablará", "hablaremos", "hablaréis", "hablarán"}));
    EXPECT_EQ(text_at(shown, 5, 6, 21), "FUTURE INDICATIVE    ");
    // The frames and labels beside the rows stay.
    EXPECT_EQ(text_at(shown, 3, 10, 6), "│ 2sg ");
    EXPECT_EQ(text_at(shown, 45, 10, 1), "│");
}

TEST_F(DrillSession, KeyZeroClearsTheVerbAndAsksAgain) {
    to_verb("tener");
    dev.type("?").type("4").type("9").type("0");
    run();
    Console asking = last();
    EXPECT_EQ(text_at(asking, 5, 6, 21), std::string(21, ' '));
    // 28 columns from 17 reach column 44, the last one inside the box; column 45 is its frame,
    // checked below.
    EXPECT_EQ(text_at(asking, 17, 3, 28), std::string(28, ' '));
    EXPECT_EQ(text_at(asking, 15, 21, 30), std::string(30, ' '));
    EXPECT_EQ(text_at(asking, 15, 23, 30), std::string(30, ' '));
    EXPECT_EQ(person_rows(asking), (Rows{"", "", "", "", "", ""}));
    EXPECT_EQ(text_at(asking, 53, 4, 23), "◄ │  ENTER INFINITIVE  ");
    EXPECT_EQ(asking.screen.cursor_x, 17);
    // The box's frame is untouched.
    EXPECT_EQ(text_at(asking, 45, 3, 1), "║");
    EXPECT_EQ(text_at(asking, 45, 21, 1), "│");
}

// A rejected entry that filled the field leaves none of its letters for
// the next one, nor where a verb without a meaning has none.
TEST_F(DrillSession, RejectedLongEntryLeavesNothingInTheBox) {
    to_verb("abrir");
    // No Enter follows: the seventeenth letter fills the field and ends the entry by itself. The
    // next wait must therefore find the field empty again.
    dev.type("0").type(std::string(17, 'q'));
    const std::size_t asking = dev.mark();
    dev.type("zar").enter();
    const std::size_t shown = dev.mark();
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(text_at(at_key(asking), 17, 3, 28), std::string(28, ' '));
    // zar has no meaning to show, so the 25 columns after its three letters must be blank.
    EXPECT_EQ(text_at(at_key(shown), 17, 3, 28), "zar" + std::string(25, ' '));
}

TEST_F(DrillSession, F1FromTheMenuRestoresScreenAndCursor) {
    to_verb("hablar");
    dev.type("?").type("1");
    const std::size_t f1 = dev.mark();
    // The y asks for the instructions, and an extended key, here F1 again, leaves them. Such a key
    // has to count as one press, or part of it would reach the menu.
    dev.ext(SCAN_F1).type("y").key(KEY_EXTENDED | SCAN_F1);
    const std::size_t back = dev.mark();
    dev.type("x");
    run({"vos"});
    Console before = at_key(f1);
    Console after = at_key(back);
    EXPECT_EQ(text_at(before, 5, 16, 3), "vos");
    EXPECT_TRUE(same_cells(before, after)) << screen_utf8(after);
    // Checked apart from the cells, since same_cells does not look at the cursor.
    EXPECT_EQ(after.screen.cursor_x, 56);
    EXPECT_EQ(after.screen.cursor_y, 4);
}

TEST_F(DrillSession, UnknownKeysAreIgnoredInTheMenu) {
    to_verb("hablar");
    const std::size_t menu = dev.mark();
    // A letter without a meaning in the menu, Enter, a blank and two extended keys. None may
    // change a cell or sound a tone.
    dev.type("x").key(13).key(' ').ext(SCAN_F2).ext(SCAN_RIGHT);
    const std::size_t end = dev.mark();
    run();
    EXPECT_TRUE(same_cells(at_key(menu), at_key(end)));
    EXPECT_TRUE(dev.tones.empty());
}

TEST_F(DrillSession, EscInTheMenuEndsWithStatusZero) {
    to_verb("hablar");
    dev.esc().type("1");
    EXPECT_EQ(run(), 0);
    // The 1 queued after Esc is still unread, so the drill asks for no further key once it is told
    // to end.
    EXPECT_EQ(dev.keys.size(), 1u);
    EXPECT_EQ(row_utf8(con, 10), std::string(32, ' ') + "(0 forms tested)");
}

TEST_F(DrillSession, SessionsStartAfresh) {
    to_verb("tener");
    dev.type("4").type("tuve").enter().esc();
    EXPECT_EQ(run(), 0);
    // A second device and console in the same process. A count kept in a static variable would
    // carry the form tested above into this run, and its summary would not say 0.
    MemoryDevice dev2;
    Console con2(dev2);
    dev2.type("n").type("hablar").enter().esc();
    EXPECT_EQ(run_drill(con2, DrillOptions{}), 0);
    EXPECT_EQ(row_utf8(con2, 10), std::string(32, ' ') + "(0 forms tested)");
}

}  // namespace
