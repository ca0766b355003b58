// The command line of a program that takes no arguments but --help and
// --version, then runs its session on the terminal.
#pragma once

#include "console.h"

// One line on stderr for an argument the program does not know:
// "program: unknown option '-x' (try 'program --help')".
void usage_error(const char* program, const char* arg);

// about: what the program does and its keys, for --help, which adds the
// usage line, the options and the environment.
int run_plain_program(int argc, char** argv, const char* program, const char* about,
                      int (*session)(Console&));
