// How a program's --stats report groups its answers: each program's
// library says it once, for the terminal program and the web page alike.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct StatsGrouping {
    const char* heading = "";        // "tense and person", "range", "noun group", "meaning"
    std::vector<std::string> order;  // groups shown in this order first
    // The name shown for a group (the screen's), when set.
    std::function<std::string(const std::string&)> label = {};
    // What answers are grouped by, in SQL over the columns item, grp and
    // form; the recorded group when empty.
    std::string group_sql = {};
    // dalvoren: the review schedule in the report, and the check a verb
    // under review must pass to be drawn.
    std::function<bool(const std::string&)> drawable = {};
    // dalvoren: the check a form under review must pass to be asked.
    std::function<bool(const std::string& item, const std::string& tense, int person)> form_drawable = {};
    // dalvoren: a missed form's kinds of change with its tense, for the
    // report (StatsRequest::change_kinds).
    std::function<std::vector<std::string>(const std::string& item, const std::string& tense, int person,
                                           const std::string& mode, const std::string& form)>
        change_kinds = {};
};
