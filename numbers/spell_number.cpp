/*
 * Spells a number by appending word fragments, first for the thousands and then for the last three
 * digits. Both parts go through the same group speller, whose outcome tells the caller about a 1,
 * which is silent before "mil" but "uno" at the end. Fragments carry their own separating blanks,
 * so a blank can be left over at either end until the text is trimmed. Argument parsing stands
 * apart and yields either a number in the speller's range or -1.
 */
#include "spell_number.h"

#include "cp437.h"

namespace {

// clang-format off
constexpr std::string_view units_words[17] = {
    "",     "uno",  "dos",  "tres",    "cuatro", "cinco",  "seis",
    "siete", "ocho", "nueve", "diez",  "once",   "doce",   "trece",
    "catorce", "quince", "dieciséis"_cp437,
};
// clang-format on

// clang-format off
constexpr std::string_view tens_words[8] = {
    "veinte", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa",
};
// clang-format on

// clang-format off
constexpr std::string_view hundreds_stems[8] = {
    "dosc", "tresc", "cuatroc", "quin", "seisc", "setec", "ochoc", "novec",
};
// clang-format on

}  // namespace

GroupOutcome spell_group(std::uint16_t n, bool short_one, NumberWords& out) {
    if (n == 0 || n > 999) return GroupOutcome::zero;
    if (n == 1) return GroupOutcome::one;
    if (n == 100) {
        out.append("cien");
        return GroupOutcome::written;
    }
    if (n >= 200) {
        // 700 takes stem 5, "setec", and becomes "setecientos ".
        out.append(hundreds_stems[n / 100 - 2]);
        out.append("ientos ");
        n %= 100;
        if (n == 0) return GroupOutcome::written;
    } else if (n > 100) {
        out.append("ciento ");
        n -= 100;
    }
    // Only 1 to 99 is left here. Short_one is not consulted below 17, so 101 ends in "uno" either
    // way.
    if (n < 17) {
        out.append(units_words[n]);
    } else if (n < 20) {
        out.append("dieci");
        out.append(units_words[n - 10]);
    } else if (n > 20 && n < 30) {
        // 22, 23 and 26 need an accent that their unit words lack; 20 falls through to the tens.
        out.append("veinti");
        switch (n) {
        case 21: out.append(short_one ? "ún"_cp437 : "uno"); break;
        case 22: out.append("dós"_cp437); break;
        case 23: out.append("trés"_cp437); break;
        case 26: out.append("séis"_cp437); break;
        default: out.append(units_words[n - 20]); break;
        }
    } else {
        out.append(tens_words[n / 10 - 2]);
        unsigned u = n % 10;
        if (u != 0) out.append(" y ");
        out.append(short_one && u == 1 ? std::string_view("un") : units_words[u]);
    }
    return GroupOutcome::written;
}

void spell_number(std::uint16_t n, NumberWords& out) {
    if (n == 0) {
        out.append("cero");
        return;
    }
    // For 1000 the outcome is one, so " mil " is appended with no word before it.
    if (spell_group(static_cast<std::uint16_t>(n / 1000), true, out) != GroupOutcome::zero)
        out.append(" mil ");
    if (spell_group(static_cast<std::uint16_t>(n % 1000), false, out) == GroupOutcome::one) out.append("uno");
}

void trim_spelled_blanks(NumberWords& text) {
    if (text.ends_with(" ")) text.pop_back();
    if (text.starts_with(" ")) text.erase_front(1);
}

std::string spelled_words(std::uint16_t n) {
    NumberWords text;
    spell_number(n, text);
    trim_spelled_blanks(text);
    return std::string(text.view());
}

int parse_spell_argument(std::string_view s) {
    const bool minus = s.starts_with('-');
    if (minus) s.remove_prefix(1);
    if (s.empty()) return -1;
    long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        // Checked at every digit, so value never passes 327679 and long input cannot overflow.
        if (value > 32767) return -1;
    }
    // "-0" gives 0, "-5" gives -1.
    return minus && value != 0 ? -1 : static_cast<int>(value);
}
