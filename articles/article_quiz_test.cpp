/*
 * Plays the article quiz on an in-memory device and checks the cells, colours, tones and exit
 * status it leaves. A Player hooked to the device's key wait reads the word off the screen, looks
 * its answer up in the quiz's own tables, queues keys and, at the following pause, stores what the
 * screen showed as a Turn. A Session ties device, player and console together: a test sets the
 * seed, the number of turns and the choose function, calls run, then examines the turns. Runs stop
 * when the player queues nothing more, so most finish with STATUS_SCRIPT_ENDED; status 0 needs Esc
 * at a selection.
 */
#include "article_quiz.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cp437.h"
#include "golden_screen.h"
#include "memory_device.h"
#include "word_tables.h"
#include "test_text.h"

namespace {

// What the answer key of a word is, found from the word and hint cells as
// shown (8 and 9 cells, code page 437).
struct Answer {
    // 0 means the cells matched no record; real codes run from 1 to 5, so tests compare with 0 to
    // detect a misread screen.
    int code = 0;
    bool hinted = false;
    // Index within the table that hinted selects, or -1 when nothing matched.
    int record = -1;
};

// A null pointer gives a field of blanks. The resize also cuts a longer string, so the result has
// exactly width bytes, one for each screen cell.
std::string padded(const char* s, std::size_t width) {
    std::string out = s ? s : "";
    out.resize(width, ' ');
    return out;
}

// The first match wins and word_table is searched first. Records that look alike on the screen
// therefore come back as the lowest index: "poetas" at 70 and 71 is reported as 70.
Answer lookup(const std::string& word, const std::string& hint) {
    for (int i = 0; i < static_cast<int>(word_table.size()); ++i)
        if (padded(word_table[i].word, 8) == word && hint == std::string(9, ' '))
            return {word_table[i].code, false, i};
    // A hinted record may have no hint, and then its nine hint cells are blank like those of a
    // plain word. Such a word is told from word_table only by its spelling, so a spelling held by
    // both would be reported as plain.
    for (int i = 0; i < static_cast<int>(hinted_word_table.size()); ++i) {
        const HintedWordRecord& r = hinted_word_table[i];
        // The hint is not padded here: seven characters and two brackets fill the nine cells
        // exactly, which ShapeAndSpotRecords checks for the table.
        std::string h = r.hint ? "(" + std::string(r.hint) + ")" : std::string(9, ' ');
        if (padded(r.word, 8) == word && h == hint) return {r.code, true, i};
    }
    return {};
}

// One word as the player saw and answered it.
struct Turn {
    // Both keep their padding blanks, so comparisons elsewhere must spell it out, as in "calle
    // ".
    std::string word, hint;  // code page 437 cells as shown
    Answer answer;
    std::string keys;  // given at the selection
    // Empty until the answer has been seen on the screen. The player uses this to tell a turn
    // still waiting for a valid key from a finished one.
    std::string slot;  // row 13, columns 14-18, after the answer
    std::vector<ToneEvent> tones;
    std::string score;   // row 25, columns 10-14, after the answer
    std::string count;   // the digits on row 25 from column 24
    std::string result;  // row 17 from column 14, after the answer
    int result_colour = -1;
};

// Plays the quiz from the screen: at each key wait with nothing queued it
// reads the screen, asks `choose` for the keys at a selection, and records
// every turn.
struct Player {
    MemoryDevice& dev;
    // By default the right article is chosen, so a test that sets nothing plays a faultless run.
    std::function<std::string(const Turn&)> choose = [](const Turn& t) {
        return std::string(1, static_cast<char>('0' + t.answer.code));
    };
    int continue_key = ' ';
    std::size_t turns_wanted = 1;
    std::vector<Turn> turns;
    // Length of the device's tone list when the current turn's keys were queued; tones from this
    // index on belong to that turn.
    std::size_t tones_before = 0;

