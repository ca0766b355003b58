/*
 * Two constant tables describe the quiz to the shared program code: its name and help text, and
 * the functions that run a session and group the report.
 */
#include "serestar_program.h"

#include "serestar_quiz.h"
#include "serestar_report.h"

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
    session_exit_statuses,
};

// The session ignores the request and the host, since run_serestar needs only the console and the
// store. The grouping is handed over as a function, not called here.
const ProgramActions serestar_actions = {
    .program = serestar_program,
    .session = [](Console& con, ProgressStore& store, const Request&,
                  const Host&) { return run_serestar(con, store); },
    .grouping = serestar_report_grouping,
};
