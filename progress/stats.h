// The progress report of --stats, and the history as CSV (--stats --csv).
// Both are worked out in SQL and written as they are read, so that a
// history of millions of answers is reported in little memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "progress.h"

struct StatsRequest {
    std::string_view program;
    std::string path;  // the database
    std::int64_t now_ms = 0;
    std::string group_heading;             // "tense and person", "range", "table", "meaning"
    std::vector<std::string> group_order;  // groups in this order first, the rest after
    // The name the report shows for a group (the screen's), when set.
    std::function<std::string(const std::string& group)> group_label = {};
    // What answers are grouped by, as an SQL expression over the columns
    // item, grp and form; the recorded group when empty.
    std::string group_sql = {};
    // dalvoren: the schedule (due forms, next due date), the weak verbs,
    // and the forms under review whose verb fails this check (skipped).
    bool review = false;
    std::function<bool(const std::string& item)> drawable = {};
    // dalvoren: the check each form under review must pass to be asked (a
    // verb, a tense and a person the drill asks), as the drill counts them.
    std::function<bool(const std::string& item, const std::string& tense, int person)> form_drawable = {};
    // The CSV's text with control characters and invalid UTF-8 escaped, as
    // the report's always is: for a terminal, not for a file.
    bool escape_csv = false;
    // dalvoren: the kinds of change a missed form has, each with its tense
    // ("stem changes in the Preterite"; none for a regular form), from its
    // verb (item), tense and person as recorded, its mode and the form shown;
    // the report counts the forms missed in the last 30 days by them.
    std::function<std::vector<std::string>(const std::string& item, const std::string& tense, int person,
                                           const std::string& mode, const std::string& form)>
        change_kinds = {};
};

// Writes the report to out.  False with *error set when the history cannot
// be read or the report not written ("standard output: ..." then).
bool print_stats(const StatsRequest& request, std::FILE* out, std::string* error);

// Every answer of the program as CSV, with a header row, a row at a time.
bool print_csv(const StatsRequest& request, std::FILE* out, std::string* error);

// A UTC time as 2026-12-24T10:15:30.250Z (times before 1970 too).
std::string iso_time(std::int64_t ms);

// part of whole in per cent, rounded to the nearest ("-" for none).
std::string percent(std::int64_t part, std::int64_t whole);
