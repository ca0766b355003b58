// The number quiz: the student picks a range within 0..32767 and types
// series of 21 random numbers from it in Spanish words.
#pragma once

#include <string>
#include <string_view>

#include "console.h"
#include "progress.h"

// The hint for a wrong answer that is a known slip, or empty: typed would
// be the expected words (code page 437, blanks trimmed) but for cien and
// ciento swapped, 16 to 29 written in more than one word, or a "y" put in
// or left out.  Its rule and examples, none of them the expected words.
std::string number_slip_hint(std::string_view typed, std::string_view expected);

// Runs one quiz session on the console until Esc at a range prompt (status
// 0) or the device ends the session (its status).  The screen is left as
// it is.  Every answer finished (typed right, or given up with Enter alone)
// is recorded into store as it is scored; the session begins and ends
// there too, however it ends.
int run_numbers(Console& con, ProgressStore& store);

// The same, recording nothing.
int run_numbers(Console& con);
