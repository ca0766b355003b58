// What the student practises: Enter's draw from the commonest verbs
// (--common, key L) and the persons in a shuffled order (--shuffle, key S),
// the chosen verbs and the persons' order staying the default.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "dalvoren_program.h"
#include "drill_steps.h"
#include "frequency.h"
#include "test_session.h"

namespace {

// Every answer recorded, in order.
struct Recorded final : ProgressStore {
    std::vector<Answer> answers;
    void begin_session() override {}
    void record(const Answer& a) override { answers.push_back(a); }
    void end_session(int) override {}
    std::string error() const override { return {}; }
};

struct Practice : DrillSession {
    Recorded store;
    // The whole program on this command line (after "dalvoren"), as main reads it.
    int run_line(std::vector<const char*> args) {
        const Request request = parse_request(dalvoren_program, args);
        EXPECT_EQ(request.ask, Request::Ask::RUN) << request.error;
        return run_drill(con, store, drill_options(request));
    }
};

std::size_t rank_of(std::string_view verb) {
    const auto at = std::find(verbs_by_frequency.begin(), verbs_by_frequency.end(), verb);
    return at == verbs_by_frequency.end() ? 0 : static_cast<std::size_t>(at - verbs_by_frequency.begin()) + 1;
}

// 1,000 draws at a level, each seeded run its own: all of them among the
// level's verbs, with their meanings, nearly every one of them drawn.
TEST_F(DrillSession, DrawsAtALevelStayInIt) {
    for (int level : {25, 100}) {
        SCOPED_TRACE(level);
        std::set<std::string> drawn;
        for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
            dev.seed = seed;
            con_randomize(con);
            Drill d(con, no_progress);
            d.common_level = level;
            EntryWord entry;
            const char* meaning = pick_random_verb(d, entry);
            const std::size_t rank = rank_of(entry.view());
            ASSERT_TRUE(rank >= 1 && rank <= static_cast<std::size_t>(level)) << entry.c_str();
            EXPECT_NE(meaning, nullptr) << entry.c_str();
            drawn.insert(std::string(entry.view()));
        }
        EXPECT_GE(drawn.size(), static_cast<std::size_t>(level) * 9 / 10);
    }
}

// A review draws its due verbs first at any level, as with the chosen verbs.
TEST_F(DrillSession, ReviewDrawsFirstAtALevel) {
    Drill d(con, no_progress);
    d.common_level = 25;
    d.review = true;
    d.review_left = {{"caber", "present", 1}};
    EntryWord entry;
    pick_random_verb(d, entry);
    EXPECT_EQ(entry.view(), "caber");
}

// Without --common, the draw is the chosen verbs' as it always was: the
// generator's next number modulo 100.
TEST_F(DrillSession, DefaultDrawIsTheChosenVerbs) {
    MemoryDevice twin_dev;
    Console twin(twin_dev);
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
        dev.seed = twin_dev.seed = seed;
        con_randomize(con);
        con_randomize(twin);
        Drill d(con, no_progress);
        for (int i = 0; i < 1000; ++i) {
            EntryWord entry;
            const char* meaning = pick_random_verb(d, entry);
            const ChosenVerb& expected = chosen_verbs[con_random(twin) % std::size(chosen_verbs)];
            ASSERT_EQ(entry.view(), std::string_view(expected.infinitive));
            EXPECT_STREQ(meaning, expected.meaning);
        }
    }
}

// --common draws from the commonest verbs from the first verb on; what is
// drawn is asked and recorded as any verb is; the boxes' sides say what
// is drawn and how the persons are asked.
TEST_F(Practice, CommonVerbsDrawnAskedAndRecorded) {
    dev.type("n").enter();  // the first draw
    const std::size_t drawn = dev.mark();
    dev.type("1").enter();  // the present's first person given up
    dev.esc();
    EXPECT_EQ(run_line({"--common", "25"}), 0);
    const Console screen = at_key(drawn);
    std::string verb = text_at(screen, 17, 3, 17);
    verb.erase(verb.find(' '));
    const std::size_t rank = rank_of(verb);
    EXPECT_TRUE(rank >= 1 && rank <= 25) << verb;
    EXPECT_EQ(text_at(screen, 3, 4, 43), "╚═ <L> Enter draws: the commonest 25 ═════╝");
    EXPECT_EQ(text_at(screen, 3, 5, 43), "┌─ <S> persons in order ──────────────────┐");
    ASSERT_EQ(store.answers.size(), 1u);
    EXPECT_EQ(store.answers[0].item, verb);
    EXPECT_EQ(store.answers[0].tense, "present");
    EXPECT_EQ(store.answers[0].person, 1);
}