    explicit Player(MemoryDevice& d) : dev(d) {
        // The callback captures this, so the Player must stay at its address while the device can
        // still call it; a copy would leave the device calling the first object.
        dev.on_key_wait = [this](const ConScreen& s) { react(s); };
    }

    // Queues the keys for the screen shown; none ends the session.
    void react(const ConScreen& s) {
        // Width alone identifies the title, because the quiz itself runs in 40 columns. The key
        // typed here just has to exist.
        if (s.width == 80) {  // the title screen
            dev.type("x");
            return;
        }
        // substr counts from 0, so 9 is column 10, where the 21-cell prompt begins. The prompt
        // text tells which of the quiz's two waits this is.
        std::string row5 = row_cp437(s, 5).substr(9, 21);
        if (row5 == "   Enter Selection   ") {
            // Still at the word of the last turn: its keys were ignored.
            if (!turns.empty() && turns.back().slot.empty()) return;
            // With enough turns taken nothing is queued, which ends the session at an unanswered
            // word; that word is not added to turns.
            if (turns.size() >= turns_wanted) return;
            Turn t;
            t.word = row_cp437(s, 13).substr(19, 8);
            t.hint = row_cp437(s, 15).substr(14, 9);
            t.answer = lookup(t.word, t.hint);
            t.keys = choose(t);
            // Must be read before the keys are queued, as the tone for a wrong key sounds between
            // this wait and the next.
            tones_before = dev.tones.size();
            // Stored with slot still empty; the wait after the answer fills in the rest. After Esc
            // no such wait comes, so that turn stays unfinished.
            turns.push_back(t);
            dev.type(t.keys);
            return;
        }
        // The empty slot shows that this turn's answer has not been collected yet, so a pause
        // reached twice for one turn falls through to the failure below.
        if (row5 == "Press Key to Continue" && !turns.empty() && turns.back().slot.empty()) {
            Turn& t = turns.back();
            t.slot = row_cp437(s, 13).substr(13, 5);
            t.tones.assign(dev.tones.begin() + static_cast<long>(tones_before), dev.tones.end());
            t.score = row_cp437(s, 25).substr(9, 5);
            // Taken to the end of the row because the count varies in width. Cutting at the first
            // non-digit also works for "66000<Esc>", where no blank follows the number.
            std::string rest = row_cp437(s, 25).substr(23);
            t.count = rest.substr(0, rest.find_first_not_of("0123456789"));
            t.result = row_cp437(s, 17).substr(13, 22);
            // Cells are indexed from 0, so [16][13] is row 17, column 14, the first cell of the
            // notice. The mask drops the background and keeps the foreground colour.
            t.result_colour = s.cells[16][13].attr & 0x0F;
            dev.key(continue_key);
            return;
        }
        ADD_FAILURE() << "unexpected screen:\n" << screen_utf8(s);
    }
};

// The device is declared first because the player and the console are both built on it, and
// members are constructed in the order of declaration.
struct Session {
    MemoryDevice dev;
    Player player{dev};
    Console con{dev};
    int status = -1;

