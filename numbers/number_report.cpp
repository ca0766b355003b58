/*
 * Groups answers by their recorded range, such as "5-6".
 */
#include "number_report.h"

StatsGrouping numbers_report_grouping() { return {"range", {}}; }
