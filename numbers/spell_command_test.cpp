// The built program's command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Runs the built numbers with args, standard input from /dev/null.
Result run_numbers_binary(const std::vector<std::string>& args) {
    const char* bin = std::getenv("DRILL_BIN");
    std::string program = std::string(bin ? bin : "build/bin") + "/numbers";
    char out_path[] = "/tmp/numbers_out_XXXXXX";
    char err_path[] = "/tmp/numbers_err_XXXXXX";
    int out_fd = mkstemp(out_path), err_fd = mkstemp(err_path);
    Result r;
    if (out_fd < 0 || err_fd < 0) return r;
    pid_t pid = fork();
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        std::vector<char*> argv{program.data()};
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close(out_fd);
    close(err_fd);
    r.out = slurp(out_path);
    r.err = slurp(err_path);
    unlink(out_path);
    unlink(err_path);
    return r;
}

int lines(const std::string& s) {
    int n = 0;
    for (char ch : s) n += ch == '\n';
    return n;
}

struct NumbersCommand : ::testing::Test {
    void SetUp() override {
        if (!std::getenv("DRILL_BIN")) GTEST_SKIP() << "DRILL_BIN not set";
    }
};

TEST_F(NumbersCommand, SpellPrintsTrimmedWordsInUtf8) {
    Result r = run_numbers_binary({"--spell", "0", "1000", "300", "21000", "1200", "32767", "007"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "0\tcero\n"
              "1000\tmil\n"
              "300\ttrescientos\n"
              "21000\tveintiún mil\n"
              "1200\tmil doscientos\n"
              "32767\ttreinta y dos mil setecientos sesenta y siete\n"
              "7\tsiete\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(NumbersCommand, SpellReportsEachBadNumberAndGoesOn) {
    Result r = run_numbers_binary({"--spell", "22", "32768", "abc", "-1", "", "1e3", "99999999999999999999", "26"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "22\tveintidós\n26\tveintiséis\n");
    EXPECT_EQ(lines(r.err), 6);
    for (const char* bad : {"numbers: 32768: ", "numbers: abc: ", "numbers: -1: ", "numbers: : ",
                            "numbers: 1e3: ", "numbers: 99999999999999999999: "})
        EXPECT_NE(r.err.find(bad), std::string::npos) << bad;
    EXPECT_NE(r.err.find("not a number from 0 to 32767"), std::string::npos);
}

TEST_F(NumbersCommand, SpellWithoutNumbersIsAnError) {
    Result r = run_numbers_binary({"--spell"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines(r.err), 1);
}

TEST_F(NumbersCommand, HelpAndVersion) {
    Result help = run_numbers_binary({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"Usage: numbers", "--spell", "--version", "Esc", "'a", "DRILL_SOUND"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    Result version = run_numbers_binary({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "numbers 1.0.0\n");
}

TEST_F(NumbersCommand, UnknownOptionOrArgument) {
    Result r = run_numbers_binary({"-x"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines(r.err), 1);
    EXPECT_EQ(r.err.rfind("numbers: unknown option '-x'", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos);
    Result a = run_numbers_binary({"12"});
    EXPECT_EQ(a.status, 1);
    EXPECT_NE(a.err.find("'12'"), std::string::npos);
}

TEST_F(NumbersCommand, QuizNeedsATerminal) {
    Result r = run_numbers_binary({});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "numbers: stdin: not a terminal\n");
}

}  // namespace
