// The number quiz's history: one row per finished answer (typed right or
// given up), one per session however it ends, on a temporary database.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cp437.h"
#include "golden_screen.h"
#include "memory_device.h"
#include "number_test_script.h"
#include "number_quiz.h"
#include "pc.h"
#include "progress.h"
#include "spell_number.h"
#include "recorded_history.h"

namespace {

constexpr std::int64_t t0 = history_t0;

// Every cell, its colour and the cursor.

std::string words_of(int n) { return spelled_words(static_cast<std::uint16_t>(n)); }

struct NumberProgress : ::testing::Test, RecordedHistory {
    NumberProgress() : RecordedHistory("numbers") {}
    Student dev;
    Console con{dev};

    void then(std::function<void()> step) { dev.steps.push_back(std::move(step)); }
    int asked() const { return std::stoi(row_utf8(con, con.screen.cursor_y)); }
};

// One answer of the table: the keys typed for the number n asked, and
// the row it must leave.
struct AnswerCase {
    const char* what;
    std::function<std::string(int n)> keys;
    int tries;
    bool right, gave_up;
};

const AnswerCase answer_cases[] = {
    {"right at once", [](int n) { return keys_for(words_of(n)) + "\r"; }, 1, true, false},
    {"wrong, then right", [](int n) { return "x\r" + keys_for(words_of(n)) + "\r"; }, 2, true, false},
    {"given up (Enter alone)", [](int) { return std::string("\r"); }, 1, false, true},
    {"wrong twice, then given up", [](int) { return std::string("x\rxy\r\r"); }, 3, false, true},
    {"right with Backspace in it", [](int n) { return "q\b" + keys_for(words_of(n)) + "\r"; }, 1, true,
     false},
};

TEST_F(NumberProgress, EveryFinishedAnswerIsARowAndEscEndsTheSession) {
    dev.type("0\r10\r");
    std::vector<int> asked_numbers;
    for (const AnswerCase& c : answer_cases)
        then([&] {
            asked_numbers.push_back(asked());
            dev.type(c.keys(asked_numbers.back()));
        });
    // Esc in the middle of an answer leaves the series unrecorded; a second
    // range, then Esc at its beginning prompt ends the program.
    then([&] { dev.type("un").esc(); });
    then([&] { dev.type("1000\r1999\r"); });
    then([&] {
        asked_numbers.push_back(asked());
        dev.enter();
    });
    then([&] { dev.esc(); });
    then([&] { dev.esc(); });
    ASSERT_EQ(run_numbers(con, *store), 0);
    EXPECT_EQ(store->error(), "");

    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), std::size(answer_cases) + 1);
    for (std::size_t i = 0; i < std::size(answer_cases); ++i) {
        const AnswerCase& c = answer_cases[i];
        SCOPED_TRACE(c.what);
        const Answer& a = rows[i].answer;
        EXPECT_EQ(a.item, std::to_string(asked_numbers[i]));
        EXPECT_EQ(a.group, "0-10");
        EXPECT_EQ(a.form, cp437_to_utf8(words_of(asked_numbers[i])));
        EXPECT_EQ(a.tries, c.tries);
        EXPECT_EQ(a.right, c.right);
        EXPECT_EQ(a.gave_up, c.gave_up);
        EXPECT_EQ(a.points, -1);
        EXPECT_EQ(a.tense, "");
        EXPECT_EQ(a.person, 0);
        EXPECT_EQ(a.mode, "");
    }
    // Each try's text as typed, Enter alone an empty one.
    EXPECT_EQ(rows[1].answer.typed,
              (std::vector<std::string>{"x", cp437_to_utf8(words_of(asked_numbers[1]))}));
    EXPECT_EQ(rows[3].answer.typed, (std::vector<std::string>{"x", "xy", ""}));
    // The second range's answer, given up: its words in UTF-8, the blank
    // the speller leaves before "mil" trimmed.
    const Answer& last = rows.back().answer;
    EXPECT_EQ(last.group, "1000-1999");
    EXPECT_EQ(last.item, std::to_string(asked_numbers.back()));
    EXPECT_EQ(last.form.rfind("mil", 0), 0u) << last.form;
    EXPECT_EQ(last.form, cp437_to_utf8(words_of(asked_numbers.back())));

    const std::vector<SessionRow> s = sessions();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].started_ms, t0 + 1000);  // the first reading of the clock
    EXPECT_EQ(s[0].score, -1);              // the quiz keeps no score
    EXPECT_EQ(s[0].answers, static_cast<int>(rows.size()));
    for (const AnswerRow& r : rows) {
        EXPECT_EQ(r.session, s[0].id);
        EXPECT_GT(r.time_ms, s[0].started_ms);
        EXPECT_LT(r.time_ms, s[0].ended_ms);
    }
}

// Ctrl-C (or any end from outside) in the middle of an answer: the answers
// before it are kept and the session is ended with them.
TEST_F(NumberProgress, EndedFromOutsideMidAnswer) {
    dev.end_status = STATUS_INTERRUPT;
    dev.type("0\r10\r");
    then([&] { dev.enter(); });     // given up
    then([&] { dev.type("do"); });  // then the script ends
    ASSERT_EQ(run_numbers(con, *store), STATUS_INTERRUPT);
    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].answer.gave_up);
    const std::vector<SessionRow> s = sessions();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NE(s[0].ended_ms, -1);
    EXPECT_EQ(s[0].answers, 1);
    EXPECT_EQ(s[0].score, -1);
}

// Esc at the first prompt: a session with no answers.
TEST_F(NumberProgress, NoAnswerStillASession) {
    dev.esc();
    ASSERT_EQ(run_numbers(con, *store), 0);
    EXPECT_TRUE(answers().empty());
    const std::vector<SessionRow> s = sessions();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].answers, 0);
    EXPECT_NE(s[0].ended_ms, -1);
}

// Recording changes nothing on the screen: the same keys show the same
// screens with the store and without it.
TEST_F(NumberProgress, ScreensAsWithoutAStore) {
    auto script = [](MemoryDevice& d) {
        d.keep_screens = true;
        d.type("0\r10\r").enter().type("x\r").enter().type("tr").esc().esc();
    };
    script(dev);
    ASSERT_EQ(run_numbers(con, *store), 0);
    MemoryDevice plain;
    script(plain);
    Console pc{plain};
    ASSERT_EQ(run_numbers(pc), 0);
    ASSERT_EQ(dev.at_key.size(), plain.at_key.size());
    for (std::size_t i = 0; i < dev.at_key.size(); ++i)
        EXPECT_TRUE(same_screen(dev.at_key[i], plain.at_key[i])) << "key " << i;
    EXPECT_TRUE(same_screen(con.screen, pc.screen));
    EXPECT_EQ(dev.tones.size(), plain.tones.size());
    EXPECT_EQ(answers().size(), 2u);
}

}  // namespace
