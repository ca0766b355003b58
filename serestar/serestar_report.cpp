/*
 * Groups the report by "meaning" and leaves the grouping's second member empty.
 */
#include "serestar_report.h"

StatsGrouping serestar_report_grouping() { return {"meaning", {}}; }
