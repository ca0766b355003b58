// serestar's command line, described once (program.h), and what it runs
// (program_run.h).
#pragma once

#include "program.h"
#include "program_run.h"

extern const Program serestar_program;
// The session and the report.
extern const ProgramActions serestar_actions;