    explicit Session(std::uint32_t seed, std::size_t turns = 1) {
        dev.seed = seed;
        player.turns_wanted = turns;
    }
    // Returns the session so that status can be read in the same expression; the screen, tones and
    // turns stay available afterwards.
    Session& run() {
        status = run_articles(con);
        return *this;
    }
};

// Key 1 is wrong for codes 2 to 5, el/la included, so just code 1 needs another key.
std::string wrong_key(int code) { return code == 1 ? "2" : "1"; }

// ---- tables

TEST(ArticleTables, ShapeAndSpotRecords) {
    // These limits are what the screen layout and lookup depend on: a code must match a key from 1
    // to 5, and a longer word would not fit its eight cells.
    for (int i = 0; i < static_cast<int>(word_table.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(word_table[i].code, 1);
        EXPECT_LE(word_table[i].code, 5);
        EXPECT_LE(std::string(word_table[i].word).size(), 8u);
    }
    for (int i = 0; i < static_cast<int>(hinted_word_table.size()); ++i) {
        SCOPED_TRACE(i);
        const HintedWordRecord& r = hinted_word_table[i];
        EXPECT_GE(r.code, 1);
        EXPECT_LE(r.code, 5);
        EXPECT_LE(std::string(r.word).size(), 8u);
        // Exactly 7, not at most 7: a shorter hint has to carry its own blanks, or lookup would
        // build fewer than nine cells and miss it.
        if (r.hint) { EXPECT_EQ(std::string(r.hint).size(), 7u); }
    }
    // Pairs of one word, el (el/la for a person of either sex) then la.
    for (int i : {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 29, 34}) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(hinted_word_table[i].word, hinted_word_table[i + 1].word);
        // Records 22, 24 and 34 start pairs whose first reading is a person of either sex, hence
        // code 5 instead of 1.
        EXPECT_EQ(hinted_word_table[i].code, i == 22 || i == 24 || i == 34 ? 5 : 1);
        EXPECT_EQ(hinted_word_table[i + 1].code, 2);
    }
    EXPECT_STREQ(word_table[70].word, "poetas");
    EXPECT_STREQ(word_table[71].word, "poetas");
    // The draws run from 0 to 98, so this record at 99 is not reached by the quiz; the draw test
    // checks that it stays unseen.
    EXPECT_STREQ(word_table[99].word, "plata");
    EXPECT_EQ(word_table[15].word, cp("árbol"));
    EXPECT_EQ(word_table[78].code, 5);
    EXPECT_STREQ(hinted_word_table[5].hint, "juguete");
    EXPECT_EQ(hinted_word_table[17].hint, cp("¡hazlo!"));
    // Byte 173 is the inverted exclamation mark in code page 437; checking the raw value shows the
    // table holds that encoding and not UTF-8, independently of cp.
    EXPECT_EQ(static_cast<unsigned char>(hinted_word_table[17].hint[0]), 173);
    EXPECT_EQ(hinted_word_table[26].hint, nullptr);
    // The last hinted record a draw can reach: the highest draw, 98, halves to 49.
    EXPECT_STREQ(hinted_word_table[49].word, "deleite");
}

// ---- title screen

// The title screen with the maker's notice inside its text box.  The two
// cells at the end of row 25 are never written: they keep what they held.
const char* const title_text = R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░ ╔════════════════════════════╗ ░░░░░░░░░░░░8/14/89░░░░
░░░░░░░░░░░░░░░░░░░░░░░ ║  BRAVELINA                 ║ ░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░ ╚══════╤═════════════╤═══════╝ ░░░░░░░░░░░░░░░░░░░░░░░
░░ ┌───────────────────────────┤ Version 1.1 ├────────────────────────────┐ ░░
░░ │                           └─────────────┘                            │ ░░
░░ │                                                                      │ ░░
░░ │ This little program quizzes you on the form of the definite article  │ ░░
░░ │                                                                      │ ░░
░░ │ appropriate for selected words of the Spanish language.  I sought to │ ░░
░░ │                                                                      │ ░░
░░ │ include as many irregular words as possible.  From the Spanish drills│ ░░
░░ │                                                                      │ ░░
░░ │ suite: dalvoren (verbs), articles, numbers and serestar.             │ ░░
░░ │                                                                      │ ░░
░░ │ Free software: you may use, copy, change and share it.               │ ░░
░░ │                                                                      │ ░░
░░ │                                                                      │ ░░
░░ │ It comes with no warranty of any kind.                               │ ░░
░░ │                                                                      │ ░░
░░ │ Press a key from 1 to 5 for the article; Esc ends the quiz.          │ ░░
░░ │                 ╔══════════════════════════════════╗                 │ ░░
░░ └─────────────────╢ >>>> PRESS ANY KEY TO BEGIN <<<< ╟─────────────────┘ ░░
░░░░░░░░░░░░░░░░░░░░ ╚══════════════════════════════════╝ ░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░XY
)";

