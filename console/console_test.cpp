/*
 * Checks the console by drawing through the con_ functions and reading back cells, cursor and what
 * a MemoryDevice recorded. Keys come from the device's queue, and time from its virtual clock, so
 * no test waits for a person or a real delay. The reading helpers take screen coordinates whatever
 * window is set, which lets a test look inside and outside the window alike. A key wait that finds
 * the script finished shows up as ProgramEnd.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console.h"
#include "cp437.h"
#include "memory_device.h"

namespace {

// GoogleTest builds a new fixture for each test, so window, colour and keys do not carry over. dev
// must stay declared before con, which is constructed with a reference to it.
struct ConsoleTest : ::testing::Test {
    MemoryDevice dev;
    Console con{dev};
};

TEST_F(ConsoleTest, StartsWithStartupColourAndFullWindow) {
    EXPECT_EQ(con.attr, 0x07);
    EXPECT_EQ(con_width(con), 80);
    EXPECT_EQ(con_where_x(con), 1);
    EXPECT_EQ(con_where_y(con), 1);
}

TEST_F(ConsoleTest, GotoIsWindowRelativeAndIgnoresTargetsOutside) {
    con_window(con, 10, 5, 20, 8);
    // 10 + 3 - 1 = 12 across and 5 + 2 - 1 = 6 down.
    con_goto(con, 3, 2);
    EXPECT_EQ(con.screen.cursor_x, 12);
    EXPECT_EQ(con.screen.cursor_y, 6);
    con_goto(con, 12, 1);  // column 21: outside
    con_goto(con, 1, 5);   // row 9: outside
    con_goto(con, 0, 1);
    // Still the position of the first con_goto: the three refused ones moved nothing.
    EXPECT_EQ(con_where_x(con), 3);
    EXPECT_EQ(con_where_y(con), 2);
    con_window(con, 70, 1, 81, 3);  // off the screen: ignored
    EXPECT_EQ(con.win_left, 10);
    EXPECT_EQ(con_window_width(con), 11);
}

TEST_F(ConsoleTest, WrapsAtWindowEdgeAndScrollsWithinWindow) {
    con_window(con, 5, 3, 8, 4);  // 4 columns, 2 rows
    con_set_color(con, 14);
    con_puts(con, "abcdefgh");  // fills both rows, then scrolls at once
    // The h in the last cell wraps and scrolls at once, so "abcd" is gone and "efgh" has moved up
    // to row 3.
    EXPECT_EQ(text_at(con, 5, 3, 4), "efgh");
    EXPECT_EQ(text_at(con, 5, 4, 4), "    ");
    // The row scrolled in has the current colour although nothing was printed there.
    EXPECT_EQ(fg_at(con, 5, 4), 14);
    EXPECT_EQ(con_where_x(con), 1);
    EXPECT_EQ(con_where_y(con), 2);
    EXPECT_EQ(ch_at(con, 4, 3), ' ');  // nothing outside the window moved
    EXPECT_EQ(ch_at(con, 9, 3), ' ');
}

TEST_F(ConsoleTest, ControlCodesAndGlyphs) {
    con_goto(con, 5, 5);
    // Backspace only moves the cursor back over b; it is the X that replaces it.
    con_puts(con, "ab\x08X");
    EXPECT_EQ(text_at(con, 5, 5, 2), "aX");
    con_puts(con, "\r");
    EXPECT_EQ(con_where_x(con), 1);
    con_puts(con, "\x08\x08");  // not past the left edge
    EXPECT_EQ(con_where_x(con), 1);
    con_goto(con, 7, 5);
    con_puts(con, "\n");
    // A line feed alone keeps the column.
    EXPECT_EQ(con_where_x(con), 7);
    EXPECT_EQ(con_where_y(con), 6);
    // Every other byte is a glyph, control bytes included.
    con_goto(con, 1, 10);
    con_puts(con, "\x10\x11\x1f\x07");
    EXPECT_EQ(text_at(con, 1, 10, 4), "►◄▼•");
}

// Text that carries its length, a Text, a field and numbers, each where
// the cursor is, as con_puts writes bytes.
TEST_F(ConsoleTest, TakesTextFieldsAndNumbers) {
    // Only 12 cells are compared, so the 20-digit number shows its first 12 digits. INT64_MIN has
    // no positive counterpart in its own type, which is why con_puts negates it as unsigned. The
    // zero byte within "ab\0c" fills a cell that reads as a blank.
    struct Case {
        void (*put)(Console&);
        const char* shown;  // from column 1 of row 3, 12 cells
    } cases[] = {
        {[](Console& c) { con_puts(c, std::string_view("ab\0c", 4)); }, "ab c        "},
        {[](Console& c) { con_puts(c, Text<8>("tener")); }, "tener       "},
        {[](Console& c) {
             // The bar shows where the field ended: three letters, two blanks, then column 6.
             con_puts(c, ConField{"ser", 5});
             con_puts(c, "|");
         },
         "ser  |      "},
        {[](Console& c) {
             con_puts(c, ConField{"estar", 3});
             con_puts(c, "|");
         },
         "est|        "},
        {[](Console& c) {
             con_puts(c, 0);
             con_putc(c, ' ');
             con_puts(c, -12);
         },
         "0 -12       "},
        {[](Console& c) { con_puts(c, std::uint64_t{18446744073709551615u}); }, "184467440737"},
        {[](Console& c) { con_puts(c, INT64_MIN); }, "-92233720368"},
        {[](Console& c) {
             // x lands in column 4, the blanks fill 5 and 6, and 7 follows in column 7.
             con_puts_at(c, 4, 3, "x");
             con_blanks(c, 2);
             con_puts(c, 7u);
         },
         "   x  7     "},
    };
    for (const Case& c : cases) {
        // Wipes the previous case's text, which could otherwise show behind a shorter one.
        con_clear(con);
        con_goto(con, 1, 3);
        c.put(con);
        EXPECT_EQ(text_at(con, 1, 3, 12), c.shown);
    }
}

TEST_F(ConsoleTest, LineFeedOnBottomRowScrollsTheWindow) {
    con_goto(con, 1, 25);
    con_puts(con, "last");
    // The cursor is already on row 25, so the line feed moves the text up to row 24 instead.
    con_puts(con, "\n");
    EXPECT_EQ(row_utf8(con, 24), "last");
    EXPECT_EQ(row_utf8(con, 25), "");
}

TEST_F(ConsoleTest, ClearAndClearEolUseCurrentColour) {
    con_puts(con, "hello world");
    con_set_background(con, 1);
    // Column 6 is the blank between the words, so the clearing takes " world" and leaves column 5
    // with its old background.
    con_goto(con, 6, 1);
    con_clear_eol(con);
    EXPECT_EQ(row_utf8(con, 1), "hello");
    EXPECT_EQ(bg_at(con, 80, 1), 1);
    EXPECT_EQ(bg_at(con, 5, 1), 0);
    con_window(con, 2, 2, 3, 3);
    con_clear(con);
    EXPECT_EQ(bg_at(con, 3, 3), 1);
    // Column 4 lies just right of the 2 by 2 window and keeps its colour.
    EXPECT_EQ(bg_at(con, 4, 3), 0);
    EXPECT_EQ(con.screen.cursor_x, 2);
}

TEST_F(ConsoleTest, ModeSwitchClearsOnlyForADifferentMode) {
    con_set_color(con, 15);
    con_window(con, 3, 3, 10, 10);
    con_puts(con, "keep");
    con_set_mode(con, MODE_C80);  // same mode: screen kept, colour and window reset
    // The window began at column 3, hence the two leading blanks.
    EXPECT_EQ(row_utf8(con, 3), "  keep");
    EXPECT_EQ(con.attr, 0x07);
    EXPECT_EQ(con.win_right, 80);
    con_set_mode(con, MODE_C40);
    EXPECT_EQ(con_width(con), 40);
    EXPECT_EQ(con_window_width(con), 40);
    EXPECT_EQ(row_utf8(con, 3), "");
    // The fixture's console started in 80 columns, so that is the mode it returns to.
    con_set_mode(con, MODE_STARTUP);
    EXPECT_EQ(con_width(con), 80);
    EXPECT_EQ(con.win_right, 80);
}

TEST_F(ConsoleTest, RectSaveRestoreInScreenCoordinates) {
    con_set_color(con, 12);
    con_goto(con, 10, 10);
    con_puts(con, "ab");
    // A window elsewhere on the screen shows that the rectangle calls do not depend on it.
    con_window(con, 20, 20, 30, 22);
    // Four cells of two bytes each, character then colour.
    std::uint8_t buf[4 * 2];
    ASSERT_TRUE(con_save_rect(con, 10, 10, 11, 11, buf, sizeof buf));
    EXPECT_EQ(buf[0], 'a');
    EXPECT_EQ(buf[1], 12);
    EXPECT_EQ(buf[2], 'b');
    ASSERT_TRUE(con_restore_rect(con, 1, 1, 2, 2, buf, sizeof buf));
    EXPECT_EQ(text_at(con, 1, 1, 2), "ab");
    EXPECT_EQ(fg_at(con, 2, 1), 12);
    // Off-screen or too small a buffer: nothing happens.
    EXPECT_FALSE(con_save_rect(con, 79, 1, 81, 1, buf, sizeof buf));
    // Nine cells need 18 bytes and the buffer has 8.
    EXPECT_FALSE(con_restore_rect(con, 1, 1, 3, 3, buf, sizeof buf));
}

TEST_F(ConsoleTest, ExtendedKeyIsZeroThenScanCode) {
    // Two queued keys serve three reads, since the extended one is delivered in two parts.
    dev.ext(SCAN_F1).key('a');
    EXPECT_EQ(con_get_key(con), 0);
    EXPECT_EQ(con_get_key(con), 59);
    EXPECT_EQ(con_get_key(con), 'a');
    try {
        con_get_key(con);
        // Reached only if con_get_key returns instead of throwing.
        FAIL() << "an exhausted script ends the session";
    } catch (const ProgramEnd& e) { EXPECT_EQ(e.status, STATUS_SCRIPT_ENDED); }
}

TEST_F(ConsoleTest, TonesAreLoggedOnTheVirtualClock) {
    con_delay(con, 100);
    con_tone(con, 2200);
    con_delay(con, 5);
    con_tone_off(con);
    // ASSERT stops the test here, as the lines below index the first tone.
    ASSERT_EQ(dev.tones.size(), 1u);
    EXPECT_EQ(dev.tones[0].hertz, 2200u);
    // The first delay took the clock to 100, and the second, between tone and tone_off, makes the
    // length 5.
    EXPECT_EQ(dev.tones[0].start_ms, 100u);
    EXPECT_EQ(dev.tones[0].length_ms, 5u);
    EXPECT_GE(dev.presents, 2);  // the screen is shown before each delay
}

TEST_F(ConsoleTest, PrintDollarIsTeletypeOutput) {
    con_window(con, 10, 10, 20, 20);
    con_set_color(con, 4);
    con_goto(con, 1, 1);
    con.screen.cells[0][0].attr = 0x1E;
    // Set directly because con_goto cannot leave the window, which starts at column 10, row 10.
    con.screen.cursor_x = 1;
    con.screen.cursor_y = 1;
    // The literal is split after \x08 because C is a hex digit and would otherwise be read as part
    // of the escape.
    con_print_dollar(con,
                     "AB\x08"
                     "C\r\nxy$not shown");
    // The backspace returns to column 2, where C replaces B. The dollar sign ends the output and
    // is not printed.
    EXPECT_EQ(text_at(con, 1, 1, 3), "AC ");
    EXPECT_EQ(attr_at(con, 1, 1), 0x1E);  // cells keep their colour
    EXPECT_EQ(text_at(con, 1, 2, 3), "xy ");
    EXPECT_EQ(con.screen.cursor_x, 3);
    // Below row 25 the whole screen scrolls, whatever the window.
    con.screen.cursor_x = 1;
    con.screen.cursor_y = 25;
    con_print_dollar(con, "end\n\r");
    EXPECT_EQ(row_utf8(con, 24), "end");
    // "xy" was on row 2 and went up with the rest, though rows 1 and 2 lie outside the window.
    EXPECT_EQ(row_utf8(con, 1), "xy");
    EXPECT_EQ(con.screen.cursor_y, 25);
}

TEST_F(ConsoleTest, RandomDrawsStayInRangeAndFollowTheSeed) {
    con_seed(con, 7);
    int a = con_random(con);
    // Seeding again restarts the sequence, so the next draw equals the first.
    con_seed(con, 7);
    EXPECT_EQ(con_random(con), a);
    for (int i = 0; i < 1000; ++i) {
        int r = con_random(con);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

// What every device shows for a cell.
TEST(ShownGlyph, BlanksWhatThePcShowedBlank) {
    struct Case {
        std::uint8_t ch, attr;
        char32_t shown;
    } cases[] = {
        {'a', 0x07, U'a'}, {201, 0x1E, U'\u2554'},  // ╔
        {0, 0x07, U' '},   {255, 0x07, U' '},       // no-break space
        {'a', 0x22, U' '},                          // green on green
        {'a', 0x0A, U'a'},                          // light green on black: bit 3 makes it differ
    };
    // The cast makes a failure print the byte's number rather than a raw character.
    for (const Case& c : cases) EXPECT_EQ(shown_glyph(Cell{c.ch, c.attr}), c.shown) << int(c.ch);
}

// The in-memory device: a script that reacts to the screen at a key wait,
// the screens kept for a look back, the end once nothing is queued.
TEST_F(ConsoleTest, MemoryDeviceScriptReactsToTheScreenShown) {
    std::vector<std::string> seen;
    dev.keep_screens = true;
    // Runs only when no key is queued. The first two calls queue 'a' and then 'b', as seen already
    // holds the current entry; the third queues nothing, which ends the script. It refers to the
    // local seen, so key waits must not outlast this body.
    dev.on_key_wait = [&](const ConScreen& s) {
        seen.push_back(text_at(s, 1, 1, 3));
        if (seen.size() < 3) dev.type(std::string(1, static_cast<char>('a' + seen.size() - 1)));
    };
    dev.type("x");
    con_puts(con, "one");
    EXPECT_EQ(con_get_key(con), 'x');  // queued: no reaction
    con_goto(con, 1, 1);
    con_puts(con, "two");
    EXPECT_EQ(con_get_key(con), 'a');
    // The screen still reads "two" here, and that is what at_delay keeps.
    con_delay(con, 5);
    con_goto(con, 1, 1);
    con_puts(con, "six");
    EXPECT_EQ(con_get_key(con), 'b');
    try {
        con_get_key(con);
        ADD_FAILURE() << "the script did not end";
    } catch (const ProgramEnd& e) { EXPECT_EQ(e.status, STATUS_SCRIPT_ENDED); }
    // "six" appears twice: once for the wait answered with 'b', once for the wait that ended the
    // script.
    EXPECT_EQ(seen, (std::vector<std::string>{"two", "six", "six"}));
    // Three keys read plus the final wait that found none.
    ASSERT_EQ(dev.at_key.size(), 4u);
    EXPECT_EQ(text_at(dev.at_key[0], 1, 1, 3), "one");
    ASSERT_EQ(dev.at_delay.size(), 1u);
    EXPECT_EQ(text_at(dev.at_delay[0], 1, 1, 3), "two");
    // Reading past the screen's edges gives what is there, never more.
    EXPECT_EQ(text_at(dev.shown, 79, 1, 5), "  ");
    // Rows outside 1..25 read as empty text.
    EXPECT_EQ(text_at(dev.shown, 1, 26, 3), "");
    EXPECT_EQ(row_utf8(dev.shown, 0), "");
}

}  // namespace
