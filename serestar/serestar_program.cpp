#include "serestar_program.h"

namespace {

const HelpRow exit_statuses[] = {
    {"0", "ended with Esc; --help, --version or --stats answered"},
    {"1",
     "a run-time error or a bad value: no terminal, a bad\n"
     "DRILL_SOUND or DRILL_PROGRESS, a write error"},
    {"2", "a usage error: an unknown option or argument"},
    signal_exit_status,
};

}  // namespace

const Program serestar_program = {
    "serestar",
    "A drill on ser and estar.  Many Spanish adjectives mean one thing after\n"
    "\"ser\" and another after \"estar\": the quiz shows such an adjective with\n"
    "one English meaning, and you answer with one key which verb gives it.\n"
    "Each answer is marked on its line; Esc ends the quiz with the score.\n"
    "\n"
    "Keys:\n"
    "  space             ser\n"
    "  any other         estar (a key that sends two codes, such as F1 or an\n"
    "                    arrow, answers two words)\n"
    "  Esc               end the quiz and show the score\n",
    {},
    nullptr,
    {},
    standard_environment,
    exit_statuses,
};
