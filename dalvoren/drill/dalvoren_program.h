// dalvoren's command line, described once (program.h), and what it runs
// (program_run.h).
#pragma once

#include "program.h"
#include "program_run.h"

extern const Program dalvoren_program;
// The drill and the report; on the terminal main adds --conjugate.
extern const ProgramActions dalvoren_actions;
