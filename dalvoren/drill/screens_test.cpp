// The intro, the instructions box and the working screen, cell by cell,
// against golden blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "golden_screen.h"
#include "test_session.h"

namespace {

// ---- The intro ----

const char* const intro_text = R"(
 ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
 ░░░░░░░░░░░░░░░░░░░░ ╔══════════════════════════════════╗ ░░░░░░░░░░░░░░░░░░░░
 ░░░░░░░░░░░░░░░░░░░░ ║            TELQUORAN             ║ ░░░░░░░░░░░░░░░░░░░░
 ░░░░░░░░░░░░░░░░░░░░ ╚══╤════════════════════════════╤══╝ ░░░░░░░░░░░░░░░░░░░░
 ░░ ┌────────────────────┤   DALVOREN - Version 3.1d  ├────────────────────┐ ░░
 ░░ │ Spanish drills     └────────────────────────────┘ Free: MIT License  │ ░░
 ░░ │                                                                      │ ░░
 ░░ │      Dalvoren is a complete tool to help the Spanish student learn   │ ░░
 ░░ │ the conjugated forms of any regular or irregular verb.               │ ░░
 ░░ │                                                                      │ ░░
 ░░ │      If you wish to study "vosotros" forms, type "Dalvoren x" at the │ ░░
 ░░ │ command line.  If you wish to study "vos" forms, type "Dalvoren vos" │ ░░
 ░░ │ at the command line.  Otherwise Dalvoren does not quiz these forms.  │ ░░
 ░░ │                                                                      │ ░░
 ░░ │   Part of Spanish drills, four drill programs for English-speaking   │ ░░
 ░░ │                         students of Spanish.                         │ ░░
 ░░ │                                                                      │ ░░
 ░░ │           Copyright (c) 2026 The Spanish drills developers           │ ░░
 ░░ │                                                                      │ ░░
 ░░ │ Free software under the MIT License: use, copy, change and share it  │ ░░
 ░░ │            freely; it comes with no warranty of any kind.            │ ░░
 ░░ │                ╔═════════════════════════════════════╗               │ ░░
 ░░ └────────────────╢  >>> DO YOU WANT INSTRUCTIONS? <<<  ╟───────────────┘ ░░
 ░░░░░░░░░░░░░░░░░░░ ╚═════════════════════════════════════╝ ░░░░░░░░░░░░░░░░░░
 ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)";

// One hexadecimal digit a cell, in the same place as the character in the text block: 2 is green,
// 7 light grey, E yellow and F bright white. The rows have 80 digits, while the text rows end at
// column 79, before the blank last column.
const char* const intro_colours = R"(
72222222222222222222222222222222222222222222222222222222222222222222222222222227
72222222222222222222277777777777777777777777777777777777777222222222222222222227
72222222222222222222277777777777777FFFFFFFFF777777777777777222222222222222222227
72222222222222222222277777777777777777777777777777777777777222222222222222222227
72277777777777777777777777777EEEEEEEE727EEEEEEEEEEEE7777777777777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
72277777777EEEEEEEE2222222222222222222222222222222222222222222222222222277777227
722777222222222222222222222222EEE22222222222222222222222222277777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
7227777777722222222222222222222277777777772222222222222EEEEEEEEEEEE2222222777227
722777222222222222222222222222222222222222777772222222222222EEEEEEEEEEEEEE777227
72277722222222222222222222222222222222222222222222222222222222222222222227777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
72277777222222222222222222222222222222222222222222222222222222222222222277777227
72277777777777777777777777777722222222222222222222777777777777777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
722777777777777777777777FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF77777777777777777777227
72222222222222222222777777777777777777777777777777777777777772222222222222222227
72222222222222222222222222222222222222222222222222222222222222222222222222222227
)";

// No key is queued, so show_intro draws the intro, finds nothing to read when it waits for an
// answer and ends with ProgramEnd. The console then still holds the picture as the student would
// see it at the question.
TEST_F(DrillSession, IntroIsDrawnAsItsTable) {
    Drill d(con, no_progress);
    EXPECT_THROW(show_intro(d), ProgramEnd);
    expect_screen(con, intro_text, intro_colours);
}

