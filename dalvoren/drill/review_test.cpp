// --review: every form due is asked, verb by verb, with the review's label
// and the forms left on the screen; a plain start shows how many are due.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "review.h"
#include "temp_dir.h"
#include "test_session.h"

namespace {

constexpr std::int64_t t0 = 1'800'000'000'000;  // 2027-01-15
constexpr std::int64_t day = 24 * 3600 * 1000;

// One session of the drill with these arguments on its own device,
// recording to the history at path, with the due forms as main adds them.
int session(const std::string& path, std::int64_t now, std::vector<const char*> args, bool review,
            MemoryDevice& dev) {
    Request request;
    request.words.assign(args.begin(), args.end());
    DrillOptions options = drill_options(request);
    std::vector<DueForm> due;
    std::string error;
    EXPECT_TRUE(due_forms(path, "dalvoren", session_mode(options), now, &due, &error)) << error;
    add_due_forms(options, due, review);
    auto store = open_sqlite_store("dalvoren", path, [now] { return now; });
    Console con(dev);
    const int status = run_drill(con, *store, options);
    EXPECT_EQ(store->error(), "");
    return status;
}

std::string status_box(const ConScreen& s) { return text_at(s, 57, 3, 19) + "|" + text_at(s, 57, 5, 19); }

std::size_t due_count(const std::string& path, std::int64_t now, const char* mode = "plain") {
    std::vector<DueForm> due;
    std::string error;
    EXPECT_TRUE(due_forms(path, "dalvoren", mode, now, &due, &error)) << error;
    return due.size();
}

TEST(Review, EveryDueFormAskedOnceThenNoneDue) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    {  // With x: caber's yo, tú and vosotros missed, hablar's él missed.
        MemoryDevice dev;
        dev.type("n").type("caber").enter().type("1");
        dev.type("cabo").enter().type("quepo").enter();
        dev.type("cabs").enter().type("cabes").enter();
        dev.type("cabe").enter().type("cabemos").enter();
        dev.type("cabeis").enter().type("cab'eis").enter();
        dev.type("caben").enter();
        dev.type("0").type("hablar").enter().type("1");
        dev.type("hablo").enter().type("hablas").enter().enter();  // él given up
        dev.type("hablamos").enter().type("habl'ais").enter().type("hablan").enter();
        dev.esc();
        ASSERT_EQ(session(path, t0, {"x"}, false, dev), 0);
    }
    EXPECT_EQ(due_count(path, t0 + day - 1), 0u);
    EXPECT_EQ(due_count(path, t0 + day), 3u);  // the vosotros form is not asked in plain sessions
    EXPECT_EQ(due_count(path, t0 + day, "vosotros"), 4u);

    {  // A plain start says how many are due and how to review them.
        MemoryDevice dev;
        dev.keep_screens = true;
        dev.type("n").esc();
        ASSERT_EQ(session(path, t0 + day, {}, false, dev), 0);
        EXPECT_EQ(status_box(dev.at_key.at(1)), "3 due: R or F2     |dalvoren --review  ");
    }

    // The review: only the due cells asked, the rest shown after them; a
    // form given up comes back after the others until typed right.
    MemoryDevice dev;
    dev.keep_screens = true;
    dev.type("n").enter();  // caber, the most overdue: its present, yo and tú asked
    const std::size_t caber_asked = dev.mark();
    dev.type("quepo").enter();
    const std::size_t one_answered = dev.mark();
    dev.enter();  // tú given up: asked again later
    const std::size_t given_up = dev.mark();
    dev.type("0").enter();  // hablar: its él alone
    const std::size_t hablar_asked = dev.mark();
    dev.type("habla").enter();
    const std::size_t hablar_done = dev.mark();
    dev.type("0").enter();  // caber's tú again
    const std::size_t asked_again = dev.mark();
    dev.type("cabes").enter();
    const std::size_t done = dev.mark();
    dev.type("0").enter();  // none left: a chosen verb
    const std::size_t chosen = dev.mark();
    dev.esc();
    ASSERT_EQ(session(path, t0 + day, {}, true, dev), 0);

