// The program's command line: --version, --help, --conjugate, no terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Result {
    int status;
    std::string out;
};

// Runs the built program with a shell command line after its name;
// stdin is /dev/null, stderr goes where redirect says.
Result run(const std::string& args, const std::string& redirect = "2>/dev/null") {
    const char* bin = std::getenv("DRILL_BIN");
    const std::string cmd =
        std::string(bin ? bin : "bin") + "/dalvoren " + args + " </dev/null " + redirect;
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int w = pclose(p);
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    return r;
}

TEST(CommandLine, Version) {
    const Result r = run("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "dalvoren 1.0.0\n");
}

TEST(CommandLine, HelpExplainsKeysArgumentsAndSound) {
    const Result r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"--conjugate", "--vos", "--version", "vosotros", "vos forms", "F1",
                             "Esc", "Right arrow", "DRILL_SOUND"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST(CommandLine, ConjugateNeedsNoTerminal) {
    const Result r = run("--conjugate tenerse xyz --vos hablar", "2>&1");
    EXPECT_EQ(r.status, 1);  // xyz and --vos are rejected verbs
    EXPECT_NE(r.out.find("verb\ttener\nmeaning\thave\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("preterite\ttuve\ttuviste\ttuvo\ttuvimos\ttuvisteis\ttuvieron\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("dalvoren: xyz: SELECTION NOT VALID\n"), std::string::npos);
    EXPECT_NE(r.out.find("verb\thablar\n"), std::string::npos);
}

TEST(CommandLine, ConjugateVosGivesVosForms) {
    const Result r = run("--conjugate --vos hablar");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("imperative\thabla/no hables\thable\thablemos\thabl\xC3\xA1/no "
                         "habl\xC3\xA9s\thablen\n"),
              std::string::npos)
        << r.out;
}

TEST(CommandLine, ConjugateWithoutVerbsIsAUsageError) {
    const Result r = run("--conjugate --vos", "2>&1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("needs at least one VERB"), std::string::npos) << r.out;
}

TEST(CommandLine, TheDrillNeedsATerminal) {
    for (const char* args : {"", "vos", "x y"}) {
        const Result r = run(args, "2>&1 >/dev/null");
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.out.find("dalvoren: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("not a terminal"), std::string::npos) << r.out;
    }
}

}  // namespace