// The instructions box over the intro, the question given way to the prompt.
const char* const instructions_text = R"(
 ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
 ░░░░░░░░░░░░░░░░░░░░ ╔══════════════════════════════════╗ ░░░░░░░░░░░░░░░░░░░░
 ░░░░░░░░░░░░░░░░░░░░ ║            TELQUORAN             ║ ░░░░░░░░░░░░░░░░░░░░
 ░░░░░░░░░░░░░░░░░░░░ ╚══╤════════════════════════════╤══╝ ░░░░░░░░░░░░░░░░░░░░
 ░░ ┌────────────────────┤   DALVOREN - Version 3.1d  ├────────────────────┐ ░░
 ░░ │ Spanish drills     └────────────────────────────┘ Free: MIT License  │ ░░
 ░░ │                                                                      │ ░░
 ░░ │  In the upper right corner of the screen are displayed instructions  │ ░░
 ░░ │  for each stage of the program; follow them as you go along.         │ ░░
 ░░ │                                                                      │ ░░
 ░░ │  ENTER AN INFINITIVE: When this is displayed in the instruction box, │ ░░
 ░░ │  you may either type in a Spanish infinitive, or press <RETURN> and  │ ░░
 ░░ │  have the program supply you with one of 100 chosen irregular verbs. │ ░░
 ░░ │                                                                      │ ░░
 ░░ │  QUIZ MODE: Pressing <?> toggles the Quiz Mode on and off. Whenever  │ ░░
 ░░ │  the Quiz Mode is ON, the program will quiz you on each form & keep  │ ░░
 ░░ │  score: four points for correct 1st try, 3 for correct 2nd try, etc. │ ░░
 ░░ │  If you press <RETURN> the correct form is shown;  no points scored. │ ░░
 ░░ │  Letters in colour: stem change, spelling change, wholly irregular.  │ ░░
 ░░ │  Keyboard Conventions:  á='a   é='e   í='i   ó='o   ú='u   ü=:   ñ=~ │ ░░
 ░░ │       (Also try using the right arrow key when entering forms.)      │ ░░
 ░░ │                ╔═════════════════════════════════════╗               │ ░░
 ░░ └────────────────╢  >>> PRESS ANY KEY TO CONTINUE <<<  ╟───────────────┘ ░░
 ░░░░░░░░░░░░░░░░░░░ ╚═════════════════════════════════════╝ ░░░░░░░░░░░░░░░░░░
 ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)";

// The box covers columns 7 to 74 of rows 8 to 21 and is green where no span applies; outside it
// the digits are those of the intro. Its blank rows are green too, because the base colour goes to
// spaces as well. In row 23 the prompt keeps the bright white of the question, columns 25 to 57.
const char* const instructions_colours = R"(
72222222222222222222222222222222222222222222222222222222222222222222222222222227
72222222222222222222277777777777777777777777777777777777777222222222222222222227
72222222222222222222277777777777777FFFFFFFFF777777777777777222222222222222222227
72222222222222222222277777777777777777777777777777777777777222222222222222222227
72277777777777777777777777777EEEEEEEE727EEEEEEEEEEEE7777777777777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
72277722222222222222222222222222222222222222222222222222222222222222222222777227
72277722222222222222222222222222222222222222222222222222222222222222222222777227
72277722222222222222222222222222222222222222222222222222222222222222222222777227
7227772EEEEEEEEEEEEEEEEEEEE22222222222222222222222222222222222222222222222777227
72277722222222222222222222222222222222222222222222222222222227777777722222777227
72277722222222222222222222222222222222222222222222222222222222222222222222777227
72277722222222222222222222222222222222222222222222222222222222222222222222777227
7227772EEEEEEEEEE222222222277722222222222222222222222222222222222222222222777227
72277722222222222222222222222222222222222222222222222222222222222222222222777227
72277722222222777722222222222222222222222222222722222222222222222222222222777227
72277722222222222222777777772222222222222222222222222222277777777722222222777227
72277722222222222222222222BBBBBBBBBBB22DDDDDDDDDDDDDDD22EEEEEEEEEEEEEEEE22777227
722777222222222222222222222222EEEE222EEEE222EEEE222EEEE222EEEE222EEE222EEE777227
72277722222222222222222222222222777777777777777222222222222222222222222222777227
72277777777777777777777777777777777777777777777777777777777777777777777777777227
722777777777777777777777FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF77777777777777777777227
72222222222222222222777777777777777777777777777777777777777772222222222222222227
72222222222222222222222222222222222222222222222222222222222222222222222222222227
)";

