// serestar's command line, described once (program.h).
#pragma once

#include "program.h"

extern const Program serestar_program;
