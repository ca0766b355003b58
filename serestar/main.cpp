// serestar: the ser/estar quiz on the terminal.
#include "serestar_quiz.h"
#include "program.h"

namespace {

// What the program does and its keys, for --help.
const char* const about_text =
    "A drill on ser and estar.  Many Spanish adjectives mean one thing after\n"
    "\"ser\" and another after \"estar\": the quiz shows such an adjective with\n"
    "one English meaning, and you answer with one key which verb gives it.\n"
    "Each answer is marked on its line; Esc ends the quiz with the score.\n"
    "\n"
    "Keys:\n"
    "  space       ser\n"
    "  any other   estar (a key that sends two codes, such as F1 or an arrow,\n"
    "              answers two words)\n"
    "  Esc         end the quiz and show the score\n";

}  // namespace

int main(int argc, char** argv) {
    return run_plain_program(argc, argv, "serestar", about_text, run_serestar);
}
