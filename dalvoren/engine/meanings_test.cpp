// Tests of the common verbs' meanings: the table's shape against the word
// list and the chosen verbs, and the lookup on a table of verbs whose
// English sense is checked by hand against the dictionary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "cp437.h"
#include "meanings.h"
#include "test_text.h"
#include "verb_analysis.h"

namespace {

// The source directory: DRILL_SOURCE when set, else the one the build was
// configured from.
std::string drill_source() {
    if (const char* s = std::getenv("DRILL_SOURCE")) return s;
    return DRILL_SOURCE_DIR;
}

// The word list, in code page 437.
std::set<std::string> word_list() {
    std::ifstream in(drill_source() + "/data/infinitives.txt");
    std::set<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        std::string bytes;
        if (utf8_to_cp437(line, bytes)) words.insert(bytes);
    }
    return words;
}

}  // namespace

TEST(VerbMeanings, TableSortedUniqueAndFromTheWordList) {
    const std::set<std::string> words = word_list();
    ASSERT_GT(words.size(), 9000u) << "word list not read from " << drill_source();
    EXPECT_GE(verb_meaning_count, 2000u);
    for (std::size_t i = 0; i < verb_meaning_count; ++i) {
        const VerbMeaning& row = verb_meanings[i];
        const std::string shown = cp437_to_utf8(row.infinitive);
        if (i > 0) { EXPECT_LT(std::strcmp(verb_meanings[i - 1].infinitive, row.infinitive), 0) << shown; }
        EXPECT_TRUE(words.count(row.infinitive)) << shown << " is not in the word list";
        EXPECT_EQ(lookup_meaning(row.infinitive), nullptr) << shown << " is a chosen verb";
        const std::size_t n = std::strlen(row.meaning);
        EXPECT_TRUE(n >= 1 && n <= 10) << shown << ": '" << row.meaning << "'";
        for (const char* c = row.meaning; *c; ++c)
            EXPECT_TRUE(*c >= ' ' && *c <= '~') << shown << ": '" << row.meaning << "'";
        EXPECT_NE(row.meaning[0], ' ') << shown;
        EXPECT_NE(row.meaning[n - 1], ' ') << shown;
    }
}

TEST(VerbMeanings, LookupFindsEveryRowAndEveryChosenVerb) {
    for (std::size_t i = 0; i < verb_meaning_count; ++i)
        EXPECT_EQ(lookup_verb_meaning(verb_meanings[i].infinitive), verb_meanings[i].meaning)
            << cp437_to_utf8(verb_meanings[i].infinitive);
    for (const ChosenVerb& row : chosen_verbs)
        EXPECT_EQ(lookup_verb_meaning(row.infinitive), row.meaning) << cp437_to_utf8(row.infinitive);
}

TEST(VerbMeanings, KnownVerbs) {
    // Expected senses from the dictionary; nullptr where the verb is rare
    // or not a key at all.
    struct Case {
        const char* infinitive;  // UTF-8, as the entry hands it over
        const char* meaning;
    } const kCases[] = {
        {"presentar", "present"},  // common
        {"intentar", "try"},         {"soltar", "release"},
        {"desenterrar", "dig up"},                            // prefixed, its own sense
        {"componer", "compose"},                              // not poner's 'place'
        {"suponer", "suppose"},      {"tener", "have"},       // a chosen verb keeps its meaning
        {"averiguar", "find out"},   {"quejar", "complain"},  // quejarse, typed with se, looked up bare
        {"arrepentir", "repent"},    {"añadir", "add"},       // ñ sorts after z
        {"enseñar", "teach"},        {"sonreír", "smile"},    // í as the entry completes it
        {"perfeccionar", "perfect"},                          // long
        {"ababillar", nullptr},                               // rare
        {"abadernar", nullptr},      {"sonreir", nullptr},    // not completed: no such key
        {"hablarse", nullptr},                                // the entry cuts se before the lookup
        {"zzzar", nullptr},          {"", nullptr},
    };
    for (const Case& c : kCases) {
        const char* got = lookup_verb_meaning(cp(c.infinitive).c_str());
        if (c.meaning == nullptr) {
            EXPECT_EQ(got, nullptr) << c.infinitive << " gave '" << got << "'";
        } else {
            EXPECT_STREQ(got, c.meaning) << c.infinitive;
        }
    }
}
