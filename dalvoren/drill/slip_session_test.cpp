// A wrong try's slip named in the status box's bottom row until the next
// key, with the try that follows; scripted whole runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout.h"
#include "progress_answers.h"
#include "report_groups.h"
#include "stats.h"
#include "temp_dir.h"
#include "test_session.h"

namespace {

using layout::REVIEW_COUNT;
using layout::REVIEW_WIDTH;
using progress_fixture::capture;

std::string bottom_row(const Console& c) {
    std::string t = text_at(c, REVIEW_COUNT.x, REVIEW_COUNT.y, REVIEW_WIDTH);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

struct Named {
    const char* name;
    const char* verb;
    const char* keys;                 // the tense's menu keys
    std::vector<const char*> before;  // right answers of the cells before (UTF-8)
    std::vector<const char*> wrong;   // the wrong tries, in order
    const char* shown;                // the row after the last of them
    bool vos = false;                 // the session in vos mode
};

class SlipNamed : public DrillSession, public ::testing::WithParamInterface<Named> {};

TEST_P(SlipNamed, UntilTheNextKey) {
    const Named& n = GetParam();
    dev.type("n").type(cp(n.verb)).enter().type(n.keys);
    for (const char* f : n.before) dev.type(cp(f)).enter();
    const std::size_t start = dev.mark();
    for (const char* w : n.wrong) dev.type(cp(w)).enter();
    const std::size_t after = dev.mark();
    dev.type("x");
    const std::size_t next = dev.mark();
    EXPECT_EQ(run(n.vos ? std::vector<std::string>{"vos"} : std::vector<std::string>{}), STATUS_SCRIPT_ENDED);
    Console hint = at_key(after);
    EXPECT_EQ(bottom_row(hint), n.shown);
    EXPECT_EQ(fg_at(hint, REVIEW_COUNT.x, REVIEW_COUNT.y), BRIGHT_WHITE);
    // The wrong answer itself is blanked, the cursor back where it began.
    EXPECT_EQ(hint.screen.cursor_x, at_key(start).screen.cursor_x);
    EXPECT_EQ(hint.screen.cursor_y, at_key(start).screen.cursor_y);
    EXPECT_EQ(bottom_row(at_key(next)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SlipNamed,
    ::testing::Values(Named{"Accent", "comer", "4", {}, {"comi"}, "accent · 2nd try"},
                      Named{"AccentAgain", "comer", "4", {}, {"comi", "cómi"}, "accent · 3rd try"},
                      Named{"AnotherPerson", "comer", "4", {}, {"comiste"}, "tú form · 2nd try"},
                      Named{"Pronoun", "acostarse", "1", {}, {"acuesto"}, "pronoun · 2nd try"},
                      Named{"Stem", "tener", "4", {"tuve"}, {"tenió"}, "stem · 2nd try"},
                      Named{"Auxiliary", "comer", "c1", {}, {"habo comido"}, "auxiliary · 2nd try"},
                      Named{"SubjectPronoun", "comer", "1", {}, {"yo como"}, "pronoun · 2nd try"},
                      Named{"SubjectPronounAfter", "comer", "8", {}, {"come tu"}, "pronoun · 2nd try"},
                      Named{"OtherHalfNoAccent", "tener", "8", {"ten"}, {"tene"}, "affirmative · 2nd", true},
                      Named{"Doubled", "acostarse", "cc1", {}, {"me estoy acostándome"}, "pronoun · 2nd try"},
                      Named{"LongKindShortTry", "comer", "4", {}, {"comimos"}, "nosotros form · 2nd"},
                      Named{"NotThisForm",
                            "tener",
                            "1",
                            {},
                            {"hablo", "x", "y", "z", "w", "v", "u", "t", "s"},
                            "not this form"}),
    [](const auto& p) { return std::string(p.param.name); });

// What the row held comes back after the key: here the forms due.
TEST_F(DrillSession, TheRowsCountComesBackAfterTheKey) {
    DrillOptions options = drill_options(Request{});
    options.review_forms = {{"caber", "present", 1}, {"caber", "present", 2}, {"ir", "future", 3}};
    dev.type("n").type("comer").enter().type("4").type("comi").enter();
    const std::size_t after = dev.mark();
    dev.type(cp("comí")).enter();
    const std::size_t next = dev.mark();
    NullStore store;
    EXPECT_EQ(run_drill(con, store, options), STATUS_SCRIPT_ENDED);
    EXPECT_EQ(bottom_row(at_key(after)), "accent · 2nd try");
    EXPECT_EQ(bottom_row(at_key(next)), "dalvoren --review");
    EXPECT_EQ(fg_at(at_key(next), REVIEW_COUNT.x, REVIEW_COUNT.y), LIGHT_GREY);
}

// A given-up form and a right one leave the row alone.
TEST_F(DrillSession, NoSlipNamedWithoutAWrongTry) {
    dev.type("n").type("comer").enter().type("4").type(cp("comí")).enter().enter();
    const std::size_t after = dev.mark();
    dev.type("x");
    EXPECT_EQ(run(), STATUS_SCRIPT_ENDED);
    EXPECT_EQ(bottom_row(at_key(after)), "");
}

// The report of a session's slips: counted by kind in --stats, each try's
// in the slip column of --stats --csv; comiste typed for comí no wrong answer
// for comí; acuesto for me acuesto a pronoun missed, not a stem change.
TEST_F(DrillSession, TheKindsGoToTheReportAndTheCsv) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    constexpr std::int64_t now = 1'800'000'000'000;
    dev.type("n").type("comer").enter().type("4");
    for (const char* a : {"comi", "comiste", "comí", "comiste", "comió", "comimos", "comieron"})
        dev.type(cp(a)).enter();
    dev.type("0").type("acostarse").enter().type("1");
    for (const char* a :
         {"acuesto", "me acuesto", "te acuestas", "se acuesta", "nos acostamos", "se acuestan"})
        dev.type(cp(a)).enter();
    dev.type("0").type("tener").enter().type("4");
    for (const char* a : {"tuve", "tenió", "", "tuvo", "tuvimos", "tuvieron"}) dev.type(cp(a)).enter();
    dev.esc();
    {
        auto store = open_sqlite_store("dalvoren", path, [] { return now; });
        EXPECT_EQ(run_drill(con, *store, drill_options(Request{})), 0);
        EXPECT_EQ(store->error(), "");
    }
    const StatsGrouping g = dalvoren_report_grouping();
    StatsRequest q{"dalvoren", path, now + 1000, g.heading, g.order, g.label, g.group_sql, true, g.drawable};
    q.change_kinds = g.change_kinds;
    const std::string report = capture(print_stats, q);
    EXPECT_NE(report.find("Slips, wrong tries by kind: accent 1, another person 1, pronoun 1, stem 1\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("  comi     for com\u00ed"), std::string::npos) << report;
    EXPECT_EQ(report.find("comiste  for"), std::string::npos) << report;
    EXPECT_NE(report.find("pronouns in the present "), std::string::npos) << report;
    EXPECT_EQ(report.find("stem changes in the present "), std::string::npos) << report;
    EXPECT_NE(report.find("irregular forms in the preterite "), std::string::npos) << report;
    const std::string csv = capture(print_csv, q);
    EXPECT_NE(csv.find(",comi|comiste|com\u00ed,accent|another person|,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",acuesto|me acuesto,pronoun|,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",teni\u00f3|,stem|,"), std::string::npos) << csv;
}

}  // namespace
