// The progress report of --stats, and the history as CSV (--stats --csv).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "progress.h"

struct StatsRequest {
    std::string_view program;
    std::string path;                 // the database
    std::int64_t now_ms = 0;
    std::string group_heading;        // "tense and person", "range", "table", "meaning"
    std::vector<std::string> group_order;  // groups in this order first, the rest after
};

// Writes the report to out.  False with *error set when the history cannot
// be read or the report not written.
bool print_stats(const StatsRequest& request, std::FILE* out, std::string* error);

// Every answer of the program as CSV, with a header row.
bool print_csv(const StatsRequest& request, std::FILE* out, std::string* error);

// A UTC time as 2026-12-24T10:15:30.250Z.
std::string iso_time(std::int64_t ms);
