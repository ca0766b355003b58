// The ranked verbs: their shape (each an infinitive the drill takes, with a
// meaning, none twice), the levels, and what the ranking had to get right.
#include "frequency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cp437.h"
#include "entry.h"
#include "meanings.h"

namespace {

std::size_t rank_of(std::string_view verb) {
    const auto at = std::find(verbs_by_frequency.begin(), verbs_by_frequency.end(), verb);
    return at == verbs_by_frequency.end() ? 0 : static_cast<std::size_t>(at - verbs_by_frequency.begin()) + 1;
}

TEST(VerbsByFrequency, EachAnInfinitiveWithAMeaningOnce) {
    ASSERT_GE(verbs_by_frequency.size(), 500u);
    std::set<std::string_view> seen;
    for (const char* verb : verbs_by_frequency) {
        EntryWord entry;
        entry.assign(verb);
        char theme = 0;
        EXPECT_TRUE(complete_infinitive(entry, &theme) && entry.view() == verb) << verb;
        EXPECT_NE(lookup_verb_meaning(verb), nullptr) << verb;
        EXPECT_TRUE(seen.insert(verb).second) << verb << " twice";
    }
}

TEST(VerbsByFrequency, LevelsAreTheListsFirstVerbs) {
    EXPECT_EQ(frequency_level_size(25), 25u);
    EXPECT_EQ(frequency_level_size(100), 100u);
    EXPECT_EQ(frequency_level_size(500), 500u);
    EXPECT_EQ(frequency_level_size(1000), std::min<std::size_t>(1000, verbs_by_frequency.size()));
    EXPECT_EQ(frequency_level_size(-1), 0u);
}

// What a first-year course teaches first comes first; a verb is not lifted
// by a word of another class that is spelled as one of its forms.
TEST(VerbsByFrequency, CommonestFirstAndNotLiftedByOtherWords) {
    for (const char* verb : {"ser", "estar", "tener", "hacer", "ir", "poder", "decir"})
        EXPECT_TRUE(rank_of(verb) >= 1 && rank_of(verb) <= 10) << verb << " at " << rank_of(verb);
    for (const char* verb : {"haber", "querer", "saber", "ver", "dar", "hablar", "venir", "poner"})
        EXPECT_TRUE(rank_of(verb) >= 1 && rank_of(verb) <= 25) << verb << " at " << rank_of(verb);
    for (const char* verb : {"parar", "sobrar", "parir", "unir", "nadar", "asir", "casar", "coser"})
        EXPECT_TRUE(rank_of(verb) == 0 || rank_of(verb) > 100) << verb << " at " << rank_of(verb);

    // The forms that gave each verb its weight, from the shipped list (UTF-8).
    std::ifstream in(DRILL_SOURCE_DIR "/tools/frequency/verbs_by_frequency.tsv");
    ASSERT_TRUE(in);
    const std::set<std::string> other = {"para", "como", "entre", "sobre", "bajo",
                                         "vino", "nada", "así",   "una"};
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ++rows;
        std::istringstream fields(line);
        std::string rank, verb, weight, forms;
        std::getline(fields, rank, '\t');
        std::getline(fields, verb, '\t');
        std::getline(fields, weight, '\t');
        std::getline(fields, forms);
        EXPECT_EQ(verb, cp437_to_utf8(verbs_by_frequency[static_cast<std::size_t>(rows - 1)]));
        std::istringstream words(forms);
        for (std::string form; words >> form;) EXPECT_EQ(other.count(form), 0u) << verb << ": " << form;
    }
    EXPECT_EQ(static_cast<std::size_t>(rows), verbs_by_frequency.size());
}

}  // namespace