// Goes one step further than the test of the intro: the "y" is read as the answer, the box and the
// prompt are drawn, and the next wait finds no key and throws. A throw before the box was drawn
// would show up as a difference from the golden text.
TEST_F(DrillSession, InstructionsBoxCoversTheIntroWithPressAnyKey) {
    dev.type("y");
    Drill d(con, no_progress);
    EXPECT_THROW(show_intro(d), ProgramEnd);
    expect_screen(con, instructions_text, instructions_colours);
    // The cursor waits just behind the prompt's words: they start at column 29 and are 25
    // characters long, and 29 + 25 = 54, the blank before "<<<".
    EXPECT_EQ(con_where_x(con), 54);
    EXPECT_EQ(con_where_y(con), 23);
}

// ---- The working screen ----

const char* const working_text = R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░ ╔═════════════════════════════════════════╗ ░ ╔═══════════════════════════╗ ░
░ ║ Infinitive:                             ║ ░ ║ ┌───┐                     ║ ░
░ ╚═════════════════════════════════════════╝ ░ ║ │ ► │    Dalvoren 3.1d    ║ ░
░ ┌─────────────────────────────────────────┐ ░ ║ └───┘                     ║ ░
░ │                                         │ ░ ╚═══════════════════════════╝ ░
░ │                                         │ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░ │ 1sg                                     │ ░ ┌───────────────────────────┐ ░
░ │                                         │ ░ │ <1> Present Indicative    │ ░
░ │ 2sg                                     │ ░ │ <2> Future Indicative     │ ░
░ │                                         │ ░ │ <3> Imperfect Indicative  │ ░
░ │ 3sg                                     │ ░ │ <4> Preterite Indicative  │ ░
░ │                                         │ ░ │ <5> Present Subjunctive   │ ░
░ │ 1pl                                     │ ░ │ <6> Imperfect Subjunctive │ ░
░ │                                         │ ░ │ <7> Conditional           │ ░
░ │ 2pl                                     │ ░ │ <8> Imperative            │ ░
░ │                                         │ ░ │ <9> Participles           │ ░
░ │ 3pl                                     │ ░ │ <0> SELECT A NEW VERB     │ ░
░ └── stem change · spelling · irregular ───┘ ░ │─── <C> Compound Tenses ───│ ░
░ ┌─────────────────────────────────────────┐ ░ │ <F1>  Help/Instructions   │ ░
░ │ Pres Part                               │ ░ │ <Esc> Exit the Program    │ ░
░ ├─────────────────────────────────────────┤ ░ │──── <W> Why This Verb ────│ ░
░ │ Past Part                               │ ░ │ <?>   Quiz Mode is On     │ ░
░ └─────────────────────────────────────────┘ ░ └───────────────────────────┘ ░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)";

// The last column is never drawn on: black on black.
const char* const working_colours = R"(
22222222222222222222222222222222222222222222222222222222222222222222222222222220
27777777777777777777777777777777777777777777772777777777777777777777777777777720
27772222222222277777777777777777777777777777772777444447777777777777777777777720
2777777777777777777777777777777777777777777777277747C747777CCCCCCCCCCCCC77777720
27777777777777777777777777777777777777777777772777444447777777777777777777777720
27777777777777777777777777777777777777777777772777777777777777777777777777777720
27777777777777777777777777777777777777777777772222222222222222222222222222222220
2777EEE7777777777777777777777777777777777777772777777777777777777777777777777720
27777777777777777777777777777777777777777777772777727777777777777777777777777720
2777EEE7777777777777777777777777777777777777772777727777777777777777777777777720
27777777777777777777777777777777777777777777772777727777777777777777777777777720
2777EEE7777777777777777777777777777777777777772777727777777777777777777777777720
27777777777777777777777777777777777777777777772777727777777777777777777777777720
2777EEE7777777777777777777777777777777777777772777727777777777777777777777777720
27777777777777777777777777777777777777777777772777727777777777777777777777777720
2777EEE7777777777777777777777777777777777777772777727777777777777777777777777720
27777777777777777777777777777777777777777777772777727777777777777777777777777720
2777EEE7777777777777777777777777777777777777772777727722222222222222222777777720
277777BBBBBBBBBBB777DDDDDDDD777EEEEEEEEE7777772777777727777777777777777777777720
27777777777777777777777777777777777777777777772777722777EEEE77777777777777777720
2777EEEEEEEEE7777777777777777777777777777777772777722277EEEE77777777777777777720
27777777777777777777777777777777777777777777772777777772777777777777777777777720
2777EEEEEEEEE7777777777777777777777777777777772777727777777777777777777777777720
27777777777777777777777777777777777777777777772777777777777777777777777777777720
22222222222222222222222222222222222222222222222222222222222222222222222222222220
)";

