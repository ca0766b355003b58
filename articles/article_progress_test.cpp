// The article quiz's history: one row per answered word, one per session
// with its score however it ends, on a temporary database.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "article_quiz.h"
#include "cp437.h"
#include "golden_screen.h"
#include "memory_device.h"
#include "progress.h"
#include "recorded_history.h"
#include "word_tables.h"

namespace {

constexpr std::int64_t t0 = history_t0;

std::string padded(const char* s, std::size_t width) {
    std::string out = s ? s : "";
    out.resize(width, ' ');
    return out;
}

// A word as the quiz showed it, found in its table.
struct Shown {
    int code = 0;
    std::string item;   // as the history must keep it, UTF-8
    std::string table;  // "words" or "hinted words"
};

// The word and hint cells (8 and 9, code page 437) looked up; the hint's
// padding is not part of the item.
Shown lookup(const std::string& word, const std::string& hint) {
    for (const WordRecord& r : word_table)
        if (padded(r.word, 8) == word && hint == std::string(9, ' '))
            return {r.code, cp437_to_utf8(r.word), "words"};
    for (const HintedWordRecord& r : hinted_word_table) {
        const std::string h = r.hint ? "(" + std::string(r.hint) + ")" : std::string(9, ' ');
        if (padded(r.word, 8) != word || h != hint) continue;
        std::string item = cp437_to_utf8(r.word);
        if (r.hint) {
            std::string inner = r.hint;
            inner.erase(0, inner.find_first_not_of(' '));
            inner.erase(inner.find_last_not_of(' ') + 1);
            item += " (" + cp437_to_utf8(inner) + ")";
        }
        return {r.code, item, "hinted words"};
    }
    ADD_FAILURE() << "no such word: '" << word << "' '" << hint << "'";
    return {};
}

const char* const article_of[] = {"el", "la", "los", "las", "el/la"};

// Plays the quiz from the screen: the title left with a key, each word
// answered right or wrong as `right_at` says, then Esc at a selection (or,
// with esc_at_end false, the script simply runs out).
struct Player {
    MemoryDevice& dev;
    std::vector<bool> right_at;  // one per word to answer
    bool esc_at_end = true;
    std::vector<Shown> shown;

    explicit Player(MemoryDevice& d) : dev(d) {
        dev.on_key_wait = [this](const ConScreen& s) { react(s); };
    }
    void react(const ConScreen& s) {
        if (s.width == 80) {
            dev.type("x");
            return;
        }
        const std::string row5 = row_cp437(s, 5).substr(9, 21);
        if (row5 == "Press Key to Continue") {
            dev.type(" ");
        } else if (shown.size() < right_at.size()) {
            shown.push_back(lookup(row_cp437(s, 13).substr(19, 8), row_cp437(s, 15).substr(14, 9)));
            const int code = shown.back().code;
            const int key = right_at[shown.size() - 1] ? code : code % ARTICLE_CODES + 1;
            dev.key('0' + key);
        } else if (esc_at_end) {
            dev.esc();
        }
    }
};

struct ArticleProgress : ::testing::Test, RecordedHistory {
    ArticleProgress() : RecordedHistory("articles") {}
    MemoryDevice dev;
    Player player{dev};
    Console con{dev};

