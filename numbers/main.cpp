// numbers: the Spanish number quiz on the terminal, and a speller for the
// command line.
#include <cstdio>
#include <string>

#include "command_line.h"
#include "cp437.h"
#include "number_quiz.h"
#include "printable.h"
#include "spell_number.h"
#include "terminal.h"

namespace {

const char* const synopsis[] = {"[--help | --version]", "--spell N...", "--stats [--csv]"};

const OptionHelp options[] = {
    {"--spell N...", "print each number N (0 to 32767), a tab and its words"},
};

const ProgramHelp help = {
    "numbers",
    synopsis,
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
    "  Esc         leave the series, back to the range prompt\n",
    "Options",
    options,
    16,
};

// --spell N...: a bad N is reported and the next one done.
int spell_arguments(int count, const char* const* args) {
    if (count == 0) return missing_argument("numbers", "--spell", "number");
    int status = EXIT_DONE;
    for (int i = 0; i < count; ++i) {
        int n = parse_spell_argument(args[i]);
        if (n < 0) {
            std::fflush(stdout);
            std::fprintf(stderr, "numbers: %s: not a number from 0 to 32767\n",
                         printable(args[i], SHOWN_ARGUMENT_CHARS).c_str());
            status = EXIT_ERROR;
            continue;
        }
        std::string words = cp437_to_utf8(spelled_words(static_cast<std::uint16_t>(n)));
        std::printf("%d\t%s\n", n, words.c_str());
    }
    if (finish_output("numbers") != EXIT_DONE) return EXIT_ERROR;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (auto status = answer_help_or_version(argc, argv, help)) return *status;
    if (asks_for_stats(argc, argv)) return run_stats("numbers", argc, argv, {"range", {}});
    if (argc > 1) {
        if (std::string_view(argv[1]) == "--spell") return spell_arguments(argc - 2, argv + 2);
        return usage_error("numbers", argv[1]);
    }
    return run_recorded("numbers", [](Console& con, ProgressStore& store) { return run_numbers(con, store); });
}
