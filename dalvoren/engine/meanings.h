// Short English meanings for the common Spanish verbs beyond the chosen
// ones.  Text is code page 437 bytes, zero-terminated.
#pragma once

#include <cstddef>

struct VerbMeaning {
    const char* infinitive;
    const char* meaning;  // what follows "to ": 1 to 10 plain characters
};

// In unsigned byte order of the infinitive, none twice, no chosen verb.
extern const VerbMeaning verb_meanings[];
extern const std::size_t verb_meaning_count;

// The meaning of an infinitive (bare, no "se"): a chosen verb's own,
// else the common verbs' table's, else nullptr.
const char* lookup_verb_meaning(const char* infinitive);