// Key L steps through the draws and back to the chosen verbs; key S
// switches the order; either case; the line in each box's side follows.
TEST_F(Practice, KeysLAndSChangeTheDrawAndTheOrder) {
    dev.type("n").type("hablar").enter();
    std::vector<std::size_t> at;
    for (const char* k : {"l", "L", "l", "l", "l", "s", "S"}) {
        dev.type(k);
        at.push_back(dev.mark());
    }
    dev.esc();
    EXPECT_EQ(run_line({}), 0);
    const std::string all = std::to_string(frequency_level_size(1000));
    const std::vector<std::string> draws = {"the commonest 25", "the commonest 100", "the commonest 500",
                                            "the commonest " + all, "the 100 chosen verbs"};
    for (std::size_t i = 0; i < draws.size(); ++i)
        EXPECT_EQ(text_at(at_key(at[i]), 6, 4, 18 + draws[i].size()), "<L> Enter draws: " + draws[i] + " ");
    EXPECT_EQ(text_at(at_key(at[5]), 6, 5, 21), "<S> persons shuffled ");
    EXPECT_EQ(text_at(at_key(at[6]), 6, 5, 21), "<S> persons in order ");
    EXPECT_EQ(text_at(at_key(at[6]), 3, 4, 43), "╚═ <L> Enter draws: the 100 chosen verbs ═╝");
}

// --shuffle: the cursor visits every person row asked once, in an order
// the seed gives; the rows stay where they are.  Without it, in order.
TEST_F(Practice, ShuffledPersonsVisitEachRowOnce) {
    auto visits = [&](std::uint32_t seed, std::vector<const char*> args) {
        MemoryDevice run;
        run.keep_screens = true;
        run.seed = seed;
        run.type("n").type("hablar").enter().type("1");
        const std::size_t first = run.mark();
        for (int i = 0; i < 5; ++i) run.enter();  // each given up; the vosotros row not asked
        const std::size_t shown = run.mark();
        run.esc();
        Console con_run(run);
        NullStore none;
        const Request request = parse_request(dalvoren_program, args);
        EXPECT_EQ(run_drill(con_run, none, drill_options(request)), 0);
        EXPECT_EQ(text_at(run.at_key.at(shown), 5, layout::person_row(FIRST_PLURAL), 12), "1pl hablamos");
        std::vector<int> rows;
        for (std::size_t i = first; i < first + 5; ++i) rows.push_back(run.at_key.at(i).cursor_y);
        return rows;
    };
    using layout::person_row;
    const std::vector<int> in_order = {person_row(FIRST_SINGULAR), person_row(SECOND_SINGULAR),
                                       person_row(THIRD_SINGULAR), person_row(FIRST_PLURAL),
                                       person_row(THIRD_PLURAL)};
    EXPECT_EQ(visits(1, {}), in_order);
    EXPECT_EQ(visits(2, {}), in_order);
    const std::vector<int> one = visits(1, {"--shuffle"}), two = visits(2, {"--shuffle"});
    EXPECT_NE(one, two);
    for (const std::vector<int>& order : {one, two}) {
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, in_order);
    }
}

// The options as the command line and the page give them.
TEST(PracticeOptions, CommonAndShuffleFromTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        int level;
        bool shuffle;
    } cases[] = {
        {{}, 0, false},
        {{"--common", "100"}, 100, false},
        {{"vos", "--shuffle", "--common", "1000"}, 1000, true},
    };
    for (const Case& c : cases) {
        for (Where place : {Where::TERMINAL, Where::PAGE}) {
            const Request r = parse_request(dalvoren_program, c.args, place);
            ASSERT_EQ(r.ask, Request::Ask::RUN) << r.error;
            const DrillOptions o = drill_options(r);
            EXPECT_EQ(o.common_level, c.level);
            EXPECT_EQ(o.shuffle, c.shuffle);
        }
    }
    const Request bad = parse_request(dalvoren_program, std::vector<const char*>{"--common", "50"});
    EXPECT_EQ(bad.error, "--common takes 25, 100, 500 or 1000, not '50'");
}

}  // namespace
