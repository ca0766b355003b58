/*
 * Compiles the ranked rows into a constant-initialized span and caps each level at their count.
 */
#include "frequency.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* rows[] = {
#include "frequency_rows.inc"
};

}  // namespace

constinit const std::span<const char* const> verbs_by_frequency = rows;

std::size_t frequency_level_size(int level) {
    // Cast unchecked, a negative level would wrap to a huge size and give the whole list, not 0.
    return std::min<std::size_t>(level < 0 ? 0 : static_cast<std::size_t>(level), std::size(rows));
}
