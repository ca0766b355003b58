// How the report of the drill's answers (--stats) groups them, for the
// terminal program and the web page alike.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Each group in the order of the menu, each tense and person, with the
// screen's name for it (Present Subjunctive 1sg, Pres Part); the vos forms
// of vos sessions apart from the vosotros forms, as the fifth row shows them.
std::vector<std::pair<std::string, std::string>> drill_report_groups();
