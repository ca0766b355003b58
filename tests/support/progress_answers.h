// Fixtures of the progress store's tests: a verb form answered in a number
// of tries, a file's bytes, and what a report prints.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "progress.h"
#include "stats.h"

namespace progress_fixture {

// The form of verb in tense and person (1 to 6), plain mode, answered in
// tries (gave_up: not at all); points as the drill gives them.
inline Answer verb_answer(const std::string& verb, const std::string& tense, int person, int tries,
                          bool gave_up = false) {
    Answer a;
    a.item = verb;
    a.tense = tense;
    a.person = person;
    a.group = tense + " " + std::to_string(person) + (person <= 3 ? "sg" : "pl");
    a.mode = "plain";
    a.tries = tries;
    a.gave_up = gave_up;
    a.right = !gave_up;
    a.points = gave_up ? 0 : std::max(0, 5 - tries);
    return a;
}

// verb's form in tense and person as typed, a try each (the last one
// right, or "" for given up), with the kinds of slip of the tries.
inline Answer typed_answer(const std::string& verb, const std::string& tense, int person,
                           const std::string& form, std::vector<std::string> typed,
                           std::vector<std::string> slips = {}) {
    const bool gave_up = !typed.empty() && typed.back().empty();
    Answer a = verb_answer(verb, tense, person, static_cast<int>(typed.size()), gave_up);
    a.form = form;
    a.typed = std::move(typed);
    a.slips = std::move(slips);
    return a;
}

// One session of program's answers recorded into the history at path on
// clock; the store's error, "" when none.
inline std::string record_session(const char* program, const std::string& path, ProgressClock clock,
                                  const std::vector<Answer>& answers, int score = 50) {
    auto store = open_sqlite_store(program, path, std::move(clock));
    store->begin_session();
    for (const Answer& a : answers) store->record(a);
    store->end_session(score);
    return store->error();
}

inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using StatsPrinter = bool (*)(const StatsRequest&, std::FILE*, std::string*);

// What print (print_stats or print_csv) writes for q; *ok whether it
// succeeded, *error why not.
inline std::string capture(StatsPrinter print, const StatsRequest& q, bool* ok, std::string* error) {
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buf, &size);
    *ok = print(q, out, error);
    std::fclose(out);
    std::string text(buf, size);
    std::free(buf);
    return text;
}

// The same, expecting it to succeed.
inline std::string capture(StatsPrinter print, const StatsRequest& q) {
    bool ok = false;
    std::string error;
    std::string text = capture(print, q, &ok, &error);
    EXPECT_TRUE(ok) << error;
    return text;
}

}  // namespace progress_fixture
