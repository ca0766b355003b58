/*
 * Constant tables that describe the number quiz's command line and tie it to the code that runs
 * it. The program description takes in the option list and the exit statuses, and the actions take
 * in that description together with the session and the report grouping. The --spell option is
 * only declared here, as a mode with operands; the quiz session gets the console and the progress
 * store, while the request and the host are ignored.
 */
#include "numbers_program.h"

#include "number_quiz.h"
#include "number_report.h"

namespace {

// With negative_numbers set, -1 after --spell counts as an operand, so it is refused as a number,
// not as an unknown option.
const Option options[] = {
    {.name = "--spell",
     .kind = OptionKind::MODE,
     .help = "print each number N (0 to 32767), a tab and its words,\nand exit",
     .operands = "N...",
     .operand = "number",
     .runs = Mode::SPELL,
     .negative_numbers = true},
};

// A bad N ends in 1 with the good ones still written; --spell with no N at all ends in 2.
const HelpRow exit_statuses[] = {
    {"0", "ended with Esc; --help, --version or --stats answered;\nevery N of --spell written"},
    {"1",
     "a run-time error or a bad value: no terminal, a bad\n"
     "DRILL_SOUND or DRILL_PROGRESS, a write error, an N of\n"
     "--spell that is not a number from 0 to 32767"},
    {"2", "a usage error: an unknown option or argument, --spell\nwithout a number"},
    signal_exit_status,
};

}  // namespace

// Filled by position, so the entries must keep the order of Program's members.
const Program numbers_program = {
    "numbers",
    "A drill on Spanish numbers.  Choose a range within 0 to 32767; the quiz\n"
    "then shows series of 21 random numbers from it, one per line, and you type\n"
    "each one in Spanish words.  A wrong answer is erased and asked again, with\n"
    "a one-line hint under it when it is a known slip (cien alone, ciento\n"
    "before other numbers; 16 to 29 in one word; y only between tens and\n"
    "units); Enter alone gives up and shows the words.\n"
    "\n"
    "Keys at a range prompt:\n"
    "  0-9 Enter         the number; Enter alone takes the default shown\n"
    "  Esc               end the program\n"
    "Keys in an answer:\n"
    "  a-z space         the words\n"
    "  'a 'e 'i 'o 'u    \xc3\xa1 \xc3\xa9 \xc3\xad \xc3\xb3 \xc3\xba\n"
    "  :  ~              \xc3\xbc  \xc3\xb1\n"
    "  Backspace         erase the last letter\n"
    "  Enter             check the answer; alone, show the words\n"
    "  Esc               leave the series, back to the range prompt\n",
    options,
    nullptr,
    {},
    standard_environment,
    exit_statuses,
};

// Stays below numbers_program, since objects in one file are initialized in the order they are
// defined.
const ProgramActions numbers_actions = {
    .program = numbers_program,
    .session = [](Console& con, ProgressStore& store, const Request&,
                  const Host&) { return run_numbers(con, store); },
    .grouping = numbers_report_grouping,
};