const char* const title_colours = R"(
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
222222222222222222222222222AAAAAAAAAAAAAAAAAAAAAAAA22222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
2222222222222222222222222222FFFFFFFFFFFFFFFFFFFFFF222222222222222222222222222222
22222222222222222222222222222222222222222222222222222222222222222222222222222222
222222222222222222222222222222222222222222222222222222222222222222222222222222??
)";

TEST(ArticleTitle, CellsAndColours) {
    // Already in 80 columns: the screen is not cleared.  The script is
    // empty, so the session ends at the title's key wait.
    MemoryDevice dev;
    Console con(dev);
    // Marks the two cells the title drawing skips, columns 79 and 80 of row 25, with letters and
    // an attribute the title does not use. If either were written or cleared, the checks below
    // would notice.
    con.screen.cells[24][78] = Cell{'X', 0x1E};
    con.screen.cells[24][79] = Cell{'Y', 0x1E};
    EXPECT_EQ(run_articles(con), STATUS_SCRIPT_ENDED);
    ASSERT_EQ(con_width(con), 80);
    expect_screen(con, title_text, title_colours);
    EXPECT_EQ(attr_at(con, 79, 25), 0x1E);
    EXPECT_EQ(attr_at(con, 80, 25), 0x1E);
}

TEST(ArticleTitle, FromFortyColumnsTheScreenIsCleared) {
    MemoryDevice dev;
    // Starting in 40 columns makes the switch to 80 a real mode change, so the two unwritten cells
    // come out blank in the default attribute 0x07 instead of keeping old contents.
    Console con(dev, MODE_C40);
    EXPECT_EQ(run_articles(con), STATUS_SCRIPT_ENDED);
    EXPECT_EQ(con_width(con), 80);
    EXPECT_EQ(text_at(con, 79, 25, 2), "  ");
    EXPECT_EQ(attr_at(con, 80, 25), 0x07);
}

// ---- quiz screen