    EXPECT_EQ(status_box(dev.at_key.at(caber_asked)), "REVIEW             |3 forms left       ");
    EXPECT_EQ(text_at(dev.at_key.at(caber_asked), 17, 3, 5), "caber");
    EXPECT_EQ(text_at(dev.at_key.at(caber_asked), 5, 6, 21), "PRESENT INDICATIVE   ");
    EXPECT_EQ(text_at(dev.at_key.at(caber_asked), 9, 12, 5), "     ");  // él not shown yet
    EXPECT_EQ(status_box(dev.at_key.at(one_answered)), "REVIEW             |2 forms left       ");
    // tú given up: the rest of the tense shown, not asked; tú still to come.
    const ConScreen& after = dev.at_key.at(given_up);
    EXPECT_EQ(text_at(after, 9, 12, 5), "cabe ");
    EXPECT_EQ(text_at(after, 9, 14, 7), "cabemos");
    EXPECT_EQ(text_at(after, 9, 18, 5), "caben");
    EXPECT_EQ(status_box(after), "REVIEW             |2 forms left       ");
    EXPECT_EQ(text_at(dev.at_key.at(hablar_asked), 17, 3, 6), "hablar");
    EXPECT_EQ(text_at(dev.at_key.at(hablar_asked), 9, 8, 5), "     ");  // yo not shown yet
    EXPECT_EQ(text_at(dev.at_key.at(hablar_done), 9, 8, 5), "hablo");
    EXPECT_EQ(status_box(dev.at_key.at(hablar_done)), "REVIEW             |1 form left        ");
    EXPECT_EQ(text_at(dev.at_key.at(asked_again), 17, 3, 5), "caber");
    EXPECT_EQ(status_box(dev.at_key.at(done)), "REVIEW             |none due now       ");
    const std::string drawn = text_at(dev.at_key.at(chosen), 17, 3, 6);
    EXPECT_NE(drawn, "hablar");
    EXPECT_NE(drawn.substr(0, 5), "caber");

    // One recorded answer for each due form, and one for the re-ask.
    std::vector<AnswerRow> rows;
    std::string error;
    ASSERT_TRUE(read_answers(path, "dalvoren", &rows, &error)) << error;
    std::vector<std::string> review;
    for (const AnswerRow& r : rows)
        if (r.time_ms == t0 + day)
            review.push_back(r.answer.item + " " + r.answer.tense + " " + std::to_string(r.answer.person) +
                             (r.answer.gave_up ? " given up" : ""));
    EXPECT_EQ(review, (std::vector<std::string>{"caber present 1", "caber present 2 given up",
                                                "hablar present 3", "caber present 2"}));
    EXPECT_EQ(due_count(path, t0 + day + 1), 0u);
}

// R at the menu, F2 at the infinitive box and Enter at the menu in a
// review draw the next due verb; the status line says what Enter draws,
// and the box the command for the session's mode.
TEST(Review, StartedFromInsideTheDrill) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    {
        auto store = open_sqlite_store("dalvoren", path, [] { return t0; });
        store->begin_session();
        Answer caber, ir;
        caber.item = "caber", caber.tense = "present", caber.person = 1, caber.mode = "plain";
        ir.item = "ir", ir.tense = "future", ir.person = 5, ir.mode = "vosotros";
        for (Answer* a : {&caber, &ir}) {
            a->group = a->tense;
            a->tries = 2;
            a->right = true;
            store->record(*a);
        }
    }
    {  // A plain session: the vosotros form is not its own.
        MemoryDevice dev;
        dev.keep_screens = true;
        dev.type("n").type("ser").enter();
        const std::size_t menu = dev.mark();
        dev.type("r");
        const std::size_t drawn = dev.mark();
        dev.esc();
        ASSERT_EQ(session(path, t0 + day, {}, false, dev), 0);
        EXPECT_EQ(status_box(dev.at_key.at(menu)), "1 due: R or F2     |dalvoren --review  ");
        EXPECT_EQ(text_at(dev.at_key.at(drawn), 17, 3, 5), "caber");
        EXPECT_EQ(status_box(dev.at_key.at(drawn)), "REVIEW             |1 form left        ");
    }
    MemoryDevice dev;
    dev.keep_screens = true;
    dev.type("n");
    const std::size_t start = dev.mark();
    dev.type("se").ext(SCAN_F2);  // what was typed goes: caber at once
    const std::size_t drawn = dev.mark();
    dev.type("quepo").enter();
    const std::size_t answered = dev.mark();
    dev.enter();  // one key: the next due verb
    const std::size_t next = dev.mark();
    dev.esc();
    ASSERT_EQ(session(path, t0 + day, {"x"}, false, dev), 0);
    EXPECT_EQ(status_box(dev.at_key.at(start)), "2 due: R or F2     |dalvoren --review x");
    EXPECT_EQ(text_at(dev.at_key.at(drawn), 17, 3, 5), "caber");
    EXPECT_EQ(status_box(dev.at_key.at(drawn)), "REVIEW             |2 forms left       ");
    EXPECT_EQ(text_at(dev.at_key.at(answered), 57, 4, 19), " ENTER: ir         ");
    // The infinitive box's side says what Enter draws: the due verbs while any are left.
    EXPECT_EQ(text_at(dev.at_key.at(start), 10, 4, 33), "Enter draws: the 100 chosen verbs");
    EXPECT_EQ(text_at(dev.at_key.at(answered), 10, 4, 32), "Enter draws: the due verbs first");
    EXPECT_EQ(text_at(dev.at_key.at(next), 17, 3, 2), "ir");
    EXPECT_EQ(text_at(dev.at_key.at(next), 5, 6, 17), "FUTURE INDICATIVE");
}

