// numbers: the Spanish number quiz on the terminal, and a speller for the
// command line.
#include <cstdio>
#include <string>

#include "command_line.h"
#include "cp437.h"
#include "numbers_program.h"
#include "printable.h"
#include "spell_number.h"

namespace {

// --spell N...: a bad N is reported and the next one done.
int spell_arguments(const Request& request) {
    int status = EXIT_DONE;
    for (const std::string& arg : request.words) {
        int n = parse_spell_argument(arg);
        if (n < 0) {
            std::fflush(stdout);
            std::fprintf(stderr, "numbers: %s: not a number from 0 to 32767\n",
                         printable(arg, SHOWN_ARGUMENT_CHARS).c_str());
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
    ProgramActions numbers = numbers_actions;
    numbers.mode = spell_arguments;
    return run_terminal_program(numbers, argc, argv);
}
