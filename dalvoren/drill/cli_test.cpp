// The program's command line: --help, --conjugate, no terminal.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

// Runs the built program; stdin is /dev/null, stderr goes where redirect says.
ProgramRun run(const std::string& args, const std::string& redirect = "2>/dev/null") {
    // The default drops stderr, so tests that check messages pass their own redirect.
    return run_program("dalvoren", args, redirect);
}

TEST(CommandLine, HelpExplainsKeysArgumentsAndSound) {
    const ProgramRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"--conjugate", "--vos", "--version", "vosotros", "vos forms", "F1", "Esc",
                             "Right arrow", "DRILL_SOUND"})
        EXPECT_NE(r.output.find(part), std::string::npos) << part;
}

// The colours the help names are the drill's: a wholly irregular letter is
// yellow, and light red is only a wrong answer's.
TEST(CommandLine, HelpNamesTheColoursOfTheChangedLetters) {
    std::string help = run("--help").output;
    for (char& ch : help)
        if (ch == '\n') ch = ' ';
    std::string words;  // the help's lines joined, its indents one blank
    for (char ch : help)
        if (ch != ' ' || words.empty() || words.back() != ' ') words += ch;
    for (const char* part :
         {"light cyan a stem change", "light magenta a spelling change",
          "yellow a wholly irregular stem or form", "wrong answer stays a second in light red"})
        EXPECT_NE(words.find(part), std::string::npos) << part;
    EXPECT_EQ(words.find("light red a wholly irregular"), std::string::npos);
}

TEST(CommandLine, ConjugateNeedsNoTerminal) {
    const ProgramRun r = run("--conjugate tenerse xyz hablar", "2>&1");
    EXPECT_EQ(r.status, 1);  // xyz is rejected
    EXPECT_NE(r.output.find("verb\ttenerse\nmeaning\t\n"), std::string::npos) << r.output;
    EXPECT_NE(
        r.output.find("preterite\tme tuve\tte tuviste\tse tuvo\tnos tuvimos\tos tuvisteis\tse tuvieron\n"),
        std::string::npos);
    EXPECT_NE(r.output.find("dalvoren: xyz: SELECTION NOT VALID\n"), std::string::npos);
    EXPECT_NE(r.output.find("verb\thablar\n"), std::string::npos);
}

TEST(CommandLine, ConjugateVosGivesVosForms) {
    const ProgramRun r = run("--conjugate --vos hablar");
    EXPECT_EQ(r.status, 0);
    // The bytes C3 A1 and C3 A9 are á and é in UTF-8; the fifth field is the one that --vos
    // changes.
    EXPECT_NE(r.output.find("imperative\thabla/no hables\thable\thablemos\thabl\xC3\xA1/no "
                            "habl\xC3\xA9s\thablen\n"),
              std::string::npos)
        << r.output;
}

TEST(CommandLine, ConjugateWithoutVerbsIsAUsageError) {
    for (const char* args : {"--conjugate", "--conjugate --vos"}) {
        // The streams are kept apart here to prove that stdout stays empty.
        const ProgramRun r = run_program_split("dalvoren", args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.output, "");
        EXPECT_EQ(r.errors, "dalvoren: --conjugate needs at least one VERB (try 'dalvoren --help')\n");
    }
}

// Every plain word is the drill's, and --review its option.
TEST(CommandLine, TheDrillNeedsATerminal) {
    for (const char* args : {"", "vos", "x y", "--review", "x --review vos"}) {
        // The order matters: stderr is first pointed at the captured stdout, then stdout is
        // discarded. The other way round, both would be lost.
        const ProgramRun r = run(args, "2>&1 >/dev/null");
        // Status 1 rather than 2 shows that the words were accepted as arguments and only the
        // terminal was wanting.
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.output.find("dalvoren: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("not a terminal"), std::string::npos) << r.output;
    }
}

}  // namespace
