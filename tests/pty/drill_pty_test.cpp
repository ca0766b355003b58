// The drill in a pseudo-terminal: composed letters, a rejected entry, the
// tense screens and the score left in the shell.
#include <gtest/gtest.h>

#include "pty_env.h"
#include "pty_session.h"

namespace {

struct DrillPty : ::testing::Test {
    // Built anew for each test, so no verb or score carries over from one to the next.
    PtySession s{{program_path("dalvoren")}, 80, 25, {{"DRILL_SOUND", "off"}}};

    // Leaves every test at an empty infinitive prompt, with the intro already answered.
    void SetUp() override {
        ASSERT_TRUE(s.wait_for("DO YOU WANT INSTRUCTIONS?"));
        s.send("n");
        ASSERT_TRUE(s.wait_for("ENTER INFINITIVE"));
    }
};

TEST_F(DrillPty, ComposedLettersAndARejectedEntry) {
    s.send("pi:n~'a'e");
    ASSERT_TRUE(s.wait_for("Infinitive: piünñáé"));
    s.send("\r");
    ASSERT_TRUE(s.wait_for("SELECTION NOT VALID"));
    // These cells are read while the message is up. No key is sent before the next wait, so the
    // prompt has to come back by itself, with the entry cleared and the colour at 57,4 back from
    // 13 to 15.
    EXPECT_EQ(s.text_at(53, 4, 1), "█");
    EXPECT_EQ(s.fg(53, 4), 13);
    EXPECT_EQ(s.fg(57, 4), 13);
    ASSERT_TRUE(s.wait_for("ENTER INFINITIVE"));
    s.settle();
    EXPECT_EQ(s.cursor_x(), 17);
    EXPECT_EQ(s.cursor_y(), 3);
    EXPECT_EQ(s.fg(57, 4), 15);
}

TEST_F(DrillPty, TenerPreteriteImperativeAndParticiples) {
    s.send("tener\r");
    ASSERT_TRUE(s.wait_for("'to have'"));
    s.send("?4");
    ASSERT_TRUE(s.wait_for("3pl tuvieron"));
    EXPECT_EQ(s.text_at(9, 8, 4), "tuve");
    s.send("8");
    ASSERT_TRUE(s.wait_for("2sg ten/no tengas"));
    EXPECT_EQ(s.text_at(9, 8, 4), "────");
    // Persons stand two rows apart from row 8, so the second person plural, the fifth, is in row
    // 16.
    EXPECT_EQ(s.text_at(9, 16, 16), "tened/no tengáis");
    s.send("9");
    ASSERT_TRUE(s.wait_for("Past Part  tenido"));
    EXPECT_EQ(s.text_at(16, 21, 8), "teniendo");
    EXPECT_EQ(s.text_at(9, 10, 15), "ten/no tengas  ");  // key 9 keeps the rows
}

TEST_F(DrillPty, EscAfterScoredAnswersLeavesTheScoreInTheShell) {
    s.send("tener\r");
    ASSERT_TRUE(s.wait_for("SELECT FROM BELOW"));
    s.send("4");
    ASSERT_TRUE(s.wait_for("ENTER CORRECT FORMS"));
    s.send("tuve\r");
    s.send("tuviste\r");
    s.send("tuv");
    // Shows that the second answer reached the screen before Esc is sent.
    ASSERT_TRUE(s.wait_for("tuviste"));
    s.send(kEsc);
    EXPECT_EQ(s.wait_exit(), 0);
    // Both finished answers are right at the first try, hence 100.
    EXPECT_NE(s.screen().find("Quiz Score: 100"), std::string::npos) << s.screen();
    EXPECT_NE(s.screen().find("(2 forms tested)"), std::string::npos);
    EXPECT_NE(s.screen().find("Congratulations!"), std::string::npos);
}

}  // namespace
