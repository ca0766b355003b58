// The verb entry's part in the engine: the check and
// completion of a typed infinitive, the meaning of the chosen verbs, and
// the first fields of the analysis record.
#include <cstring>

#include <cstdint>
#include <iterator>

#include "pc.h"
#include "tables.h"
#include "verb_analysis.h"

namespace {

constexpr char I_ACUTE = static_cast<char>(letter::I_ACUTE);

bool one_of(char c, std::string_view set) { return c != '\0' && set.find(c) != std::string_view::npos; }

}  // namespace

bool complete_infinitive(EntryWord& text, char* theme_vowel) {
    std::size_t n;
    for (;;) {
        n = text.size();
        if (n == 0) return false;  // the drill draws a verb instead
        // ir is the only two-letter infinitive.
        if (n == 1 || (n == 2 && text[0] != 'i')) return false;
        if (!text.ends_with("se")) break;
        text.truncate(n - 2);  // a reflexive "se", cut as often as it comes
    }
    // An infinitive's only written accent is the í of -ír (oír, reír):
    // réir, óir, pédir, acuéstarse are no verbs.
    for (std::size_t i = 0; i + 2 < n; ++i)
        if (plain_of(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(text[i]))
            return false;
    char vowel;
    if (n > 2 && one_of(text[n - 3], "aeo") && (text[n - 2] == 'i' || text[n - 2] == I_ACUTE)) {
        text.set(n - 2, I_ACUTE);  // oir and oír oír, reir reír, sonreir sonreír
        vowel = 'i';
    } else if (one_of(text[n - 2], "aei")) {
        vowel = text[n - 2];
    } else {
        return false;  // also an í the infinitive does not have (huír)
    }
    if (text[n - 1] != 'r') return false;
    *theme_vowel = vowel;
    return true;
}

bool complete_infinitive(char* text, char* theme_vowel) {
    EntryWord word(std::string_view(text, strnlen(text, ENTRY_LETTERS + 1)));
    if (word.overflowed()) return false;
    const bool ok = complete_infinitive(word, theme_vowel);
    std::memcpy(text, word.c_str(), word.size() + 1);
    return ok;
}

char theme_vowel_of(std::string_view infinitive) {
    if (infinitive.size() < 2) return 0;
    const char c = infinitive[infinitive.size() - 2];
    return c == I_ACUTE ? 'i' : c;
}

namespace {

// The chosen verbs by first byte (the rows are in byte order).
const FirstByteRanges chosen_ranges(chosen_verbs, [](const ChosenVerb& row) { return row.infinitive; });

}  // namespace

const char* lookup_meaning(std::string_view infinitive) {
    if (infinitive.empty()) return nullptr;
    const auto b = static_cast<unsigned char>(infinitive[0]);
    for (int i = chosen_ranges.start[b]; i < chosen_ranges.start[b + 1]; ++i)
        if (std::string_view(chosen_verbs[i].infinitive) == infinitive) return chosen_verbs[i].meaning;
    return nullptr;
}

void start_analysis(VerbAnalysis& v, std::string_view infinitive, char theme_vowel) {
    // Every field emptied (cheaper than a fresh record, which zeroes every byte).
    for (Field* f : {&v.prefix, &v.gerund_stem, &v.participle, &v.future_stem, &v.subjunctive_stem,
                     &v.present_stem, &v.imperative_singular, &v.strong_preterite_stem})
        f->clear();
    for (int p = 0; p < PERSON_COUNT; ++p) {
        v.present_forms[p].clear();
        v.preterite_forms[p].clear();
    }
    v.theme_ending.clear();
    v.marks.clear();
    v.infinitive = infinitive;
    v.entered = infinitive;
    v.theme_ending.push_back(theme_vowel).push_back('r');
    v.stem = infinitive.substr(0, infinitive.size() >= 2 ? infinitive.size() - 2 : 0);
}
