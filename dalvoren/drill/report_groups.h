// How the report of the drill's answers (--stats) groups them, for the
// terminal program and the web page alike.
#pragma once

#include <string>
#include <vector>

#include "stats_grouping.h"

// Each group in the order of the menu, each tense and person, named as the
// screen names it (Present Subjunctive 1sg, Pres Part); the vos forms of
// vos sessions apart from the vosotros forms, as the fifth row shows them.
// The review schedule in it, its verbs checked as the drill draws them, and
// the kinds of change of the forms missed (missed_change_kinds).
StatsGrouping dalvoren_report_grouping();

// The kinds of change of a recorded form, each with its tense ("stem
// changes in the preterite", "spelling changes in the present subjunctive",
// "irregular forms in the future"), from the engine's marks of the form the
// drill shows for that verb, tense, person and mode; none for a regular
// form, or one the drill no longer shows so.
std::vector<std::string> missed_change_kinds(const std::string& item, const std::string& tense, int person,
                                             const std::string& mode, const std::string& form);
