// serestar: the ser/estar quiz on the terminal.
#include "command_line.h"
#include "serestar_program.h"
#include "serestar_quiz.h"
#include "serestar_report.h"

int main(int argc, char** argv) {
    return run_plain_program(argc, argv, serestar_program, serestar_report_grouping(),
                             [](Console& con, ProgressStore& store) { return run_serestar(con, store); });
}
