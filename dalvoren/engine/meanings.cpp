// The common verbs' meanings: the plain, most common sense of each, as the
// drill writes it after "to ".  A prefixed or pronominal verb has the
// meaning of its own use, never its base's; rare verbs, and verbs whose
// usual sense is doubtful or does not fit in ten characters, have none.
// Keys are bare infinitives (the entry cuts a reflexive "se") in code page
// 437: \xA1 í, \xA4 ñ, \x81 ü.
//
// The rows are written by the build from tools/meanings/meanings.tsv
// (tools/meanings/make_table.py checks them); edit the list there.
#include "meanings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "tables.h"
#include "verb_analysis.h"

constexpr VerbMeaning verb_meanings[] = {
#include "meaning_rows.inc"
};

const std::size_t verb_meaning_count = std::size(verb_meanings);

namespace {

// Unsigned byte order, a shorter string before its extensions (as strcmp).
constexpr bool before(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

constexpr bool ordered() {
    for (std::size_t i = 1; i < std::size(verb_meanings); ++i)
        if (!before(verb_meanings[i - 1].infinitive, verb_meanings[i].infinitive)) return false;
    return true;
}

// The binary search below depends on it.
static_assert(ordered(), "verb_meanings out of byte order, or a key twice");

// The rows by first byte.
const FirstByteRanges first_byte(verb_meanings, [](const VerbMeaning& row) { return row.infinitive; });

}  // namespace

const char* lookup_verb_meaning(const char* infinitive) {
    if (const char* chosen = lookup_meaning(infinitive)) return chosen;
    if (!*infinitive) return nullptr;
    const auto b = static_cast<unsigned char>(*infinitive);
    const VerbMeaning* first = verb_meanings + first_byte.start[b];
    const VerbMeaning* last = verb_meanings + first_byte.start[b + 1];
    // The rows there share the first byte: compare from the second.
    const char* rest = infinitive + 1;
    const VerbMeaning* at = std::lower_bound(first, last, rest, [](const VerbMeaning& row, const char* key) {
        return std::strcmp(row.infinitive + 1, key) < 0;
    });
    if (at != last && std::strcmp(at->infinitive + 1, rest) == 0) return at->meaning;
    return nullptr;
}
