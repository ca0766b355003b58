// articles's command line, described once (program.h), and what it runs
// (program_run.h).
#pragma once

#include "program.h"
#include "program_run.h"

extern const Program articles_program;
// The session and the report.
extern const ProgramActions articles_actions;
