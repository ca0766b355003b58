// Pronominal verbs as typed (acostarse): how the entry tells one, and the
// meaning of the verb in its pronominal use.
#pragma once

#include <cstddef>
#include <string_view>

// Whether a typed entry (code page 437) is a pronominal infinitive: it
// ends in the "se" that complete_infinitive cuts.
constexpr bool is_pronominal_entry(std::string_view typed) {
    return typed.size() > 2 && typed.ends_with("se");
}

struct PronominalMeaning {
    const char* infinitive;  // with its "se", UTF-8
    const char* meaning;     // what follows "to ", plain ASCII
};

// The table generated from tools/meanings/pronominal.tsv.
extern const PronominalMeaning pronominal_meanings[];
extern const std::size_t pronominal_meaning_count;

// The meaning of infinitive + "se" (infinitive bare, code page 437), or
// nullptr: never the plain verb's by guess.
const char* lookup_pronominal_meaning(std::string_view infinitive);