// Puts the template on the console directly, without show_intro, so a failure here points to the
// image and not to the path that leads to it. The golden text includes the nine simple tenses,
// which are not in working_rows but come from with_menu.
TEST_F(DrillSession, WorkingScreenTemplateIsDrawnAsItsTable) {
    const ScreenImage& image = working_screen_template();
    // The corners are counted from 1 and both belong to the rectangle, so this is the full 80 by
    // 25 screen; at two bytes a cell the image has 4000 bytes.
    con_restore_rect(con, 1, 1, 80, 25, image.data(), image.size());
    expect_screen(con, working_text, working_colours);
}

// The other pages of the menu: the compound tenses from key 1, the rows
// below them blank, the line under key 0 naming the next page; the rest of
// the screen as it was.
TEST_F(DrillSession, CompoundPageOfTheMenu) {
    const ScreenImage& image = working_screen_page(COMPOUND_PAGE);
    con_restore_rect(con, 1, 1, 80, 25, image.data(), image.size());
    // Pieces of 23 cells from column 51, the "<" of the key, to column 73. They must be padded
    // with blanks to that length, since the comparison is exact, and a longer label is cut off
    // here. The seven tenses take rows 9 to 15, then come two blank rows, and key 0 stays in row
    // 18.
    const char* rows[] = {
        "<1> Present Perfect    ", "<2> Pluperfect         ", "<3> Preterite Perfect  ",
        "<4> Future Perfect     ", "<5> Conditional Perfect", "<6> Present Perfect Sub",
        "<7> Pluperfect Subj.   ", "                       ", "                       ",
        "<0> SELECT A NEW VERB  ",
    };
    // Row 9 + i is added to the message so that a failure tells which line of the menu is wrong.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(text_at(con, 51, 9 + i, 23), rows[i]) << 9 + i;
    // The whole switch line with both sides of the box, columns 49 to 77. "<C> Progressive, Ir a"
    // is 21 characters, leaving 27 - 21 = 6 cells, three on each side: two of the rule and a
    // blank.
    EXPECT_EQ(text_at(con, 49, 19, 29), "│── <C> Progressive, Ir a ──│");
    // The text begins at column 53, so its C is at 54. On the simple page the C is at 55, because
    // the name there is two characters shorter; the green has to move with it.
    EXPECT_EQ(fg_at(con, 54, 19), GREEN);
    const ScreenImage& simple = working_screen_template();
    // Leaves out the part that may differ, the inside of the menu box in rows 9 to 19, and
    // compares the other 1703 of the 2000 cells with the simple page. This catches a menu line
    // that writes over the frame or beyond it.
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x)
            if (!(x >= 50 && x <= 76 && y >= 9 && y <= 19)) {
                // The character byte is at this index and the colour byte right after it: for
                // column 80 of row 25 they are bytes 3998 and 3999. ASSERT ends the test at the
                // first difference, where EXPECT could report hundreds of cells.
                const int at = 2 * ((y - 1) * 80 + (x - 1));
                ASSERT_EQ(image[at], simple[at]) << x << "," << y;
                ASSERT_EQ(image[at + 1], simple[at + 1]) << x << "," << y;
            }
}

