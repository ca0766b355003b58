// serestar: the ser/estar quiz on the terminal.
#include "command_line.h"
#include "serestar_program.h"
#include "serestar_quiz.h"

int main(int argc, char** argv) {
    return run_plain_program(argc, argv, serestar_program, {"meaning", {}},
                             [](Console& con, ProgressStore& store) { return run_serestar(con, store); });
}
