/*
 * Plays whole sessions on a MemoryDevice and checks what they leave on the console's screen. Keys
 * are either queued beforehand or chosen by Player, which reads the waiting line and presses the
 * right or the wrong key. parse_line looks words up in adjective_table, so no test depends on
 * which words a seed draws. When the keys run out the session stops with STATUS_SCRIPT_ENDED and
 * its lines can still be read; Esc replaces them with the score.
 */
#include "serestar_quiz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cp437.h"
#include "memory_device.h"
#include "test_text.h"

namespace {

// Four columns on the screen but 8 bytes here, since each dash takes 3 in UTF-8; offsets into a
// line's text must use SEP.size().
const std::string SEP = " ── ";

// One line of the window, split at the separators.
struct Line {
    std::string adjective, meaning, mark;
    // The row in adjective_table, or -1 when the line does not hold a known adjective with one of
    // its two meanings.
    int record = -1;
    bool asks_ser = false;
};

Line parse_line(const ConScreen& s, int row) {
    // The window runs from column 15 to 60, which is 46 columns.
    const std::string text = text_at(s, 15, row, 46);
    Line l;
    std::size_t a = text.find(SEP);
    if (a == std::string::npos) return l;
    std::size_t b = text.find(SEP, a + SEP.size());
    if (b == std::string::npos) return l;
    l.adjective = text.substr(0, a);
    l.meaning = text.substr(a + SEP.size(), b - a - SEP.size());
    l.mark = text.substr(b + SEP.size());
    while (!l.mark.empty() && l.mark.back() == ' ') l.mark.pop_back();
    for (int i = 0; i < ADJECTIVES; ++i) {
        const Adjective& adj = adjective_table[i];
        // The adjective is matched before the meaning because "sick" belongs to both "enfermo" and
        // "malo".
        if (l.adjective != adj.word) continue;
        l.record = i;
        if (l.meaning == adj.with_ser) l.asks_ser = true;
        else if (l.meaning != adj.with_estar) l.record = -1;
    }
    return l;
}

std::string expected_mark(bool asks_ser, bool says_ser) {
    if (asks_ser == says_ser) return asks_ser ? "ser" : "estar";
    return asks_ser ? ">> SER <<" : ">> ESTAR <<";
}

Line parse_line(const Console& c, int row) { return parse_line(c.screen, row); }

// Answers each word from the line on the screen: plan[i] is 'R' for the
// right key, 'W' for the wrong one; then Esc.
struct Player {
    MemoryDevice& dev;
    std::string plan;
    std::size_t answered = 0;

