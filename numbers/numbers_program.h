// numbers's command line, described once (program.h), and what it runs
// (program_run.h).
#pragma once

#include "program.h"
#include "program_run.h"

extern const Program numbers_program;
// The session and the report; on the terminal numbers adds --spell.
extern const ProgramActions numbers_actions;