// A verb with due forms in two tenses: the finished tense, a form given up
// and the cells shown after it, stays until Enter, which the status line
// says draws the next tense; the next tense's screen only then.
TEST(Review, AFinishedTenseStaysUntilEnter) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    {
        std::int64_t now = t0;
        auto store = open_sqlite_store("dalvoren", path, [&now] { return now; });
        store->begin_session();
        for (const char* tense : {"preterite", "present_perfect"}) {
            Answer a;
            a.item = "comer", a.tense = tense, a.person = 2, a.mode = "plain";
            a.group = std::string(tense) + " 2sg";
            a.tries = 2;
            a.right = true;
            store->record(a);
            now += 1000;  // the preterite the more overdue: asked first
        }
        ASSERT_EQ(store->error(), "");
    }
    MemoryDevice dev;
    dev.keep_screens = true;
    dev.type("n").ext(SCAN_F2);  // comer's preterite: its tú asked
    const std::size_t asked = dev.mark();
    dev.enter();  // given up
    const std::size_t finished = dev.mark();
    dev.enter();
    const std::size_t next = dev.mark();
    dev.type("has comido").enter();
    const std::size_t done = dev.mark();
    dev.esc();
    ASSERT_EQ(session(path, t0 + 2 * day, {}, false, dev), 0);
    EXPECT_EQ(text_at(dev.at_key.at(asked), 5, 6, 20), "PRETERITE INDICATIVE");
    const ConScreen& s = dev.at_key.at(finished);
    EXPECT_EQ(text_at(s, 5, 6, 20), "PRETERITE INDICATIVE");
    EXPECT_EQ(text_at(s, 9, 8, 4), "comí");
    EXPECT_EQ(text_at(s, 9, 10, 13), "comiste shown");
    EXPECT_EQ(text_at(s, 9, 18, 8), "comieron");
    EXPECT_EQ(text_at(s, 57, 4, 19), " ENTER: next tense ");
    EXPECT_EQ(text_at(dev.at_key.at(next), 5, 6, 15), "PRESENT PERFECT");
    EXPECT_EQ(text_at(dev.at_key.at(next), 9, 10, 10), "          ");  // tú asked, not shown
    // Then the preterite's tú again, given up: Enter names the verb.
    EXPECT_EQ(text_at(dev.at_key.at(done), 9, 8, 7), "he comi");
    EXPECT_EQ(text_at(dev.at_key.at(done), 57, 4, 19), " ENTER: comer      ");
}