    Player(MemoryDevice& d, std::string p) : dev(d), plan(std::move(p)) {
        // The callback keeps a pointer to this Player, so it must stay in place and outlive the
        // session.
        dev.on_key_wait = [this](const ConScreen& s) { react(s); };
    }
    void react(const ConScreen& s) {
        if (answered == plan.size()) {
            dev.esc();
            return;
        }
        // The waiting word is on the cursor's row, which also holds once the window has scrolled.
        Line l = parse_line(s, s.cursor_y);
        if (l.record < 0) {
            ADD_FAILURE() << "unreadable line: " << text_at(s, 15, s.cursor_y, 46);
            return;
        }
        bool right = plan[answered++] == 'R';
        // Space is pressed to be right on ser or wrong on estar; the other two cases press x.
        dev.key(l.asks_ser == right ? ' ' : 'x');
    }
};

const std::string score_prefix = "Score: ";

void expect_banner(const Console& c) {
    EXPECT_EQ(text_at(c, 1, 1, 80), rep("═", 80));
    EXPECT_EQ(row_utf8(c, 2), "  Jorpinel ── Spanish drills, free software ── <Esc> to quit.");
    EXPECT_EQ(row_utf8(c, 3),
              "      Press the spacebar if \"ser\" is appropriate, any other key if \"estar\".");
    EXPECT_EQ(text_at(c, 1, 4, 80), rep("═", 80));
}

// Columns outside 15..60 of rows 5..25 stay blank.
void expect_outside_window_blank(const Console& c) {
    for (int y = 5; y <= 25; ++y) {
        EXPECT_EQ(text_at(c, 1, y, 14), std::string(14, ' ')) << y;
        EXPECT_EQ(text_at(c, 61, y, 20), std::string(20, ' ')) << y;
    }
}

TEST(SerEstarTable, SpotRecords) {
    EXPECT_STREQ(adjective_table[0].word, "abierto");
    EXPECT_STREQ(adjective_table[2].with_estar, "in a happy mood");
    EXPECT_STREQ(adjective_table[12].with_estar, "sick");
    EXPECT_STREQ(adjective_table[15].with_ser, "lively");
    for (const Adjective& a : adjective_table) {
        // The longest line must fit the 46-column window.
        std::size_t longest = std::string(a.word).size() + 4 +
                              std::max(std::string(a.with_ser).size(), std::string(a.with_estar).size()) + 4 +
                              11;
        // The 4s are the separators' columns and 11 is the width of ">> ESTAR <<". The longest
        // line is that of "alegre": 6 + 4 + 15 + 4 + 11 = 40.
        EXPECT_LE(longest, 46u) << a.word;
    }
}

TEST(SerEstarQuiz, BannerAndFirstWord) {
    MemoryDevice dev;
    Console con(dev);
    // Whatever was on the screen is cleared.
    con.screen.cells[10][70] = Cell{'Z', 0x07};
    // No key is queued, so the session stops at its first wait and the opening screen can be
    // examined.
    EXPECT_EQ(run_serestar(con), STATUS_SCRIPT_ENDED);
    expect_banner(con);
    Line first = parse_line(con, 5);
    EXPECT_NE(first.record, -1);
    EXPECT_EQ(first.mark, "");
    EXPECT_EQ(con.screen.cursor_y, 5);
    // The cursor waits after the second separator.
    std::string line = row_cp437(con, 5);
    // The line ends in a dash and a blank. From the dash's index, counted from 0, one step gives
    // its column, one the blank and one the cursor: index 30 means column 33. This needs the CP437
    // row, with one byte to a column.
    EXPECT_EQ(con.screen.cursor_x, static_cast<int>(line.find_last_not_of(' ')) + 3);
    for (int y = 6; y <= 25; ++y) EXPECT_EQ(row_utf8(con, y), "") << y;
    expect_outside_window_blank(con);
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) ASSERT_EQ(attr_at(con, x, y), 0x07);
    EXPECT_TRUE(dev.tones.empty());
}

TEST(SerEstarQuiz, FirstWordAlwaysAsksForSer) {
    // The seeds vary the first adjective, while the verb asked must stay the same.
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
        MemoryDevice dev;
        dev.seed = seed * 7919;
        Console con(dev);
        run_serestar(con);
        Line first = parse_line(con, 5);
        ASSERT_NE(first.record, -1) << seed;
        EXPECT_TRUE(first.asks_ser) << "seed " << dev.seed << ": " << first.adjective;
    }
}

TEST(SerEstarQuiz, MarksAndTheParityOfThePreviousPick) {
    // Twenty keys fill rows 5 to 24 and the next word waits on row 25, so nothing scrolls away
    // before it is checked.
    const std::string keys = " x  xx x xq \t  x1xx ";
    MemoryDevice dev;
    dev.seed = 2718;
    dev.type(keys);
    Console con(dev);
    EXPECT_EQ(run_serestar(con), STATUS_SCRIPT_ENDED);
    bool seen[2][2] = {};
    // Starts at 0 as the quiz's own pick does, so the first line is held to the same rule as the
    // rest.
    int previous_record = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        Line l = parse_line(con, 5 + static_cast<int>(i));
        ASSERT_NE(l.record, -1) << text_at(con, 15, 5 + static_cast<int>(i), 46);
        EXPECT_EQ(l.asks_ser, previous_record % 2 == 0);
        bool says_ser = keys[i] == ' ';
        EXPECT_EQ(l.mark, expected_mark(l.asks_ser, says_ser));
        seen[l.asks_ser][says_ser] = true;
        previous_record = l.record;
    }
    // Guards the test itself: the seed and keys must bring up all four pairings of verb asked and
    // verb answered.
    EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]);
    Line waiting = parse_line(con, 5 + static_cast<int>(keys.size()));
    EXPECT_EQ(waiting.mark, "");
    EXPECT_EQ(waiting.asks_ser, previous_record % 2 == 0);
    expect_outside_window_blank(con);
}

