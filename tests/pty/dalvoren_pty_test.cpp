/*
 * Runs the built dalvoren program in a pseudo-terminal, types at it and checks what the terminal
 * then shows, as well as the exit status and terminal modes it leaves. Each test starts its own
 * process, and those on the second fixture begin once the infinitive prompt is up. Sending a key
 * doesn't wait for its effect, so the tests first wait for a text that proves the program got
 * there, and settle before reading the cursor. Positions are column, then row, both counted from
 * 1.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <vector>

#include "pty_env.h"
#include "pty_session.h"

namespace {

struct DalvorenPty : ::testing::Test {
    PtySession s{{program_path("dalvoren")}, 80, 25, {{"DRILL_SOUND", "off"}}};
};

// Sessions that start at the first infinitive prompt.
struct DalvorenAtEntry : DalvorenPty {
    // A fatal failure here keeps the test body from running on a program that never reached the
    // prompt.
    void SetUp() override { ASSERT_TRUE(to_infinitive_box(s)); }
};

TEST_F(DalvorenPty, IntroInColoursThenWorkingScreen) {
    ASSERT_TRUE(s.wait_for("DO YOU WANT INSTRUCTIONS?"));
    s.settle();
    EXPECT_NE(s.row(3).find("TELQUORAN"), std::string::npos);
    EXPECT_EQ(s.text_at(30, 5, 8), "DALVOREN");
    EXPECT_EQ(s.fg(30, 5), 14);  // yellow
    EXPECT_EQ(s.fg(2, 1), 2);    // green shade
    EXPECT_EQ(s.text_at(2, 1, 1), "░");
    s.send("n");
    ASSERT_TRUE(s.wait_for("Infinitive:"));
    s.settle();
    EXPECT_EQ(s.text_at(5, 3, 11), "Infinitive:");
    EXPECT_EQ(s.fg(5, 3), 2);
    EXPECT_EQ(s.text_at(53, 4, 1), "◄");
    // The label fills columns 5 to 15 and a blank follows, so typing starts at 17; later cursor
    // checks count from there.
    EXPECT_EQ(s.cursor_x(), 17);
    EXPECT_EQ(s.cursor_y(), 3);
}

TEST_F(DalvorenAtEntry, FunctionKeyAndRightArrowAreDecoded) {
    s.send("hablar\r");
    ASSERT_TRUE(s.wait_for("SELECT FROM BELOW"));
    s.send("0");
    ASSERT_TRUE(s.wait_for("ENTER INFINITIVE"));
    // Each right arrow brings back one letter of the verb entered before: four give habl and put
    // the cursor at 17 + 4 = 21. F1 must keep this half-typed entry, so that two more arrows
    // complete hablar.
    s.send(kRight + kRight + kRight + kRight);
    ASSERT_TRUE(s.wait_for("habl"));
    s.send(kF1);
    ASSERT_TRUE(s.wait_for("DO YOU WANT INSTRUCTIONS?"));
    s.send("n");
    ASSERT_TRUE(s.wait_for("Infinitive: habl"));
    s.settle();
    EXPECT_EQ(s.cursor_x(), 21);
    s.send(kRight + kRight + "\r");
    ASSERT_TRUE(s.wait_for("SELECT FROM BELOW"));
    EXPECT_EQ(s.text_at(17, 3, 6), "hablar");
}

TEST_F(DalvorenAtEntry, TooSmallATerminalPausesAndDropsWhatIsTypedMeanwhile) {
    s.send("hab");
    ASSERT_TRUE(s.wait_for("Infinitive: hab"));
    s.resize(70, 20);
    ASSERT_TRUE(s.wait_for("80x25"));
    EXPECT_NE(s.screen().find("70x20"), std::string::npos);
    s.send("lar\r");  // typed blind
    // Gives the program time to read the blind keys while the terminal is still too small. Read
    // after the resize, they would count as ordinary typing.
    s.pump(300);
    s.resize(80, 25);
    ASSERT_TRUE(s.wait_for("Infinitive: hab"));
    s.settle();
    EXPECT_EQ(s.row(3).find("habl"), std::string::npos) << s.row(3);
    EXPECT_EQ(s.cursor_x(), 20);
    EXPECT_EQ(s.cursor_y(), 3);
    s.send("l");
    // The spare room is halved: (100 - 80) / 2 = 10 columns and (31 - 25) / 2 = 3 rows. The label
    // moves from 5,3 to 15,6 and the cursor from 21,3 to 31,6.
    s.resize(100, 31);  // larger: the screen is centred
    ASSERT_TRUE(s.wait_for("Infinitive: habl"));
    s.settle();
    EXPECT_EQ(s.text_at(15, 6, 11), "Infinitive:");
    EXPECT_EQ(s.cursor_x(), 31);
    EXPECT_EQ(s.cursor_y(), 6);
}

TEST(DalvorenEnds, EscAndCtrlCGiveTheTerminalBackWithTheSummary) {
    // Esc is a normal end; Ctrl-C reports 128 + 2, the shell's status for SIGINT.
    struct {
        const char* key;
        int status;
    } cases[] = {{"\x1b", 0}, {"\x03", 130}};
    for (const auto& c : cases) {
        PtySession s{{program_path("dalvoren")}, 80, 25, {{"DRILL_SOUND", "off"}}};
        ASSERT_TRUE(to_infinitive_box(s));
        s.send(c.key);
        EXPECT_EQ(s.wait_exit(), c.status);
        EXPECT_TRUE(same_modes(s.modes(), PtySession::fresh_modes())) << c.status;
        EXPECT_NE(s.screen().find("(0 forms tested)"), std::string::npos) << c.status;
        EXPECT_NE(s.output.find("\x1b[?1049l"), std::string::npos) << c.status;  // alternate screen left
    }
}

TEST(DalvorenSignals, TerminationAndCrashSignalsRestoreTheTerminal) {
    std::vector<int> signals = {SIGTERM, SIGHUP};
#ifndef DRILL_SANITIZED  // there the sanitizers take the crash signals
    signals.push_back(SIGSEGV);
#endif
    for (int sig : signals) {
        PtySession t{{program_path("dalvoren")}, 80, 25, {{"DRILL_SOUND", "off"}}};
        // The signal must come after the program has taken over the terminal, or there would be
        // nothing to restore.
        ASSERT_TRUE(t.wait_for("DO YOU WANT INSTRUCTIONS?"));
        t.kill_child(sig);
        // SIGTERM, number 15, gives 143, for example.
        EXPECT_EQ(t.wait_exit(), 128 + sig);
        EXPECT_TRUE(same_modes(t.modes(), PtySession::fresh_modes())) << sig;
        EXPECT_NE(t.output.find("\x1b[?1049l"), std::string::npos) << sig;  // alternate screen left
    }
}

TEST_F(DalvorenAtEntry, ComposedLettersAndARejectedEntry) {
    // The colon and the tilde each type a letter by themselves, ü and ñ, while the apostrophe
    // waits for its vowel: nine keys make seven letters.
    s.send("pi:n~'a'e");
    ASSERT_TRUE(s.wait_for("Infinitive: piünñáé"));
    s.send("\r");
    ASSERT_TRUE(s.wait_for("SELECTION NOT VALID"));
    EXPECT_EQ(s.text_at(53, 4, 1), "█");
    EXPECT_EQ(s.fg(53, 4), 13);
    EXPECT_EQ(s.fg(57, 4), 13);
    ASSERT_TRUE(s.wait_for("ENTER INFINITIVE"));
    s.settle();
    EXPECT_EQ(s.cursor_x(), 17);
    EXPECT_EQ(s.cursor_y(), 3);
    EXPECT_EQ(s.fg(57, 4), 15);
}

TEST_F(DalvorenAtEntry, TenerPreteriteImperativeAndParticiples) {
    s.send("tener\r");
    ASSERT_TRUE(s.wait_for("'to have'"));
    // With ? before it, the tense key shows the forms at once instead of asking for them.
    s.send("?4");
    ASSERT_TRUE(s.wait_for("3pl tuvieron"));
    EXPECT_EQ(s.text_at(9, 8, 4), "tuve");
    s.send("8");
    ASSERT_TRUE(s.wait_for("2sg ten/no tengas"));
    // The imperative has no first person singular, so dashes must replace the tuve that stood in
    // this row.
    EXPECT_EQ(s.text_at(9, 8, 4), "────");
    EXPECT_EQ(s.text_at(9, 16, 16), "tened/no tengáis");
    s.send("9");
    ASSERT_TRUE(s.wait_for("Past Part  tenido"));
    EXPECT_EQ(s.text_at(16, 21, 8), "teniendo");
    EXPECT_EQ(s.text_at(9, 10, 15), "ten/no tengas  ");  // key 9 keeps the rows
}

TEST_F(DalvorenAtEntry, EscAfterScoredAnswersLeavesTheScoreInTheShell) {
    s.send("tener\r");
    ASSERT_TRUE(s.wait_for("SELECT FROM BELOW"));
    s.send("4");
    ASSERT_TRUE(s.wait_for("ENTER CORRECT FORMS"));
    s.send("tuve\r");
    s.send("tuviste\r");
    // A third answer left without Enter, which must not count: the summary still says 2 forms.
    s.send("tuv");
    ASSERT_TRUE(s.wait_for("tuviste"));
    s.send(kEsc);
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_NE(s.screen().find("Quiz Score: 100"), std::string::npos) << s.screen();
    EXPECT_NE(s.screen().find("(2 forms tested)"), std::string::npos);
    EXPECT_NE(s.screen().find("Congratulations!"), std::string::npos);
}

}  // namespace
