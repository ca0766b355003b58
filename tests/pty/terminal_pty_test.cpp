// The terminal device against what a careless or hostile user does:
// stale size variables, odd terminal types, a shrunken window, stray signals.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "pty_env.h"
#include "pty_session.h"

namespace {

const std::map<std::string, std::string> no_sound{{"DRILL_SOUND", "off"}};

std::map<std::string, std::string> with(std::map<std::string, std::string> env) {
    env.insert(no_sound.begin(), no_sound.end());
    return env;
}

bool at_serestar_banner(PtySession& s) {
    if (!s.wait_for("Jorpinel")) return false;
    s.settle();
    return true;
}

TEST(TerminalSize, TheWindowsOwnSizeWinsOverLinesAndColumns) {
    const struct {
        const char* columns;
        const char* lines;
    } cases[] = {
        {"10000", "10000"},  // would size the screen's buffers by them
        {"10", "5"},         // would ask for a larger window forever
        {"200", "60"},       // would draw off the screen
        {"40000", "1"},      // would be refused as a terminal type
        {"x", "-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.columns) + "x" + c.lines);
        PtySession s{{program_path("serestar")}, 80, 25, with({{"COLUMNS", c.columns}, {"LINES", c.lines}})};
        ASSERT_TRUE(at_serestar_banner(s)) << s.output;
        EXPECT_EQ(s.text_at(1, 1, 3), "═══");
        EXPECT_EQ(s.text_at(78, 1, 3), "═══");
        EXPECT_EQ(s.screen().find("enlarge"), std::string::npos);
        s.send(kEsc);
        EXPECT_EQ(s.wait_exit(), 0);
        EXPECT_EQ(s.output.find("terminal type"), std::string::npos) << s.output;
    }
}

TEST(TerminalSize, AnAbsurdlyLargeWindowIsUsedUpToACap) {
    // 1200 columns: the screen is centred in the first 1000.
    PtySession s{{program_path("serestar")}, 1200, 30, no_sound};
    ASSERT_TRUE(at_serestar_banner(s));
    EXPECT_EQ(s.text_at(461, 3, 3), "═══") << s.row(3).size();
    s.send(kEsc);
    EXPECT_EQ(s.wait_exit(), 0);
}

// In a narrow pane the request to enlarge wraps, its sizes whole.
TEST(TerminalSize, TheRequestToEnlargeShowsBothSizesInANarrowPane) {
    PtySession s{{program_path("serestar")}, 80, 25, no_sound};
    ASSERT_TRUE(at_serestar_banner(s));
    for (const auto& [cols, rows, now] :
         {std::tuple{40, 20, "(it is 40x20 now)"}, std::tuple{20, 8, "(it is 20x8 now)"},
          std::tuple{24, 2, "Need 80x25, is 24x2"}}) {
        s.resize(cols, rows);
        ASSERT_TRUE(s.wait_for(now)) << s.screen();
        if (rows > 2) { EXPECT_NE(s.screen().find("80x25"), std::string::npos) << s.screen(); }
    }
    s.resize(80, 25);
    ASSERT_TRUE(s.wait_for("Jorpinel"));
    s.send(kEsc);
    EXPECT_EQ(s.wait_exit(), 0);
}

TEST(TerminalSize, KeysTypedWhileTheScreenIsHiddenAreDropped) {
    PtySession s{{program_path("serestar")}, 80, 25, no_sound};
    ASSERT_TRUE(at_serestar_banner(s));
    s.resize(60, 20);
    ASSERT_TRUE(s.wait_for("80x25"));
    s.send("          ");  // ten answers to a question that cannot be seen
    s.pump(300);
    s.resize(80, 25);
    ASSERT_TRUE(s.wait_for("Jorpinel"));
    s.settle();
    s.send(" ");  // the first word always asks for ser
    ASSERT_TRUE(s.wait_for(" ── ser"));
    s.send(kEsc);
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_NE(s.screen().find("Score: 1 correct out of 1 tries = 100%"), std::string::npos) << s.screen();

    // Ctrl-C still ends the program while the screen is hidden.
    PtySession t{{program_path("serestar")}, 80, 25, no_sound};
    ASSERT_TRUE(at_serestar_banner(t));
    t.resize(60, 20);
    ASSERT_TRUE(t.wait_for("80x25"));
    t.send("\x03");
    EXPECT_EQ(t.wait_exit(), 130);
    EXPECT_TRUE(same_modes(t.modes(), PtySession::fresh_modes()));
}

TEST(TerminalType, OneThatCannotShowTheScreenIsRefusedInOneLine) {
    const struct {
        const char* term;
        const char* message;
    } cases[] = {
        {"dumb", "numbers: terminal type 'dumb' cannot move the cursor\r\n"},
        {"no-such-terminal", "numbers: unknown terminal type 'no-such-terminal'\r\n"},
        {"", "numbers: TERM is not set\r\n"},
    };
    for (const auto& c : cases) {
        PtySession s{{program_path("numbers")}, 80, 25, with({{"TERM", c.term}})};
        EXPECT_EQ(s.wait_exit(), 1) << c.term;
        EXPECT_EQ(s.output, c.message);
    }
}

TEST(Signals, ThoseThatEndTheProgramRestoreTheTerminalThenEndIt) {
    const int signals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU,
                           SIGIO,   SIGPWR,  SIGQUIT, SIGTERM, SIGHUP,    SIGINT,  SIGRTMIN + 3};
    for (int sig : signals) {
        SCOPED_TRACE(sig);
        PtySession s{{program_path("serestar")}, 80, 25, no_sound};
        ASSERT_TRUE(at_serestar_banner(s));
        s.kill_child(sig);
        EXPECT_EQ(s.wait_exit(), 128 + sig);
        EXPECT_EQ(s.end_signal, sig);  // ended by the signal itself, once the terminal was given back
        EXPECT_TRUE(same_modes(s.modes(), PtySession::fresh_modes()));
        EXPECT_NE(s.output.find("\x1b[?1049l"), std::string::npos);  // alternate screen left
        EXPECT_NE(s.screen().find("Jorpinel"), std::string::npos);   // the final screen in the shell
    }
}

// A signal ignored by whoever started the program (nohup, a shell's trap).
TEST(Signals, IgnoredOnesStayIgnored) {
    for (int sig : {SIGHUP, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(sig);
        struct sigaction ignore {
        }, old{};
        ignore.sa_handler = SIG_IGN;
        sigaction(sig, &ignore, &old);
        PtySession s{{program_path("serestar")}, 80, 25, no_sound};
        sigaction(sig, &old, nullptr);
        ASSERT_TRUE(at_serestar_banner(s));
        s.kill_child(sig);
        s.pump(300);
        EXPECT_FALSE(s.exited);
        s.send(kEsc);
        EXPECT_EQ(s.wait_exit(), 0);
    }
}

}  // namespace
