// The commonest verbs, ranked by how often their forms are met
// (tools/frequency: the list, its source and method), and the levels the
// drill draws from.  Text is code page 437 bytes, zero-terminated.
#pragma once

#include <cstddef>
#include <span>

// In rank order, the commonest first: each a word of the word list with a
// meaning, none twice.
extern const std::span<const char* const> verbs_by_frequency;

// The levels a draw can be limited to: the commonest 25, 100, 500 or 1,000
// verbs.
inline constexpr int FREQUENCY_LEVELS[] = {25, 100, 500, 1000};

// How many verbs a level draws from: the level, or the whole list when it
// is shorter.
std::size_t frequency_level_size(int level);
