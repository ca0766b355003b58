// The definite-article quiz: an 80-column title screen, then a 40-column
// quiz screen that shows a word (sometimes with a hint) and takes the
// article as one of the keys 1 to 5.
#pragma once

#include "console.h"
#include "progress.h"

// Runs one session from the title screen to Esc.  Returns the exit status:
// 0 on Esc, or the status of a session ended from outside (the screen is
// then left as it stands, score included).  Every answered word is
// recorded into store as it is scored; the session begins and ends there
// too, with the share of words answered right, however it ends.
int run_articles(Console& c, ProgressStore& store);

// The same, recording nothing.
int run_articles(Console& c);
