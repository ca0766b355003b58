// The stem spelling rule: keep the sound of a stem's last
// consonant when the vowel after it changes kind.
#include "cp437.h"
#include "pc.h"
#include "verb_analysis.h"

namespace {

constexpr char U_DIAERESIS = static_cast<char>(letter::U_DIAERESIS);

// An -ar stem before e or i.
Respelling before_front_vowel(char last, char before) {
    if (last == 'c') return {1, "qu"};                  // busc -> busqu
    if (last == 'g') return {0, "u"};                   // pag -> pagu
    if (last == 'u' && before == 'g') return {1, "ü"_cp437};  // averigu -> averigü
    if (last == 'z') return {1, "c"};                   // empez -> empec
    return {};
}

// An -er or -ir stem before a or o.
Respelling before_back_vowel(char last, char before) {
    if (last == 'c') return {1, "z"};                  // venc -> venz
    if (last == 'g') return {1, "j"};                  // cog -> coj
    if (last == 'u' && before == 'g') return {1, ""};  // distingu -> disting
    if (last == 'u' && before == 'q') return {2, "c"};  // delinqu -> delinc
    if (last == U_DIAERESIS) return {1, "u"};          // argü -> argu
    return {};
}

}  // namespace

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
