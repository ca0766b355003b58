// How the report of the article quiz's answers (--stats) groups them, for
// the terminal program and the web page alike.
#pragma once

#include "stats_grouping.h"

// The nouns by the article they take, as the student answers it.
StatsGrouping articles_report_grouping();
