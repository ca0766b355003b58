/*
 * Plays one question of each of two quizzes through a pseudo-terminal, then leaves with Esc and
 * checks the exit status and that the terminal settings are back as they were. Each key is sent
 * only after the prompt it answers has appeared.
 */
#include <gtest/gtest.h>

#include "pty_env.h"
#include "pty_session.h"

namespace {

TEST(ArticlesPty, TitleThenAWordAnsweredThenEsc) {
    PtySession s{{program_path("articles")}};
    ASSERT_TRUE(s.wait_for("PRESS ANY KEY TO BEGIN"));
    // wait_for returns as soon as its text is there, while other rows may still be on their way.
    s.settle();
    EXPECT_NE(s.row(3).find("BRAVELINA"), std::string::npos);
    s.send("x");
    ASSERT_TRUE(s.wait_for("Enter Selection"));
    s.settle();
    // The 40-column screen is centred: columns 21 to 60 of the terminal.
    EXPECT_EQ(s.text_at(21, 23, 40), " 1=EL   2=LA   3=LOS   4=LAS   5=EL/LA  ");
    EXPECT_EQ(s.bg(21, 23), 2);
    // Column 14 of the centred screen is column 34 of the terminal.
    EXPECT_EQ(s.text_at(20 + 14, 13, 6), "_____ ");
    s.send("1");
    ASSERT_TRUE(s.wait_for("Press Key to Continue"));
    s.settle();
    EXPECT_EQ(s.text_at(20 + 24, 25, 1), "1");  // one word counted
    s.send(" ");
    ASSERT_TRUE(s.wait_for("Enter Selection"));
    s.send("\x1b");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(same_modes(s.modes(), PtySession::fresh_modes()));
}

TEST(SerestarPty, BannerAnswersAndTheScoreLeftInTheShell) {
    PtySession s{{program_path("serestar")}};
    ASSERT_TRUE(s.wait_for("Jorpinel"));
    s.settle();
    EXPECT_EQ(s.text_at(1, 1, 3), "═══");
    s.send(" ");  // the first word always asks for ser
    ASSERT_TRUE(s.wait_for(" ── ser"));
    s.send("\x1b");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(same_modes(s.modes(), PtySession::fresh_modes()));
    EXPECT_NE(s.screen().find("Score: 1 correct out of 1 tries = 100%"), std::string::npos);
}

}  // namespace