// The status line names the next due verb only whole: one too long for it
// is "the next verb".
TEST(Review, TheStatusLineNeverCutsAVerb) {
    for (const char* verb : {"acostumbrarse", "desobedecer"}) {
        TempDir dir;
        const std::string path = dir / "progress.sqlite";
        {
            auto store = open_sqlite_store("dalvoren", path, [] { return t0; });
            store->begin_session();
            Answer a;
            a.item = verb, a.tense = "present", a.group = "present 1sg", a.person = 1, a.mode = "plain";
            a.tries = 2;
            a.right = true;
            store->record(a);
        }
        MemoryDevice dev;
        dev.keep_screens = true;
        dev.type("n");
        const std::size_t start = dev.mark();
        dev.esc();
        ASSERT_EQ(session(path, t0 + day, {}, true, dev), 0);
        EXPECT_EQ(text_at(dev.at_key.at(start), 57, 4, 19),
                  std::string(verb) == "desobedecer" ? " ENTER: desobedecer" : " ENTER: next verb  ");
    }
}

// A pronominal verb's compound tense, and its ir a: drawn with its "se",
// the menu turned to the tense's page (C once, C twice), the tense asked.
TEST(Review, APronominalVerbsCompoundTense) {
    const struct {
        const char* tense;
        const char* title;
    } cases[] = {{"present_perfect", "PRESENT PERFECT  "}, {"going_to", "IR A + INFINITIVE"}};
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir / "progress.sqlite";
        {
            auto store = open_sqlite_store("dalvoren", path, [] { return t0; });
            store->begin_session();
            Answer a;
            a.item = "acostarse";
            a.tense = c.tense;
            a.group = std::string(c.tense) + " 1sg";
            a.person = 1;
            a.mode = "plain";
            a.tries = 2;
            a.right = true;
            store->record(a);
            ASSERT_EQ(store->error(), "");
        }
        MemoryDevice dev;
        dev.keep_screens = true;
        dev.type("n").enter();
        const std::size_t asked = dev.mark();
        dev.esc();
        ASSERT_EQ(session(path, t0 + day, {}, true, dev), 0);
        EXPECT_EQ(text_at(dev.at_key.at(asked), 17, 3, 9), "acostarse");
        EXPECT_EQ(text_at(dev.at_key.at(asked), 5, 6, 17), c.title);
        EXPECT_EQ(status_box(dev.at_key.at(asked)), "REVIEW             |1 form left        ");
    }
}

// A verb the drill would not take, as a damaged history may hold, is never
// drawn or conjugated.
TEST(Review, DrawsOnlyVerbsTheDrillTakes) {
    // clang-format off
    struct Case {
        const char* verb;
        bool drawn;
    } cases[] = {{"caber", true},  {"so\u00f1ar", true}, {"", false},        {"a,b\"c", false},
                 {"acostarse", true}, {"hablarsese", false}, {"xyz", false},     {"\xff" "ar", false}, {"abcdefghijklmnopqar", false}};
    // clang-format on
    for (const Case& c : cases) {
        std::string letters;
        EXPECT_EQ(drawable_verb(c.verb, &letters), c.drawn) << c.verb;
    }
    std::string long_verb(10000, 'a');
    std::string letters;
    EXPECT_FALSE(drawable_verb(long_verb + "ar", &letters));

    // Nor is a tense or a person the drill does not ask.
    DrillOptions options;
    add_due_forms(options,
                  {{"caber", "present", 1, 0},
                   {"caber", "no_such_tense", 1, 0},
                   {"caber", "present", 7, 0},
                   {"caber", "imperative", 1, 0},  // the imperative has no 1sg
                   {"caber", "participles", 2, 0},
                   {"caber", "participles", 3, 0},
                   {"", "present", 2, 0},
                   {"soler", "future", 1, 0},  // recorded before the drill knew soler lacks it
                   {"soler", "negative_imperative", 2, 0},
                   {"soler", "conditional_perfect", 3, 0},
                   {"soler", "going_to", 1, 0},
                   {"soler", "present", 1, 0}},
                  true);
    ASSERT_EQ(options.review_forms.size(), 3u);
    EXPECT_EQ(options.review_forms[1].tense, "participles");
    EXPECT_EQ(options.review_forms[2].verb, "soler");
    EXPECT_EQ(options.review_forms[2].tense, "present");
}

}  // namespace