TEST(ArticleQuizScreen, RowsAndColours) {
    MemoryDevice dev;
    dev.seed = 7;
    // One key passes the title and nothing follows, so the screen is caught at the first
    // selection, before any score or count has been written.
    dev.type("x");
    Console con(dev);
    EXPECT_EQ(run_articles(con), STATUS_SCRIPT_ENDED);
    ASSERT_EQ(con_width(con), 40);

    const std::string word = row_cp437(con, 13).substr(19, 8);
    const std::string hint = row_cp437(con, 15).substr(14, 9);
    // The expected rows are built from the word read off the same screen, which would agree with
    // itself even if wrong; finding it in a table rules that out.
    ASSERT_NE(lookup(word, hint).code, 0) << text_at(con, 20, 13, 8) << text_at(con, 15, 15, 9);
    const std::string side = "█" + std::string(38, ' ') + "█";
    // clang-format off
    std::vector<std::pair<int, std::string>> rows = {
        {1, std::string(40, ' ')},
        {2, rep("█", 40)},
        {3, "█▀▀▀▀▀██BRAVELINA" + std::string(15, ' ') + "██▀▀▀▀▀█"},
        {4, "█     " + rep("█", 28) + "     █"},
        {5, "█        " "   Enter Selection   " "         █"},
        {13, "█" + std::string(12, ' ') + "_____ " + cp437_to_utf8(word) + std::string(12, ' ') + "█"},
        {15, "█" + std::string(13, ' ') + cp437_to_utf8(hint) + std::string(16, ' ') + "█"},
        {22, "█" + rep("▄", 38) + "█"},
        {23, " 1=EL   2=LA   3=LOS   4=LAS   5=EL/LA  "},
        {24, rep("▀", 40)},
        {25, "  Score: %%%%   Words: 0    <Esc>=EXIT  "},
    };
    // clang-format on
    for (int y : {6, 7, 8, 9, 10, 11, 12, 14, 16, 17, 18, 19, 20, 21}) rows.push_back({y, side});
    // Rows are compared at their full 40 columns, so stray characters beside the text fail too.
    for (const auto& [row, text] : rows) EXPECT_EQ(text_at(con, 1, row, 40), text) << "row " << row;

    // Expected colour of each cell: starting colours on rows 1-2 and the
    // start of row 3, the title yellow on green, white on black for what
    // the quiz writes, the key line white on green, the score light green.
    auto expected_attr = [](int x, int y) {
        if (y <= 2 || (y == 3 && x <= 8)) return 0x07;
        // The title field starts at column 9 and is 24 cells wide, so it ends at 9 + 24 - 1 = 32;
        // 0x2E is yellow on green.
        if (y == 3 && x <= 32) return 0x2E;
        if (y == 5 && x >= 10 && x <= 30) return 0x0F;
        // Fourteen cells from column 14: five for the article, one blank, eight for the word.
        if (y == 13 && x >= 14 && x <= 27) return 0x0F;
        if (y == 15 && x >= 15 && x <= 23) return 0x0F;
        if (y == 23) return 0x2F;
        // Columns 39 and 40 of the last row are not drawn and keep the attribute left by the mode
        // change.
        if (y == 25) return x <= 38 ? 0x0A : 0x07;
        return 0x02;
    };
    for (int y = 2; y <= 25; ++y)
        for (int x = 1; x <= 40; ++x)
            ASSERT_EQ(attr_at(con, x, y), expected_attr(x, y)) << "column " << x << " row " << y;
    // The cursor must wait where the article will appear, although the prompt on row 5 is written
    // after the word.
    EXPECT_EQ(con.screen.cursor_x, 14);
    EXPECT_EQ(con.screen.cursor_y, 13);
}

// ---- answers

TEST(ArticleQuiz, RightAndWrongAnswersByTable) {
    // Every other word answered wrong; both tables come up.
    Session s(2024, 60);
    // The counter lives in the lambda and is raised before the test, so words 1, 3, 5 and so on
    // are answered wrong.
    s.player.choose = [n = 0](const Turn& t) mutable {
        return ++n % 2 ? wrong_key(t.answer.code) : std::string(1, static_cast<char>('0' + t.answer.code));
    };
    EXPECT_EQ(s.run().status, STATUS_SCRIPT_ENDED);
    ASSERT_EQ(s.player.turns.size(), 60u);
    const char* articles[] = {"", "   el", "   la", "  los", "  las", "el/la"};
    // Indexed by table, then by right or wrong. The check after the loop needs all four
    // combinations, so a seed that missed one could not pass unnoticed.
    bool seen[2][2] = {};
    for (const Turn& t : s.player.turns) {
        SCOPED_TRACE(cp437_to_utf8(t.word));
        ASSERT_NE(t.answer.code, 0);
        bool right = t.keys[0] - '0' == t.answer.code;
        seen[t.answer.hinted][right] = true;
        EXPECT_EQ(t.slot, articles[t.answer.code]);
        // Marked on the screen as by the tone: wrong, and the choice.
        if (right) {
            EXPECT_TRUE(t.tones.empty());
            // Each right answer here follows a wrong one, so blanks also prove that the previous
            // word's notice was wiped.
            EXPECT_EQ(t.result, std::string(22, ' '));
        } else {
            std::string chose = articles[t.keys[0] - '0'];
            chose.erase(0, chose.find_first_not_of(' '));
            std::string want = "wrong: you chose " + chose;
            // The fixed text takes 17 cells and the longest article 5, so 22 covers "wrong: you
            // chose el/la"; shorter choices must be followed by blanks.
            want.resize(22, ' ');
            EXPECT_EQ(t.result, want);
            EXPECT_EQ(t.result_colour, 12);  // light red
            ASSERT_EQ(t.tones.size(), 1u);
            EXPECT_EQ(t.tones[0].hertz, 2000u);
            // The length of the click differs by table, 7 ms for hinted words and 5 ms for plain
            // ones, so it confirms which table the quiz drew from.
            EXPECT_EQ(t.tones[0].length_ms, t.answer.hinted ? 7u : 5u);
        }
    }
    EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]);
}

