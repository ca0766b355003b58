// A wrong try's slip named in the status box's bottom row until the next
// key, with the try that follows; scripted whole runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout.h"
#include "test_session.h"

namespace {

using layout::REVIEW_COUNT;
using layout::REVIEW_WIDTH;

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
};

class SlipNamed : public DrillSession, public ::testing::WithParamInterface<Named> {};

TEST_P(SlipNamed, UntilTheNextKey) {
    const Named& n = GetParam();
    dev.type("n").type(cp(n.verb)).enter().type(n.keys);
    for (const char* f : n.before) dev.type(cp(f)).enter();
    for (const char* w : n.wrong) dev.type(cp(w)).enter();
    const std::size_t after = dev.mark();
    dev.type("x");
    const std::size_t next = dev.mark();
    EXPECT_EQ(run(), STATUS_SCRIPT_ENDED);
    Console hint = at_key(after);
    EXPECT_EQ(bottom_row(hint), n.shown);
    EXPECT_EQ(fg_at(hint, REVIEW_COUNT.x, REVIEW_COUNT.y), BRIGHT_WHITE);
    // The wrong answer itself is blanked, the cursor back at the form's start.
    EXPECT_EQ(hint.screen.cursor_x, layout::FORM_X);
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
    options.forms_due = 3;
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

}  // namespace
