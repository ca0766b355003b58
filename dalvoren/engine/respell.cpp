// The stem spelling rule: keep the sound of a stem's last
// consonant when the vowel after it changes kind.
#include <cstring>

#include "verb_analysis.h"

namespace {

constexpr char u_diaeresis = static_cast<char>(129);  // ü

// An -ar stem before e or i.
void respell_before_front_vowel(char* s, std::size_t n) {
    char last = s[n - 1];
    if (last == 'c') {  // busc -> busqu
        s[n - 1] = 'q';
        s[n] = 'u';
        s[n + 1] = 0;
    } else if (last == 'g') {  // pag -> pagu
        s[n] = 'u';
        s[n + 1] = 0;
    } else if (last == 'u' && n >= 2 && s[n - 2] == 'g') {  // averigu -> averigü
        s[n - 1] = u_diaeresis;
    } else if (last == 'z') {  // empez -> empec
        s[n - 1] = 'c';
    }
}

// An -er or -ir stem before a or o.
void respell_before_back_vowel(char* s, std::size_t n) {
    char last = s[n - 1];
    if (last == 'c') {  // venc -> venz
        s[n - 1] = 'z';
    } else if (last == 'g') {  // cog -> coj
        s[n - 1] = 'j';
    } else if (last == 'u' && n >= 2 && s[n - 2] == 'g') {  // distingu -> disting
        s[n - 1] = 0;
    } else if (last == 'u' && n >= 2 && s[n - 2] == 'q') {  // delinqu -> delinc
        s[n - 2] = 'c';
        s[n - 1] = 0;
    } else if (last == u_diaeresis) {  // argü -> argu
        s[n - 1] = 'u';
    }
}

}  // namespace

void respell_stem(char* s, char next_vowel, char theme_vowel) {
    std::size_t n = std::strlen(s);
    if (n == 0) return;  // the stem of ir
    bool front = next_vowel == 'e' || next_vowel == 'i';
    bool back = next_vowel == 'a' || next_vowel == 'o';
    if (theme_vowel == 'a' && front)
        respell_before_front_vowel(s, n);
    else if ((theme_vowel == 'e' || theme_vowel == 'i') && back)
        respell_before_back_vowel(s, n);
}
