// Fixtures of the progress store's tests: a verb form answered in a number
// of tries, and a file's bytes.
#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "progress.h"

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

inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace progress_fixture