// The last page and the one with the fewest tenses. It shows two things the compound page does
// not: a label longer than the 23 cells compared, and the switch line coming round to the first
// page.
TEST_F(DrillSession, ProgressivePageOfTheMenu) {
    const ScreenImage& image = working_screen_page(PROGRESSIVE_PAGE);
    con_restore_rect(con, 1, 1, 80, 25, image.data(), image.size());
    // The second entry is cut in the middle of a word because 4 cells of key and blank leave 19 of
    // the 23 for the label. The two blank entries show that the rows after the third tense hold
    // nothing from another page.
    const char* rows[] = {
        "<1> Present Progressive", "<2> Imperfect Progressi", "<3> Ir a + Infinitive  ",
        "                       ", "                       ",
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(text_at(con, 51, 9 + i, 23), rows[i]) << 9 + i;
    EXPECT_EQ(text_at(con, 55, 10, 21), "Imperfect Progressive");  // whole, to the box's side
    // "<C> Simple Tenses" is 17 characters and leaves 10 cells, so the rule has four cells and a
    // blank on each side and the C falls on column 56.
    EXPECT_EQ(text_at(con, 49, 19, 29), "│──── <C> Simple Tenses ────│");
    EXPECT_EQ(fg_at(con, 56, 19), GREEN);
}

// ---- Leaving the intro ----

struct IntroKeys {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores, as GoogleTest demands. "N" and "n" differ in case and count
    // as two names.
    const char* name;
    // One entry is one key press, whether plain or extended: 'y' followed by F1 is two entries.
    std::vector<int> keys;  // KEY_EXTENDED | scan for an extended key
    // How many of the keys above show_intro should leave in the queue, not counting the "Q" that
    // the test adds behind them.
    std::size_t left_unread;
};

// Joins the console session of the other tests with GoogleTest's parameter, which TEST_P needs to
// reach GetParam().
class IntroExit : public DrillSession, public ::testing::WithParamInterface<IntroKeys> {};

// Unlike the tests above, the keys here suffice for show_intro to return instead of throwing. The
// test then checks four things: how many keys were read, what is on the screen, where the cursor
// is, and that the working screen is marked as saved.
TEST_P(IntroExit, LeadsToTheTemplateWithTheCursorAtTheTopLeft) {
    // Queued as codes and not through type(), since an extended key such as F1 has no character
    // that could stand for it in a string.
    for (int k : GetParam().keys) dev.key(k);
    // Also a guard against reading too far: a show_intro that asked for one key too many would
    // swallow the Q, and the count below would be 0 instead of 1.
    dev.type("Q");  // left for whoever reads next
    Drill d(con, no_progress);
    show_intro(d);
    // The + 1 is the Q. A count that is too high means that show_intro returned early, one that is
    // too low that it read beyond its last key.
    EXPECT_EQ(dev.keys.size(), GetParam().left_unread + 1);
    const ScreenImage& image = working_screen_template();
    // A second console on its own device draws the expected screen, so the one under test keeps
    // what show_intro left on it.
    Console want(view_dev);
    con_restore_rect(want, 1, 1, 80, 25, image.data(), image.size());
    // Compares the characters as text first, which gives a readable message when they differ. The
    // comparison of bytes after it takes in the colours as well, but could only say that something
    // is wrong.
    EXPECT_EQ(screen_utf8(con), screen_utf8(want));
    EXPECT_EQ(std::memcmp(con.screen.cells, want.screen.cells, sizeof want.screen.cells), 0);
    // Restoring the image does not answer for the cursor: after "y" it stood at column 54 of row
    // 23, so show_intro has to bring it back to the corner.
    EXPECT_EQ(con_where_x(con), 1);
    EXPECT_EQ(con_where_y(con), 1);
    EXPECT_TRUE(d.working_screen_saved);
}

// The cases cover both answers in both cases of the letter; after a yes, one more key closes the
// box, and an extended key will do. In OthersIgnored the last of the seven keys is the answer.
// Were the extended code with the value of 'N' taken for the letter, show_intro would return one
// key early and leave two keys in the queue, 'n' and Q, where the test expects one.
INSTANTIATE_TEST_SUITE_P(
    Keys, IntroExit,
    ::testing::Values(
        IntroKeys{"N", {'N'}, 0}, IntroKeys{"n", {'n'}, 0}, IntroKeys{"YThenAnyKey", {'Y', 'x'}, 0},
        IntroKeys{"yThenF1", {'y', KEY_EXTENDED | SCAN_F1}, 0},
        // F1, Esc, Enter and other keys do nothing; a scan code that looks
        // like a letter is not taken for one.
        IntroKeys{"OthersIgnored", {KEY_EXTENDED | SCAN_F1, 27, 13, 'q', '1', KEY_EXTENDED | 'N', 'n'}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
