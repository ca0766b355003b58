// The four programs' sessions, as the fuzz test runs them: each records to
// a store, the drill's review sessions with the forms due in the history.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console.h"
#include "progress.h"

struct SessionEntry {
    std::string name;
    // A session on the console recording to store; history is the store's
    // file and now the session's time, for the review's due forms.
    std::function<int(Console&, ProgressStore& store, const std::string& history, std::int64_t now)> run;
    std::string ending_keys;  // keys that end the program, status 0, from any state
};

std::vector<SessionEntry> session_entries();

#include <ostream>
inline void PrintTo(const SessionEntry& e, std::ostream* os) { *os << e.name; }