TEST(ArticleQuiz, ArticleStandsBeforeTheWord) {
    // Play until "calle" and "artista" have both come up, each answered wrong.
    Session s(99, 5000);
    bool calle = false, artista = false;
    s.player.choose = [&](const Turn& t) {
        // Cuts the padding at the first blank; a word filling all eight cells has none, and substr
        // then returns it whole.
        std::string w = t.word.substr(0, t.word.find(' '));
        if (w == "calle") calle = true;
        if (w == "artista") artista = true;
        if (w == "calle" || w == "artista") return wrong_key(t.answer.code);
        return std::string(1, static_cast<char>('0' + t.answer.code));
    };
    s.player.turns_wanted = 5000;
    s.run();
    // Without this the loop below could pass without having checked either word.
    ASSERT_TRUE(calle && artista);
    for (const Turn& t : s.player.turns) {
        if (t.word == "calle   ") {
            EXPECT_EQ(t.slot, "   la");
            ASSERT_EQ(t.tones.size(), 1u);
            EXPECT_EQ(t.tones[0].length_ms, 5u);
        }
        if (t.word == "artista ") { EXPECT_EQ(t.slot, "el/la"); }
    }
}

TEST(ArticleQuiz, EitherArticleWordTakesOnlyKeyFive) {
    Session s(5, 3000);
    int tries = 0;
    s.player.choose = [&](const Turn& t) {
        if (t.answer.code != 5) return std::string(1, static_cast<char>('0' + t.answer.code));
        // Keys 1, 2 and 5 take turns over the el/la words, so three such words are enough to try
        // each key once, which the count after the run requires.
        return std::string(1, "125"[tries++ % 3]);
    };
    s.run();
    ASSERT_GE(tries, 3);
    for (const Turn& t : s.player.turns) {
        if (t.answer.code != 5) continue;
        SCOPED_TRACE(t.keys);
        EXPECT_EQ(t.slot, "el/la");
        EXPECT_EQ(t.tones.size(), t.keys == "5" ? 0u : 1u);
    }
}

TEST(ArticleQuiz, OtherKeysAtASelectionAreIgnored) {
    // "0" and other keys first, then the right key: one answer, right.
    Session s(11, 1);
    s.player.choose = [](const Turn& t) {
        // 0 and 6 lie just outside the valid keys 1 to 5. Esc is left out because it would end the
        // quiz.
        std::string keys = "0\r 9a6";
        // Appended as a char since a zero byte inside the literal would end the string there.
        keys += static_cast<char>(0);
        keys += static_cast<char>('0' + t.answer.code);
        return keys;
    };
    s.run();
    ASSERT_EQ(s.player.turns.size(), 1u);
    EXPECT_TRUE(s.player.turns[0].tones.empty());
    EXPECT_EQ(s.player.turns[0].score, "100% ");
    EXPECT_EQ(s.player.turns[0].count, "1");

    // "0" alone: nothing changes, the word still waits.
    Session z(11, 1);
    // After the ignored 0 the player is called again at the same word, sees that the last turn has
    // no slot yet and queues nothing, which ends the run.
    z.player.choose = [](const Turn&) { return std::string("0"); };
    z.run();
    EXPECT_TRUE(z.dev.tones.empty());
    EXPECT_EQ(text_at(z.con, 10, 5, 21), "   Enter Selection   ");
    EXPECT_EQ(text_at(z.con, 14, 13, 6), "_____ ");
    EXPECT_EQ(text_at(z.con, 10, 25, 15), "%%%%   Words: 0");
}

