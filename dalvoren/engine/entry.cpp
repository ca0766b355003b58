// The verb entry's part in the engine: the check and
// completion of a typed infinitive, the meaning of the chosen verbs, and
// the first fields of the analysis record.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "verb_analysis.h"

namespace {

constexpr char i_acute = static_cast<char>(161);  // í

bool one_of(char c, const char* set) {
    return c != 0 && std::strchr(set, c) != nullptr;
}

}  // namespace

bool complete_infinitive(char* text, char* theme_vowel) {
    std::size_t n;
    for (;;) {
        n = std::strlen(text);
        if (n == 0) return false;  // the drill draws a verb instead
        // ir is the only two-letter infinitive.
        if (n == 1 || (n == 2 && text[0] != 'i')) return false;
        if (text[n - 2] != 's' || text[n - 1] != 'e') break;
        text[n - 2] = 0;  // a reflexive "se", cut as often as it comes
    }
    char vowel;
    if (n > 2 && one_of(text[n - 3], "aeo") && text[n - 2] == 'i') {
        text[n - 2] = i_acute;  // oir oír, reir reír, sonreir sonreír
        vowel = 'i';
    } else if (one_of(text[n - 2], "aei")) {
        vowel = text[n - 2];
    } else {
        return false;  // also an í typed before the r
    }
    if (text[n - 1] != 'r') return false;
    *theme_vowel = vowel;
    return true;
}

char theme_vowel_of(const char* infinitive) {
    std::size_t n = std::strlen(infinitive);
    if (n < 2) return 0;
    char c = infinitive[n - 2];
    return c == i_acute ? 'i' : c;
}

const char* lookup_meaning(const char* infinitive) {
    // Walk the ordered rows; the first row that compares greater ends the
    // walk (strcmp compares as unsigned char, a shorter string first).
    for (const ChosenVerb& row : chosen_verbs) {
        int c = std::strcmp(row.infinitive, infinitive);
        if (c == 0) return row.meaning;
        if (c > 0) return nullptr;
    }
    return nullptr;
}

void start_analysis(VerbAnalysis& v, const char* infinitive, char theme_vowel) {
    std::size_t n = std::strlen(infinitive);
    if (n < 2 || n >= FIELD_CAP) {
        std::fprintf(stderr, "dalvoren: infinitive of %zu letters cannot be analysed\n", n);
        std::abort();
    }
    std::memset(&v, 0, sizeof v);  // derived fields and prefix empty
    std::memcpy(v.infinitive, infinitive, n + 1);
    v.theme_ending[0] = theme_vowel;
    v.theme_ending[1] = 'r';
    v.theme_ending[2] = 0;
    std::memcpy(v.stem, infinitive, n - 2);
    v.stem[n - 2] = 0;
}
