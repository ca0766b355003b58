// numbers: the Spanish number quiz on the terminal, and a speller for the
// command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp437.h"
#include "number_quiz.h"
#include "spell_number.h"
#include "program.h"
#include "terminal.h"


namespace {

const char* const usage_text =
    "Usage: numbers [--help | --version]\n"
    "       numbers --spell N...\n"
    "\n"
    "A drill on Spanish numbers.  Choose a range within 0 to 32767; the quiz\n"
    "then shows series of 21 random numbers from it, one per line, and you type\n"
    "each one in Spanish words.  A wrong answer is erased and asked again;\n"
    "Enter alone gives up and shows the words.\n"
    "\n"
    "Keys at a range prompt:\n"
    "  0-9 Enter   the number; Enter alone takes the default shown\n"
    "  Esc         end the program\n"
    "Keys in an answer:\n"
    "  a-z space   the words\n"
    "  'a 'e 'i 'o 'u   \xc3\xa1 \xc3\xa9 \xc3\xad \xc3\xb3 \xc3\xba\n"
    "  :  ~        \xc3\xbc  \xc3\xb1\n"
    "  Backspace   erase the last letter\n"
    "  Enter       check the answer; alone, show the words\n"
    "  Esc         leave the series, back to the range prompt\n"
    "\n"
    "Options:\n"
    "  --spell N...  print each number N (0 to 32767), a tab and its words\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Environment:\n";

// A decimal number from 0 to 32767, digits only; -1 otherwise.
int parse_number(const char* s) {
    if (*s == 0) return -1;
    long value = 0;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9') return -1;
        value = value * 10 + (*s - '0');
        if (value > 32767) return -1;
    }
    return static_cast<int>(value);
}

int spell_arguments(int count, char** args) {
    if (count == 0) {
        std::fputs("numbers: --spell needs at least one number (try 'numbers --help')\n", stderr);
        return 1;
    }
    int status = 0;
    for (int i = 0; i < count; ++i) {
        int n = parse_number(args[i]);
        if (n < 0) {
            std::fflush(stdout);
            std::fprintf(stderr, "numbers: %s: not a number from 0 to 32767\n", args[i]);
            status = 1;
            continue;
        }
        std::string words = cp437_to_utf8(spelled_words(static_cast<std::uint16_t>(n)));
        std::printf("%d\t%s\n", n, words.c_str());
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "numbers: standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--spell") == 0) {
            if (help || version) break;
            return spell_arguments(argc - i - 1, argv + i + 1);
        }
        if (std::strcmp(arg, "--help") == 0) {
            help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            version = true;
        } else {
            usage_error("numbers", arg);
            return 1;
        }
    }
    if (help) {
        std::fputs(usage_text, stdout);
        std::printf("%s\n", sound_help_text);
        return 0;
    }
    if (version) {
        std::puts("numbers " DRILLS_VERSION);
        return 0;
    }
    return run_on_terminal("numbers", run_numbers);
}
