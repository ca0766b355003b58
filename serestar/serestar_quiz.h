// The ser/estar quiz: an adjective with one English meaning; space says
// ser, any other key estar.  The answers scroll in a window below a fixed
// banner, and Esc shows the score.
#pragma once

#include "console.h"
#include "progress.h"

struct Adjective {
    const char* word;
    const char* with_ser;    // meaning after "ser"
    const char* with_estar;  // meaning after "estar"
};

constexpr int ADJECTIVES = 16;
extern const Adjective adjective_table[ADJECTIVES];

// Runs one session from the banner to Esc.  Returns the exit status: 0 on
// Esc, or the status of a session ended from outside (the screen is then
// left as it stands, the marked lines included).  Every answer is
// recorded into store as it is marked; the session begins and ends there
// too, with the score in per cent, however it ends.
int run_serestar(Console& c, ProgressStore& store);

// The same, recording nothing.
int run_serestar(Console& c);
