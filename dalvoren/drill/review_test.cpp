// --review: the verbs a student has missed are drawn first, each with the
// tense of its most due form shown at once; answers go to the history.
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

// One session of the drill on its own device, recording to the history at path.
int session(const std::string& path, std::int64_t now, DrillOptions options, MemoryDevice& dev) {
    auto store = open_sqlite_store("dalvoren", path, [now] { return now; });
    options.progress = store.get();
    Console con(dev);
    return run_drill(con, options);
}

TEST(Review, DrawsTheMissedVerbFirstWithItsTenseShown) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    {  // presentar's present: 1sg missed once, the rest right; hablar's all right
        MemoryDevice dev;
        dev.type("n").type("presentar").enter().type("1");
        dev.type("presiento").enter().type("presento").enter();
        for (const char* f : {"presentas", "presenta", "presentamos", "presentan"}) dev.type(f).enter();
        dev.type("0").type("hablar").enter().type("1");
        for (const char* f : {"hablo", "hablas", "habla", "hablamos", "hablan"}) dev.type(f).enter();
        dev.esc();
        ASSERT_EQ(session(path, t0, DrillOptions{}, dev), 0);
    }
    const std::vector<ReviewDraw> due = due_draws(path, "dalvoren", t0 + day);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].verb, "presentar");
    EXPECT_EQ(due[0].tense, "present");

    DrillOptions review;
    for (const ReviewDraw& d : due) review.review_verbs.push_back({d.verb, d.tense});
    MemoryDevice dev;
    dev.keep_screens = true;
    dev.type("n").enter();  // Enter alone: the review draw
    const std::size_t asked = dev.mark();
    dev.type("presento").enter().esc();
    ASSERT_EQ(session(path, t0 + day, review, dev), 0);
    MemoryDevice view_dev;
    Console screen(view_dev);
    screen.screen = dev.at_key.at(asked);
    EXPECT_EQ(text_at(screen, 17, 3, 9), "presentar");
    EXPECT_EQ(text_at(screen, 5, 6, 21), "PRESENT INDICATIVE   ");
    EXPECT_EQ(text_at(screen, 53, 4, 23), "◄ │ ENTER CORRECT FORMS");
    // Right at the first try it moves up to box 2: due again a day later.
    EXPECT_TRUE(due_draws(path, "dalvoren", t0 + day + day / 2).empty());
    EXPECT_EQ(due_draws(path, "dalvoren", t0 + 2 * day).size(), 1u);
}

}  // namespace