    void expect_rows(const std::vector<AnswerRow>& rows) {
        ASSERT_EQ(rows.size(), player.shown.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("word " + std::to_string(i) + ": " + player.shown[i].item);
            const Answer& a = rows[i].answer;
            EXPECT_EQ(a.item, player.shown[i].item);
            EXPECT_EQ(a.group, player.shown[i].table);
            EXPECT_EQ(a.form, article_of[player.shown[i].code - 1]);
            EXPECT_EQ(a.right, bool(player.right_at[i]));
            EXPECT_FALSE(a.gave_up);
            EXPECT_EQ(a.tries, 1);
            EXPECT_EQ(a.points, -1);
        }
    }
};

TEST_F(ArticleProgress, EveryAnswerIsARowAndEscEndsWithTheScore) {
    // Right, wrong, right...: 8 of 12 right, 66%.
    player.right_at = {true, false, true, true, false, true, true, false, true, true, false, true};
    dev.seed = 9;  // a draw with words of both tables, two of them with hints
    ASSERT_EQ(run_articles(con, *store), 0);
    EXPECT_EQ(store->error(), "");
    const std::vector<AnswerRow> rows = answers();
    expect_rows(rows);
    // The words of this seed's draw include these (UTF-8, the hint's
    // padding cut).
    auto kept = [&](const std::string& item, const char* table) {
        for (const AnswerRow& r : rows)
            if (r.answer.item == item && r.answer.group == table) return true;
        return false;
    };
    EXPECT_TRUE(kept("cura (medical)", "hinted words"));
    EXPECT_TRUE(kept("capital (d\u00f3lares)", "hinted words"));
    bool plain = false;
    for (const AnswerRow& r : rows) plain |= r.answer.group == "words";
    EXPECT_TRUE(plain);

    const std::vector<SessionRow> s = sessions();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].started_ms, t0 + 1000);
    EXPECT_EQ(s[0].score, 66);  // the unanswered word at the Esc not counted
    EXPECT_EQ(s[0].answers, 12);
    for (const AnswerRow& r : rows) {
        EXPECT_EQ(r.session, s[0].id);
        EXPECT_LT(r.time_ms, s[0].ended_ms);
    }
}

// Sessions ended in different ways: the score of the words answered, or
// none before the first answer.
TEST_F(ArticleProgress, SessionEnds) {
    struct Case {
        const char* what;
        std::vector<bool> right_at;
        bool esc_at_end;
        int end_status;  // when the script runs out
        int status, score;
    } cases[] = {
        {"Esc at the first word", {}, true, STATUS_SCRIPT_ENDED, 0, -1},
        {"Ctrl-C at the first word", {}, false, STATUS_INTERRUPT, STATUS_INTERRUPT, -1},
        {"Ctrl-C after three answers", {true, false, false}, false, STATUS_INTERRUPT, STATUS_INTERRUPT, 33},
        {"Esc after four right", {true, true, true, true}, true, STATUS_SCRIPT_ENDED, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedHistory h("articles");
        MemoryDevice md;
        md.end_status = c.end_status;
        Player pl{md};
        pl.right_at = c.right_at;
        pl.esc_at_end = c.esc_at_end;
        Console cn{md};
        EXPECT_EQ(run_articles(cn, *h.store), c.status);
        const std::vector<SessionRow> rows = h.sessions();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_GT(rows[0].ended_ms, rows[0].started_ms);  // ended, however it ended
        EXPECT_EQ(rows[0].score, c.score);
        EXPECT_EQ(rows[0].answers, static_cast<int>(c.right_at.size()));
        EXPECT_EQ(h.answers().size(), c.right_at.size());
    }
}


// Recording changes nothing on the screen or in the clicks.
TEST_F(ArticleProgress, ScreensAsWithoutAStore) {
    player.right_at = {true, false, true, false, false};
    dev.keep_screens = true;
    ASSERT_EQ(run_articles(con, *store), 0);
    MemoryDevice plain;
    plain.keep_screens = true;
    Player again{plain};
    again.right_at = player.right_at;
    Console pc{plain};
    ASSERT_EQ(run_articles(pc), 0);
    ASSERT_EQ(dev.at_key.size(), plain.at_key.size());
    for (std::size_t i = 0; i < dev.at_key.size(); ++i)
        EXPECT_TRUE(same_screen(dev.at_key[i], plain.at_key[i])) << "key " << i;
    EXPECT_TRUE(same_screen(con.screen, pc.screen));
    EXPECT_EQ(dev.tones.size(), plain.tones.size());
    EXPECT_EQ(answers().size(), 5u);
}

}  // namespace
