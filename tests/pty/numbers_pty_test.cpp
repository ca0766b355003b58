// The number quiz in a pseudo-terminal.
#include <gtest/gtest.h>

#include <string>

#include "pty_env.h"
#include "pty_session.h"

namespace {

TEST(NumbersPty, RangeThenAnswersInWordsLineByLine) {
    PtySession s{{program_path("numbers")}};
    ASSERT_TRUE(s.wait_for("BEGINNING NUMBER [0] :"));
    s.send("22\r23\r");
    ASSERT_TRUE(s.wait_for("ENDING NUMBER [32767] : 23"));
    // Three answers from a range of two numbers, so at least one number comes up again.
    for (int y = 3; y <= 5; ++y) {
        s.settle();
        ASSERT_EQ(s.cursor_y(), y);
        // Which number comes first isn't fixed, so the test reads the question and answers what it
        // finds.
        const std::string asked = s.row(y);
        ASSERT_TRUE(asked == "22:" || asked == "23:") << asked;
        const bool two = asked == "22:";
        s.send(two ? "veintid'os\r" : "veintitr'es\r");
        ASSERT_TRUE(s.wait_for(two ? "22: veintidós" : "23: veintitrés"));
        s.settle();
        EXPECT_EQ(s.row(y), two ? "22: veintidós" : "23: veintitrés");
        EXPECT_EQ(s.cursor_y(), y + 1);  // the next number on the next line
        // The number and colon take three columns and a blank the fourth.
        EXPECT_EQ(s.cursor_x(), 5);
        // With two numbers in the range, the next must be the other one: none is asked twice
        // running.
        EXPECT_EQ(s.row(y + 1), two ? "23:" : "22:");
    }
    // Esc in an answer only goes back to the range prompt; the second Esc, sent there, ends the
    // program.
    s.send(kEsc);
    ASSERT_TRUE(s.wait_for("BEGINNING NUMBER [0] :"));
    s.settle();
    EXPECT_EQ(s.row(25), "BEGINNING NUMBER [0] :");
    s.send(kEsc);
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(same_modes(s.modes(), PtySession::fresh_modes()));
    // The final screen stays readable in the shell.
    const std::string shell = s.screen();
    EXPECT_NE(shell.find("BEGINNING NUMBER [0] :"), std::string::npos);
    // The answers given above the prompt must have survived too.
    EXPECT_NE(shell.find(": veinti"), std::string::npos);
}

TEST(NumbersPty, APastedLineArrivesWhole) {
    PtySession s{{program_path("numbers")}};
    ASSERT_TRUE(s.wait_for("BEGINNING NUMBER [0] :"));
    s.send("5\r6\r");
    ASSERT_TRUE(s.wait_for("ENDING NUMBER [32767] : 6"));
    s.settle();
    const std::string pasted = "abcdefghij klmnopqrst uvwxyzabcd efghijklmn opqrstuvwx yz";
    // All 57 characters must show up unbroken and in order, none lost or taken for a key sequence.
    s.send(pasted);  // one write, longer than any escape sequence
    ASSERT_TRUE(s.wait_for(pasted)) << s.screen();
    s.send("\x03");
    EXPECT_EQ(s.wait_exit(), 130);
}

TEST(NumbersPty, CtrlCEndsWithStatus130) {
    PtySession s{{program_path("numbers")}};
    ASSERT_TRUE(s.wait_for("BEGINNING NUMBER [0] :"));
    // Sent at the range prompt, where the paste test sends it in the middle of an answer; the
    // status is the same.
    s.send("\x03");
    EXPECT_EQ(s.wait_exit(), 130);
    EXPECT_TRUE(same_modes(s.modes(), PtySession::fresh_modes()));
}

}  // namespace
