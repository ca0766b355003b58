// The command line read by a program's table, the help layout, and how
// arguments are shown in messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "printable.h"

namespace {

const Option test_options[] = {
    {"--late", OptionKind::OF_SESSION, "a session option"},
    {"--go", OptionKind::MODE, "go to each N", nullptr, "N...", "number"},
    {"--fast", OptionKind::OF_MODE, "with --go: fast", "--go"},
};
const HelpRow test_arguments[] = {
    {"any word at all, long", "a term too long for the column,\nand a second line"}};
const HelpRow test_statuses[] = {{"0", "done"}, signal_exit_status};
const Program prog = {"prog",         "What it does.\n",    test_options, "WORD",
                      test_arguments, standard_environment, test_statuses};
const Program plain = {"plain", "Plain.\n", {}, nullptr, {}, standard_environment, test_statuses};

TEST(HelpText, OneLayoutFromTheTable) {
    std::string expected =
        "Usage: prog [--late] [WORD...]\n"
        "       prog --go [--fast] N...\n"
        "       prog --stats [--csv]\n"
        "       prog --help | --version\n"
        "\n"
        "What it does.\n"
        "\n"
        "Options:\n"
        "  --late            a session option\n"
        "  --go N...         go to each N\n"
        "  --fast            with --go: fast\n"
        "  --stats           report the answers recorded so far (see DRILL_PROGRESS)\n"
        "                    without using the terminal, and exit\n"
        "  --csv             with --stats: write every recorded answer as CSV\n"
        "  --help            show this help and exit\n"
        "  --version         show the version and exit\n"
        "\n"
        "Arguments:\n"
        "  any word at all, long\n"
        "                    a term too long for the column,\n"
        "                    and a second line\n"
        "\n"
        "Environment:\n";
    EXPECT_EQ(help_text(prog).substr(0, expected.size()), expected);
    EXPECT_NE(help_text(prog).find(
                  "\nExit status:\n  0                 done\n  128+n             ended by signal n"),
              std::string::npos);
    // A program without words or modes of its own: the same sections but Arguments.
    const std::string p = help_text(plain);
    EXPECT_EQ(
        p.rfind("Usage: plain\n       plain --stats [--csv]\n       plain --help | --version\n\nPlain.\n", 0),
        0u);
    EXPECT_EQ(p.find("Arguments:"), std::string::npos);
    for (const char* section : {"\nOptions:\n", "\nEnvironment:\n  DRILL_SOUND", "\n  DRILL_PROGRESS",
                                "\n  XDG_DATA_HOME", "\nExit status:\n"})
        EXPECT_NE(p.find(section), std::string::npos) << section;
}

TEST(ParseCommandLine, WhatEachLineAsks) {
    using Ask = CommandLine::Ask;
    struct Case {
        const Program& program;
        std::vector<const char*> args;
        Ask ask;
        const char* mode_or_error = "";  // the mode given, or the usage error
        std::vector<std::string_view> words = {};
        std::vector<std::string_view> given = {};
    } cases[] = {
        {prog, {}, Ask::RUN},
        {prog, {"x", "vos"}, Ask::RUN, "", {"x", "vos"}},
        {prog, {"vos", "--late", "y"}, Ask::RUN, "", {"vos", "y"}, {"--late"}},
        {prog, {"--go", "1", "2"}, Ask::RUN, "--go", {"1", "2"}, {"--go"}},
        {prog, {"1", "--fast", "--go"}, Ask::RUN, "--go", {"1"}, {"--fast", "--go"}},
        {prog, {"--stats", "--csv"}, Ask::RUN, "--stats", {}, {"--stats", "--csv"}},
        // --help wins anywhere, then --version, over any error.
        {prog, {"-x", "--version", "--help"}, Ask::HELP},
        {prog, {"--stats", "--stats", "--version"}, Ask::VERSION},
        // Usage errors: the first argument in order that is wrong.
        {prog, {"--lat"}, Ask::USAGE_ERROR, "unknown option '--lat'"},
        {prog, {"x", "-h"}, Ask::USAGE_ERROR, "unknown option '-h'"},
        {prog, {"-"}, Ask::USAGE_ERROR, "unknown option '-'"},
        {prog, {"--go", "-1"}, Ask::USAGE_ERROR, "unknown option '-1'"},
        {prog, {"--late", "--late"}, Ask::USAGE_ERROR, "'--late' given twice"},
        {prog, {"--stats", "--csv", "--csv"}, Ask::USAGE_ERROR, "'--csv' given twice"},
        {prog, {"--stats", "--late"}, Ask::USAGE_ERROR, "--late cannot be used with --stats"},
        {prog, {"--late", "--go", "1"}, Ask::USAGE_ERROR, "--late cannot be used with --go"},
        {prog, {"--go", "1", "--stats"}, Ask::USAGE_ERROR, "--stats cannot be used with --go"},
        {prog, {"--go", "1", "--csv"}, Ask::USAGE_ERROR, "--csv cannot be used with --go"},
        {prog, {"--fast", "x"}, Ask::USAGE_ERROR, "--fast can be used only with --go"},
        {prog, {"--stats", "vos"}, Ask::USAGE_ERROR, "unexpected argument 'vos'"},
        {prog, {"--go", "--fast"}, Ask::USAGE_ERROR, "--go needs at least one number"},
        {plain, {"vos"}, Ask::USAGE_ERROR, "unexpected argument 'vos'"},
        {plain, {"--go"}, Ask::USAGE_ERROR, "unknown option '--go'"},
        {plain, {"\x1b[2J"}, Ask::USAGE_ERROR, "unexpected argument '\\x1b[2J'"},
    };
    for (const Case& c : cases) {
        std::string trace = c.program.name;
        for (const char* a : c.args) trace += std::string(" ") + a;
        SCOPED_TRACE(trace);
        const CommandLine line = parse_command_line(c.program, c.args);
        EXPECT_EQ(line.ask, c.ask);
        if (c.ask == Ask::USAGE_ERROR) {
            EXPECT_EQ(line.error, c.mode_or_error);
            continue;
        }
        EXPECT_EQ(line.mode ? line.mode->name : "", std::string(c.mode_or_error));
        if (c.ask != Ask::RUN) continue;
        EXPECT_EQ(line.words, c.words);
        EXPECT_EQ(line.given, c.given);
    }
}

TEST(Printable, ShowsControlsAndBadUtf8Escaped) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"hablar -x --vos", "hablar -x --vos"},
        {"est\xc3\xa1 \xc3\xb1o\xc3\xb1o \xe2\x82\xac", "est\xc3\xa1 \xc3\xb1o\xc3\xb1o \xe2\x82\xac"},
        {"\x1b]0;x\a\x1b[2J", "\\x1b]0;x\\x07\\x1b[2J"},  // title and clear-screen sequences
        {"a\tb\nc\rd\x7f", "a\\x09b\\x0ac\\x0dd\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                              // C1 CSI, valid UTF-8 but a control
        {"com\xe9r", "com\\xe9r"},                     // Latin-1, not UTF-8
        {"\xe2\x82", "\\xe2\\x82"},                    // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(printable(std::string(c.in)), c.out) << c.in;
}

TEST(Printable, ShortensToWholeCharacters) {
    const std::string x39(39, 'x'), x40(40, 'x');
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {x40, x40},
        {x40 + "y", x40 + "..."},
        {x39 + "\xc3\xa9", x39 + "\xc3\xa9"},  // é is one character
        {x39 + "\xc3\xa9!", x39 + "\xc3\xa9..."},
        {x39 + "\x1b", x39 + "..."},  // an escape is not cut
        {std::string(100000, 'z'), std::string(40, 'z') + "..."},
        {std::string(20, '\x01'), "\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01..."},
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.in, SHOWN_ARGUMENT_CHARS), c.out);
}

}  // namespace
