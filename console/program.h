// The command line of a program that takes no arguments but --help and
// --version, then runs its session on the terminal.
#pragma once

#include "console.h"

// usage: the text of --help, up to the environment section (the DRILL_SOUND
// line is added after it).
int run_plain_program(int argc, char** argv, const char* program, const char* usage,
                      int (*session)(Console&));