TEST(ArticleQuiz, EscAtPressKeyToContinueGoesOn) {
    Session s(3, 3);
    // 27 is Esc. It ends the quiz at a selection, but the pause takes it like other keys, so three
    // turns complete and the status is not the 0 of an Esc exit.
    s.player.continue_key = 27;
    EXPECT_EQ(s.run().status, STATUS_SCRIPT_ENDED);
    ASSERT_EQ(s.player.turns.size(), 3u);
    EXPECT_EQ(s.player.turns[2].count, "3");
    EXPECT_EQ(con_width(s.con), 40);
}

// The score's field is blanked after the score: no placeholder sign is
// left after a one-digit score.
TEST(ArticleQuiz, ScoreFieldHoldsTheScoreAlone) {
    struct Case {
        const char* plan;  // R right, W wrong
        // Percentages are cut, not rounded: 2 right of 3 is 200 / 3 = 66. The blanks after each
        // score are part of the expected field.
        std::vector<std::string> scores;
    } cases[] = {
        {"WRRR", {"0%   ", "50%  ", "66%  ", "75%  "}},
        {"RWRR", {"100% ", "50%  ", "66%  ", "75%  "}},
        {"WWWW", {"0%   ", "0%   ", "0%   ", "0%   "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        Session s(42, 4);
        // The plan is copied into the lambda and n steps through it once per word, so the number
        // of turns must not exceed its length.
        s.player.choose = [plan = std::string(c.plan), n = 0](const Turn& t) mutable {
            return plan[n++] == 'R' ? std::string(1, static_cast<char>('0' + t.answer.code))
                                    : wrong_key(t.answer.code);
        };
        s.run();
        ASSERT_EQ(s.player.turns.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(s.player.turns[i].score, c.scores[i]) << i;
            EXPECT_EQ(s.player.turns[i].count, std::to_string(i + 1));
        }
        // Columns 25 to 40: after a one-digit count in column 24, the blanks and the exit text
        // must be untouched.
        EXPECT_EQ(text_at(s.con, 1, 25, 40).substr(24), "    <Esc>=EXIT  ");
    }
    Session wrong(42, 1);
    wrong.player.choose = [](const Turn& t) { return wrong_key(t.answer.code); };
    wrong.run();
    EXPECT_EQ(text_at(wrong.con, 1, 25, 24), "  Score: 0%     Words: 1");
}

// A person of either sex takes el or la: guía, policía and mano (the
// player who plays first) with that hint are right with key 5 alone.
TEST(ArticleQuiz, CommonGenderPersonsTakeElLa) {
    // Word and hint cells joined, 8 + 9, so the blanks inside are padding. The hint is needed
    // because the same spelling also occurs with another meaning and another article.
    const std::vector<std::string> persons = {cp("guía    (persona)"), cp("policía (persona)"),
                                              "mano    (primero)"};
    auto person = [&](const Turn& t) {
        for (std::size_t i = 0; i < persons.size(); ++i)
            if (t.word + t.hint == persons[i]) return static_cast<int>(i);
        return -1;
    };
    Session s(7, 4000);
    s.player.choose = [&, n = 0](const Turn& t) mutable {
        if (person(t) < 0) return std::string(1, static_cast<char>('0' + t.answer.code));
        static constexpr const char* keys[] = {"5", "1", "2"};
        // One counter serves the three words together, so which key a given word gets depends on
        // the order of the draws; the long run lets each word meet all three keys.
        return std::string(keys[n++ % 3]);
    };
    s.run();
    std::vector<std::vector<bool>> seen(persons.size(), std::vector<bool>(3));
    for (const Turn& t : s.player.turns) {
        const int p = person(t);
        if (p < 0) continue;
        SCOPED_TRACE(t.word + t.hint + " key " + t.keys);
        EXPECT_EQ(t.slot, "el/la");
        EXPECT_EQ(t.tones.empty(), t.keys == "5");
        // Position 0 stands for key 5, positions 1 and 2 for keys 1 and 2.
        seen[p][t.keys[0] == '5' ? 0 : t.keys[0] - '0'] = true;
    }
    for (std::size_t p = 0; p < persons.size(); ++p)
        EXPECT_EQ(seen[p], std::vector<bool>({true, true, true})) << persons[p];
}

TEST(ArticleQuiz, EscAtASelectionEndsInEightyColumns) {
    Session s(8, 2);
    s.player.choose = [n = 0](const Turn& t) mutable {
        // The first word is answered and the second gets Esc, so the exit is tested after a score
        // has been drawn.
        return ++n == 2 ? std::string("\x1b") : std::string(1, static_cast<char>('0' + t.answer.code));
    };
    EXPECT_EQ(s.run().status, 0);
    EXPECT_EQ(con_width(s.con), 80);
    // The return to 80 columns must leave no trace of the quiz on any row.
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(row_utf8(s.con, y), "") << y;
}

// ---- draws

TEST(ArticleQuiz, EachWordFollowsTheDrawsAndTheTableOfThePreviousDraw) {
    const std::uint32_t seed = 31337;
    Session s(seed, 4000);
    s.player.choose = [](const Turn& t) { return wrong_key(t.answer.code); };
    s.run();
    ASSERT_EQ(s.player.turns.size(), 4000u);

    // The same generator, seeded alike, gives the draws.
    MemoryDevice spare;
    Console ref(spare);
    con_seed(ref, seed);
    // The quiz draws once before its first word. That draw shows no word and merely decides the
    // first word's table, so the reference must consume it too.
    int draw = con_random(ref) % 99;
    int hinted = 0;
    for (std::size_t i = 0; i < s.player.turns.size(); ++i) {
        const Turn& t = s.player.turns[i];
        int previous = draw;
        draw = con_random(ref) % 99;
        bool from_hinted = previous % 3 == 0;
        // A draw of 41 shows hinted record 20 if the draw before it was divisible by 3, such as
        // 33, and plain record 41 otherwise.
        int record = from_hinted ? draw / 2 : draw;
        ASSERT_EQ(t.answer.hinted, from_hinted) << "word " << i;
        // Records 70 and 71 show alike.
        if (!from_hinted && (record == 70 || record == 71))
            ASSERT_TRUE(t.answer.record == 70 || t.answer.record == 71);
        else ASSERT_EQ(t.answer.record, record) << "word " << i;
        ASSERT_NE(t.word, "plata   ");
        ASSERT_EQ(t.tones.size(), 1u);
        ASSERT_EQ(t.tones[0].length_ms, from_hinted ? 7u : 5u);
        hinted += from_hinted;
    }
    // 33 of the 99 possible draws are divisible by 3, so about 4000 / 3 = 1333 words should be
    // hinted; the bounds leave wide room around that.
    EXPECT_GT(hinted, 1100);
    EXPECT_LT(hinted, 1600);
}

TEST(ArticleQuiz, ScoreStaysRightPastSixteenBits) {
    // 66000 words pass 65535, where a 16-bit counter would wrap; the default choice answers them
    // all right, so the score must stay at 100%.
    Session s(77, 66000);
    s.run();
    ASSERT_EQ(s.player.turns.size(), 66000u);
    // At word 701 the product in the score is 701 * 100 = 70100, already past 16 bits although the
    // count itself is still small.
    EXPECT_EQ(s.player.turns[700].score, "100% ");
    EXPECT_EQ(s.player.turns.back().score, "100% ");
    EXPECT_EQ(s.player.turns.back().count, "66000");
    // Five digits reach column 28; the exit text from column 29 stays.
    EXPECT_EQ(text_at(s.con, 1, 25, 40), "  Score: 100%   Words: 66000<Esc>=EXIT  ");
}

// ---- the program

}  // namespace
