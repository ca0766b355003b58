// The ser/estar quiz's history: one row per answer, one per session with
// its score however it ends, on a temporary database.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "golden_screen.h"
#include "memory_device.h"
#include "progress.h"
#include "serestar_quiz.h"
#include "recorded_history.h"

namespace {

constexpr std::int64_t t0 = history_t0;
// The quiz's SEPARATOR as text; the two must change together, or read_line finds no word.
const std::string SEP = " \u2500\u2500 ";

// A word as the quiz showed it on its line, and the verb that is right.
struct Shown {
    std::string adjective, meaning;
    bool ser = false;
};

// Reads the 46 columns from 15 to 60, the width of the quiz's answer window, and splits them at
// the separators: "listo ── ready ── " gives listo and ready, with ser false because ready is the
// estar meaning.
Shown read_line(const ConScreen& s, int row) {
    const std::string text = text_at(s, 15, row, 46);
    Shown w;
    const std::size_t a = text.find(SEP);
    // After a failed first search a + SEP.size() wraps round to a small number; b then means
    // nothing, and the check below leaves on a alone.
    const std::size_t b = text.find(SEP, a + SEP.size());
    if (a == std::string::npos || b == std::string::npos) {
        ADD_FAILURE() << "no word on row " << row << ": " << text;
        return w;
    }
    w.adjective = text.substr(0, a);
    w.meaning = text.substr(a + SEP.size(), b - a - SEP.size());
    // Finds the row by its word, so each adjective may stand in the table only once; the meaning
    // would not do, as "sick" belongs to both enfermo and malo.
    for (const Adjective& adj : adjective_table)
        if (w.adjective == adj.word) w.ser = w.meaning == adj.with_ser;
    return w;
}

// Answers each word as plan says ('R' right, 'W' wrong; space is ser, any
// other key estar), then Esc, or with esc_at_end false lets the script run
// out.
struct Player {
    MemoryDevice& dev;
    std::string plan;
    bool esc_at_end = true;
    std::vector<Shown> shown;

    // The callback keeps this, so a Player must stay where it was built, undestroyed, for as long
    // as its device waits for keys.
    explicit Player(MemoryDevice& d) : dev(d) {
        dev.on_key_wait = [this](const ConScreen& s) {
            // shown grows by one for each planned answer, so equal sizes mean that the plan is
            // used up; with no key typed here, the run ends with the device's end_status.
            if (shown.size() == plan.size()) {
                if (esc_at_end) dev.esc();
                return;
            }
            shown.push_back(read_line(s, s.cursor_y));
            // Equal truth values mean space: for an estar word a planned 'W' compares false with
            // false and types space, the wrong verb, while a ser word with 'W' types e.
            const bool say_ser = shown.back().ser == (plan[shown.size() - 1] == 'R');
            dev.type(say_ser ? " " : "e");
        };
    }
};

struct SerestarProgress : ::testing::Test, RecordedHistory {
    SerestarProgress() : RecordedHistory("serestar") {}
    // Declared before player and con, which are both built on it.
    MemoryDevice dev;
    Player player{dev};
    Console con{dev};
};

TEST_F(SerestarProgress, EveryAnswerIsARowAndEscEndsWithTheScore) {
    player.plan = "RWRRWRRRWW";  // 6 of 10 right
    ASSERT_EQ(run_serestar(con, *store), 0);
    EXPECT_EQ(store->error(), "");
    const std::vector<AnswerRow> rows = answers();
    const std::vector<SessionRow> session = sessions();
    ASSERT_EQ(rows.size(), player.plan.size());
    // Turns true once a word asks for estar, which takes an odd pick among the first nine of the
    // ten words.
    bool both = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Shown& w = player.shown[i];
        SCOPED_TRACE(std::to_string(i) + ": " + w.adjective + " " + w.meaning);
        const Answer& a = rows[i].answer;
        EXPECT_EQ(a.item, w.adjective);
        EXPECT_EQ(a.group, w.meaning);
        EXPECT_EQ(a.form, w.ser ? "ser" : "estar");
        EXPECT_EQ(a.right, player.plan[i] == 'R');
        EXPECT_EQ(a.tries, 1);
        EXPECT_FALSE(a.gave_up);
        EXPECT_EQ(a.points, -1);
        both |= !w.ser;
    }
    EXPECT_TRUE(player.shown[0].ser);  // the first word always asks for ser
    EXPECT_TRUE(both);                 // and some later one for estar
    ASSERT_EQ(session.size(), 1u);
    EXPECT_EQ(session[0].started_ms, t0 + 1000);
    EXPECT_EQ(session[0].score, 60);  // as the screen's "= 60%"
    EXPECT_EQ(session[0].answers, 10);
    // One step of 1000 ms for the start, one for each of the ten answers and one for the end make
    // 12.
    EXPECT_EQ(session[0].ended_ms, t0 + 1000 * (2 + 10));
    EXPECT_NE(screen_utf8(con).find("Score: 6 correct out of 10 tries = 60%"), std::string::npos);
}

TEST_F(SerestarProgress, SessionEnds) {
    struct Case {
        const char* what;
        std::string plan;
        bool esc_at_end;
        int end_status;
        int status, score;
    } cases[] = {
        {"Esc at the first word", "", true, STATUS_SCRIPT_ENDED, 0, -1},
        {"Ctrl-C at the first word", "", false, STATUS_INTERRUPT, STATUS_INTERRUPT, -1},
        {"Ctrl-C after three answers", "RWW", false, STATUS_INTERRUPT, STATUS_INTERRUPT, 33},
        {"the script ends after two", "RR", false, STATUS_SCRIPT_ENDED, STATUS_SCRIPT_ENDED, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A history of its own for each case, in place of the fixture's, so that exactly one
        // session can be expected below.
        RecordedHistory h("serestar");
        MemoryDevice md;
        md.end_status = c.end_status;
        Player pl{md};
        pl.plan = c.plan;
        pl.esc_at_end = c.esc_at_end;
        Console cn{md};
        EXPECT_EQ(run_serestar(cn, *h.store), c.status);
        const std::vector<SessionRow> sessions = h.sessions();
        ASSERT_EQ(sessions.size(), 1u);
        EXPECT_GT(sessions[0].ended_ms, sessions[0].started_ms);  // ended, however it ended
        EXPECT_EQ(sessions[0].score, c.score);
        EXPECT_EQ(sessions[0].answers, static_cast<int>(c.plan.size()));
        EXPECT_EQ(h.answers().size(), c.plan.size());
    }
}


// Recording changes nothing on the screen.
TEST_F(SerestarProgress, ScreensAsWithoutAStore) {
    player.plan = "RWWRR";
    dev.keep_screens = true;
    ASSERT_EQ(run_serestar(con, *store), 0);
    MemoryDevice plain;
    plain.keep_screens = true;
    Player again{plain};
    again.plan = player.plan;
    Console pc{plain};
    ASSERT_EQ(run_serestar(pc), 0);
    // The loop uses one index for both lists, so unequal lengths have to stop the test here.
    ASSERT_EQ(dev.at_key.size(), plain.at_key.size());
    for (std::size_t i = 0; i < dev.at_key.size(); ++i)
        EXPECT_TRUE(same_screen(dev.at_key[i], plain.at_key[i])) << "key " << i;
    EXPECT_TRUE(same_screen(con.screen, pc.screen));
}

}  // namespace
