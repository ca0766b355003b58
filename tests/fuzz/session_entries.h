// The four programs' sessions, as the fuzz test runs them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console.h"

struct SessionEntry {
    std::string name;
    std::function<int(Console&)> run;
    std::string ending_keys;  // keys that end the program, status 0, from any state
};

std::vector<SessionEntry> session_entries();

#include <ostream>
inline void PrintTo(const SessionEntry& e, std::ostream* os) { *os << e.name; }
