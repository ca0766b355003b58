// The number quiz: the student picks a range within 0..32767 and types
// series of 21 random numbers from it in Spanish words.
#pragma once

#include "console.h"

// Runs one quiz session on the console until Esc at a range prompt (status
// 0) or the device ends the session (its status).  The screen is left as
// it is.
int run_numbers(Console& con);
