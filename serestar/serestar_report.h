// How the report of the ser/estar quiz's answers (--stats) groups them,
// for the terminal program and the web page alike.
#pragma once

#include "stats_grouping.h"

// The adjectives by the meaning shown, as recorded.
StatsGrouping serestar_report_grouping();
