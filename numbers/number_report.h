// How the report of the number quiz's answers (--stats) groups them, for
// the terminal program and the web page alike.
#pragma once

#include "stats_grouping.h"

// The numbers by the range they were drawn from, as recorded.
StatsGrouping numbers_report_grouping();
