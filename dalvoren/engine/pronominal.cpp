/*
 * Finds a pronominal meaning by rebuilding the table's UTF-8 key from the bare infinitive and
 * scanning the rows.
 */
#include "pronominal.h"

#include <string>

#include "cp437.h"

const char* lookup_pronominal_meaning(std::string_view infinitive) {
    const std::string key = cp437_to_utf8(infinitive) + "se";
    for (std::size_t i = 0; i < pronominal_meaning_count; ++i)
        if (key == pronominal_meanings[i].infinitive) return pronominal_meanings[i].meaning;
    return nullptr;
}
