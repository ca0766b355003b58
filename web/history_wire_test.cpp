// The answers and due forms the page hands between its two modules: whole
// round trips of awkward text, and strings that are not whole refused.
#include "history_wire.h"

#include <gtest/gtest.h>

TEST(HistoryWire, AnAnswerComesBackAsItWent) {
    Answer a;
    a.item = "pedir";
    a.group = "preterite 3sg";
    a.tense = "preterite";
    a.person = 3;
    a.mode = "vos";
    a.form = "pidi\u00f3";
    a.tries = 3;
    a.points = 0;
    a.right = false;
    a.gave_up = true;
    // Text that looks like the framing, an empty try (Enter alone), UTF-8.
    a.typed = {"12:pedi\u00f3", "", ":", "0:"};
    a.slips = {"stem", "another person", "", ""};
    Answer b;
    ASSERT_TRUE(answer_from_wire(answer_to_wire(a), &b));
    EXPECT_EQ(b.item, a.item);
    EXPECT_EQ(b.group, a.group);
    EXPECT_EQ(b.tense, a.tense);
    EXPECT_EQ(b.person, a.person);
    EXPECT_EQ(b.mode, a.mode);
    EXPECT_EQ(b.form, a.form);
    EXPECT_EQ(b.tries, a.tries);
    EXPECT_EQ(b.points, a.points);
    EXPECT_EQ(b.right, a.right);
    EXPECT_EQ(b.gave_up, a.gave_up);
    EXPECT_EQ(b.typed, a.typed);
    EXPECT_EQ(b.slips, a.slips);

    Answer plain;  // a program that scores right or wrong and keeps no typed text
    plain.item = "agua";
    plain.points = -1;
    plain.right = true;
    ASSERT_TRUE(answer_from_wire(answer_to_wire(plain), &b));
    EXPECT_EQ(b.points, -1);
    EXPECT_TRUE(b.typed.empty());
}

TEST(HistoryWire, AStringThatIsNotAWholeAnswerIsRefused) {
    Answer a;
    a.item = "tener";
    a.typed = {"tuve"};
    const std::string good = answer_to_wire(a);
    Answer b;
    b.item = "kept";
    for (const std::string& bad : {
             std::string{}, good.substr(0, good.size() - 1),  // cut short
             good + "1:x",                                    // a field too many
             "999999999999999999999:" + good,                 // a length past the end
             "6:tener" + good.substr(7),                      // misframed from there on
             std::string("-1:") + good,                       // a negative length
             good.substr(0, good.rfind("1:1")) + "2:-1",      // a negative count of tries
             good.substr(0, good.rfind("1:0")) + "2:-1",      // a negative count of slips
         }) {
        EXPECT_FALSE(answer_from_wire(bad, &b)) << bad;
        EXPECT_EQ(b.item, "kept");  // untouched
    }
}

TEST(HistoryWire, DueFormsComeBackInOrder) {
    const std::vector<DueForm> forms = {{"acostarse", "negative_imperative", 2, 1'767'000'000'000},
                                        {"ca\u00f1ar", "present", 6, 0}};
    std::vector<DueForm> back;
    ASSERT_TRUE(due_forms_from_wire(due_forms_to_wire(forms), &back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].verb, "acostarse");
    EXPECT_EQ(back[0].tense, "negative_imperative");
    EXPECT_EQ(back[0].person, 2);
    EXPECT_EQ(back[0].due_ms, 1'767'000'000'000);
    EXPECT_EQ(back[1].verb, "ca\u00f1ar");
    EXPECT_TRUE(due_forms_from_wire("", &back));
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(due_forms_from_wire("5:tener7:present", &back));  // a form cut short
}
