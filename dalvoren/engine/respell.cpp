// The stem spelling rule: keep the sound of a stem's last
// consonant when the vowel after it changes kind.
#include "cp437.h"
#include "pc.h"
#include "verb_analysis.h"

namespace {

constexpr char U_DIAERESIS = static_cast<char>(letter::U_DIAERESIS);

// An -ar stem before e or i.
Respelling before_front_vowel(char last, char before) {
    if (last == 'c') return {1, "qu"};                        // busc -> busqu
    if (last == 'g') return {0, "u"};                         // pag -> pagu
    if (last == 'u' && before == 'g') return {1, "ü"_cp437};  // averigu -> averigü
    if (last == 'z') return {1, "c"};                         // empez -> empec
    return {};
}

// An -er or -ir stem before a or o.
Respelling before_back_vowel(char last, char before) {
    if (last == 'c') return {1, "z"};                   // venc -> venz
    if (last == 'g') return {1, "j"};                   // cog -> coj
    if (last == 'u' && before == 'g') return {1, ""};   // distingu -> disting
    if (last == 'u' && before == 'q') return {2, "c"};  // delinqu -> delinc
    if (last == U_DIAERESIS) return {1, "u"};           // argü -> argu
    return {};
}

}  // namespace

bool silent_u(std::string_view w, std::size_t i) {
    return i < w.size() && w[i] == 'u' && i > 0 && (w[i - 1] == 'g' || w[i - 1] == 'q') && i + 1 < w.size() &&
           (w[i + 1] == 'e' || w[i + 1] == 'i' || static_cast<unsigned char>(w[i + 1]) == letter::E_ACUTE ||
            static_cast<unsigned char>(w[i + 1]) == letter::I_ACUTE);
}

int syllable_count(std::string_view w) {
    int count = 0, strong_in_run = 0;
    bool in_run = false;
    for (std::size_t i = 0; i <= w.size(); ++i) {
        const bool in_vowels = i < w.size() && is_vowel(static_cast<unsigned char>(w[i])) && !silent_u(w, i);
        if (!in_vowels) {
            if (in_run) count += strong_in_run > 0 ? strong_in_run : 1;
            in_run = false;
            strong_in_run = 0;
            continue;
        }
        in_run = true;
        if (is_strong_vowel(static_cast<unsigned char>(w[i]))) ++strong_in_run;
    }
    return count;
}

Respelling respelling(std::string_view stem, char next_vowel, char theme_vowel) {
    if (stem.empty()) return {};  // the stem of ir
    const char last = stem.back();
    const char before = stem.size() >= 2 ? stem[stem.size() - 2] : '\0';
    const bool front = next_vowel == 'e' || next_vowel == 'i';
    const bool back = next_vowel == 'a' || next_vowel == 'o';
    if (theme_vowel == 'a' && front) return before_front_vowel(last, before);
    if ((theme_vowel == 'e' || theme_vowel == 'i') && back) return before_back_vowel(last, before);
    return {};
}
