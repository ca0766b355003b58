// numbers: the Spanish number quiz on the terminal, and a speller for the
// command line.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "cp437.h"
#include "number_quiz.h"
#include "number_report.h"
#include "numbers_program.h"
#include "printable.h"
#include "spell_number.h"

namespace {

// --spell N...: a bad N is reported and the next one done.
int spell_arguments(const std::vector<std::string_view>& args) {
    int status = EXIT_DONE;
    for (std::string_view arg : args) {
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
    CommandLine line;
    if (auto status = read_command_line(numbers_program, argc, argv, &line)) return *status;
    if (line.has("--spell")) return spell_arguments(line.words);
    if (line.has("--stats")) return run_stats("numbers", line.has("--csv"), numbers_report_grouping());
    return run_recorded("numbers",
                        [](Console& con, ProgressStore& store) { return run_numbers(con, store); });
}
