// articles: the definite-article quiz on the terminal.
#include "articles_program.h"
#include "command_line.h"

int main(int argc, char** argv) { return run_terminal_program(articles_actions, argc, argv); }
