// The help layout and how arguments are shown in messages.
#include <gtest/gtest.h>

#include <string>

#include "command_line.h"
#include "printable.h"
#include "terminal.h"

namespace {

TEST(HelpText, OneLayoutForEveryProgram) {
    const char* const synopsis[] = {"[--help | --version]", "--go N..."};
    const OptionHelp options[] = {
        {"--go N...", "go to each N"},
        {"any argument at all", "a term too long for the column,\nand a second line"},
    };
    const ProgramHelp help = {"prog", synopsis, "What it does.\n", "Options", options, 14};
    EXPECT_EQ(help_text(help),
              "Usage: prog [--help | --version]\n"
              "       prog --go N...\n"
              "\n"
              "What it does.\n"
              "\n"
              "Options:\n"
              "  --go N...   go to each N\n"
              "  any argument at all\n"
              "              a term too long for the column,\n"
              "              and a second line\n"
              "  --help      show this help and exit\n"
              "  --version   show the version and exit\n"
              "  --stats [--csv]\n"
              "              report the answers recorded so far, or write them all\n"
              "              as CSV, and exit\n"
              "\n"
              "Environment:\n" +
                  std::string(sound_help_text) + "\n" + progress_help_text + "\n");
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
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},  // C1 CSI, valid UTF-8 but a control
        {"com\xe9r", "com\\xe9r"},          // Latin-1, not UTF-8
        {"\xe2\x82", "\\xe2\\x82"},         // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},         // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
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
        {x39 + "\xc3\xa9", x39 + "\xc3\xa9"},      // é is one character
        {x39 + "\xc3\xa9!", x39 + "\xc3\xa9..."},
        {x39 + "\x1b", x39 + "..."},               // an escape is not cut
        {std::string(100000, 'z'), std::string(40, 'z') + "..."},
        {std::string(20, '\x01'), "\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01..."},
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.in, SHOWN_ARGUMENT_CHARS), c.out);
}

}  // namespace
