// serestar: the ser/estar quiz on the terminal.
#include "serestar_program.h"
#include "command_line.h"

int main(int argc, char** argv) { return run_terminal_program(serestar_actions, argc, argv); }
