// numbers --spell: the words of each number, and the numbers it refuses.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

// Counts newline characters, so a last line without one would not be counted; each comparison adds
// 0 or 1.
int lines(const std::string& s) {
    int n = 0;
    for (char ch : s) n += ch == '\n';
    return n;
}

// The label before the tab is the parsed value, not the argument as typed: 007 comes out as 7. The
// rows for 1000 and 300 also show that the blanks the speller leaves at the ends are gone.
TEST(NumbersSpell, PrintsTrimmedWordsInUtf8) {
    ProgramRun r = run_program_split("numbers", "--spell 0 1000 300 21000 1200 32767 007");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output,
              "0\tcero\n"
              "1000\tmil\n"
              "300\ttrescientos\n"
              "21000\tveintiún mil\n"
              "1200\tmil doscientos\n"
              "32767\ttreinta y dos mil setecientos sesenta y siete\n"
              "7\tsiete\n");
    EXPECT_EQ(r.errors, "");
}

TEST(NumbersSpell, ReportsEachBadNumberAndGoesOn) {
    // Two good numbers surround six bad ones, so 26 in the output proves that spelling goes on
    // after a refusal. The quoted empty argument is reported with nothing between the colons, and
    // the twenty-digit one is refused without wrapping into range.
    ProgramRun r = run_program_split("numbers", "--spell 22 32768 abc '' 1e3 99999999999999999999 +1 26");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "22\tveintidós\n26\tveintiséis\n");
    EXPECT_EQ(lines(r.errors), 6);
    for (const char* bad : {"numbers: 32768: ", "numbers: abc: ", "numbers: +1: ", "numbers: : ",
                            "numbers: 1e3: ", "numbers: 99999999999999999999: "})
        EXPECT_NE(r.errors.find(bad), std::string::npos) << bad;
    EXPECT_NE(r.errors.find("not a number from 0 to 32767"), std::string::npos);
}

// After --spell a minus sign and digits is a number: -0 is 0, any other is
// out of range and reported with the rest spelled.
TEST(NumbersSpell, TakesANegativeNumberAsANumber) {
    ProgramRun r = run_program_split("numbers", "--spell 7 -1 -0 -00 -32768");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "7\tsiete\n0\tcero\n0\tcero\n");
    EXPECT_EQ(r.errors,
              "numbers: -1: not a number from 0 to 32767\n"
              "numbers: -32768: not a number from 0 to 32767\n");
}

// Standard output must stay empty here, with the message on standard error alone.
TEST(NumbersSpell, WithoutNumbersIsAUsageError) {
    ProgramRun r = run_program_split("numbers", "--spell");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.errors, "numbers: --spell needs at least one number (try 'numbers --help')\n");
}

}  // namespace
