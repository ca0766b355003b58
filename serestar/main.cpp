// serestar: the ser/estar quiz on the terminal.
#include "command_line.h"
#include "serestar_quiz.h"

namespace {

const char* const synopsis[] = {"[--help | --version]", "--stats [--csv]"};

const ProgramHelp help = {
    "serestar",
    synopsis,
    "A drill on ser and estar.  Many Spanish adjectives mean one thing after\n"
    "\"ser\" and another after \"estar\": the quiz shows such an adjective with\n"
    "one English meaning, and you answer with one key which verb gives it.\n"
    "Each answer is marked on its line; Esc ends the quiz with the score.\n"
    "\n"
    "Keys:\n"
    "  space       ser\n"
    "  any other   estar (a key that sends two codes, such as F1 or an arrow,\n"
    "              answers two words)\n"
    "  Esc         end the quiz and show the score\n",
    "Options",
    {},
    14,
};

const StatsGrouping grouping = {"meaning", {}};

}  // namespace

int main(int argc, char** argv) {
    return run_plain_program(argc, argv, help, grouping,
                             [](Console& con, ProgressStore& store) { return run_serestar(con, store); });
}
