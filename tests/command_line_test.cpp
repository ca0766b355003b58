// The command lines of the four programs: --help, --version, what they
// refuse, and the need for a terminal.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

TEST(CommandLine, EveryProgram) {
    struct Case {
        const char* program;
        const char* args;
        int status;
        const char* output;  // stdout and stderr, as they start
    } cases[] = {
        {"articles", "--version", 0, "articles 1.0.0\n"},
        {"serestar", "--version", 0, "serestar 1.0.0\n"},
        {"numbers", "--version", 0, "numbers 1.0.0\n"},
        {"dalvoren", "--version", 0, "dalvoren 1.0.0\n"},
        {"numbers", "--version --help", 0, "Usage: numbers"},
        {"articles", "--help", 0, "Usage: articles"},
        {"serestar", "--version --help", 0, "Usage: serestar"},  // --help wins
        {"articles", "-x", 1, "articles: unknown option '-x' (try 'articles --help')\n"},
        {"serestar", "--helpx", 1, "serestar: unknown option '--helpx' (try 'serestar --help')\n"},
        {"numbers", "-x", 1, "numbers: unknown option '-x' (try 'numbers --help')\n"},
        {"numbers", "12", 1, "numbers: unexpected argument '12' (try 'numbers --help')\n"},
        {"articles", "vos", 1, "articles: unexpected argument 'vos' (try 'articles --help')\n"},
        {"serestar", "--help extra", 1, "serestar: unexpected argument 'extra'"},
        // Without a terminal, one line and status 1.
        {"articles", "", 1, "articles: stdin: not a terminal\n"},
        {"serestar", "", 1, "serestar: stdin: not a terminal\n"},
        {"numbers", "", 1, "numbers: stdin: not a terminal\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        ProgramRun r = run_program(c.program, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.output.substr(0, std::string(c.output).size()), c.output) << r.output;
    }
}

TEST(CommandLine, HelpNamesTheKeysAndTheSoundSetting) {
    struct Case {
        const char* program;
        const char* key;
    } cases[] = {{"articles", "Esc"}, {"serestar", "space"}, {"numbers", "--spell"},
                 {"numbers", "'a"}, {"dalvoren", "F1"}};
    for (const Case& c : cases) {
        ProgramRun r = run_program(c.program, "--help");
        EXPECT_NE(r.output.find("DRILL_SOUND"), std::string::npos) << c.program;
        EXPECT_NE(r.output.find(c.key), std::string::npos) << c.program;
    }
}

}  // namespace