TEST(SerEstarQuiz, AKeyOfTwoCodesAnswersTwoWords) {
    MemoryDevice dev;
    dev.seed = 99;
    dev.ext(SCAN_F1);
    Console con(dev);
    run_serestar(con);
    int right = 0;
    for (int row : {5, 6}) {
        Line l = parse_line(con, row);
        ASSERT_NE(l.record, -1);
        EXPECT_EQ(l.mark, expected_mark(l.asks_ser, false)) << row;
        // Neither code is a space, so both answer estar and only lines asking for estar are right.
        // The first asks for ser, so the total is 0 or 1, giving 0% or 50%.
        right += !l.asks_ser;
    }
    EXPECT_EQ(parse_line(con, 7).mark, "");

    MemoryDevice again;
    // The same seed draws the same words, so the lines read above foretell a score whose own lines
    // Esc has cleared.
    again.seed = 99;
    again.ext(SCAN_F1).esc();
    Console con2(again);
    EXPECT_EQ(run_serestar(con2), 0);
    EXPECT_EQ(row_utf8(con2, 5), std::string(14, ' ') + "Score: " + std::to_string(right) +
                                     " correct out of 2 tries = " + std::to_string(right * 50) + "%");
}

TEST(SerEstarQuiz, FullWindowScrollsBelowTheBanner) {
    // Ten answers: the eleventh word waits on row 15.
    MemoryDevice short_dev;
    // Both runs share a seed and their first ten keys, so their eleventh words agree. In the long
    // run 31 lines pass through 21 rows: ten scroll off and the eleventh comes to row 5.
    short_dev.seed = 4242;
    short_dev.type(std::string(10, ' '));
    Console short_con(short_dev);
    run_serestar(short_con);
    const std::string eleventh = text_at(short_con, 15, 15, 46);

    // Thirty answers: lines 11 to 30 on rows 5 to 24, the 31st word on 25.
    MemoryDevice dev;
    dev.seed = 4242;
    dev.type(std::string(30, ' '));
    Console con(dev);
    run_serestar(con);
    expect_banner(con);
    expect_outside_window_blank(con);
    const std::string row5 = text_at(con, 15, 5, 46);
    // Trailing blanks are cut because the long run has a mark where the short one is still
    // waiting.
    std::string partial = eleventh.substr(0, eleventh.find_last_not_of(' ') + 1);
    EXPECT_EQ(row5.substr(0, partial.size()), partial);
    for (int y = 5; y <= 24; ++y) EXPECT_NE(parse_line(con, y).mark, "") << y;
    Line last = parse_line(con, 25);
    EXPECT_NE(last.record, -1);
    EXPECT_EQ(last.mark, "");
}

TEST(SerEstarQuiz, EscShowsTheScore) {
    struct Case {
        const char* plan;
        const char* score;
    } cases[] = {
        {"RRRW", "Score: 3 correct out of 4 tries = 75%"},
        {"WRWR", "Score: 2 correct out of 4 tries = 50%"},
        {"W", "Score: 0 correct out of 1 tries = 0%"},
        {"RRW", "Score: 2 correct out of 3 tries = 66%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        MemoryDevice dev;
        dev.seed = 12;
        Player player(dev, c.plan);
        Console con(dev);
        EXPECT_EQ(run_serestar(con), 0);
        expect_banner(con);
        // The blank after the score shows that no longer line's text is left behind it.
        EXPECT_EQ(text_at(con, 15, 5, 46).substr(0, std::string(c.score).size() + 1),
                  std::string(c.score) + " ");
        for (int y = 6; y <= 25; ++y) EXPECT_EQ(row_utf8(con, y), "") << y;
        expect_outside_window_blank(con);
        // The line end after the score moves the cursor to the window's second row, at its left
        // edge.
        EXPECT_EQ(con.screen.cursor_y, 6);
        EXPECT_EQ(con.screen.cursor_x, 15);
    }
}

TEST(SerEstarQuiz, EscBeforeAnyAnswerShowsNoScore) {
    MemoryDevice dev;
    dev.esc();
    Console con(dev);
    EXPECT_EQ(run_serestar(con), 0);
    expect_banner(con);
    for (int y = 5; y <= 25; ++y) EXPECT_EQ(row_utf8(con, y), "") << y;
}

TEST(SerEstarQuiz, CountsPastSixteenBits) {
    MemoryDevice dev;
    dev.seed = 5;
    // 40001 tries pass 32767, the most a signed 16-bit counter holds, and the product 40000 * 100
    // passes 65535 too. The one wrong answer makes 4000000 / 40001, which rounds down to 99.
    Player player(dev, std::string(40000, 'R') + "W");
    Console con(dev);
    EXPECT_EQ(run_serestar(con), 0);
    EXPECT_EQ(row_utf8(con, 5), std::string(14, ' ') + "Score: 40000 correct out of 40001 tries = 99%");
}

}  // namespace
