/*
 * Converts text between code page 437 bytes and UTF-8 through the header's glyph table. Going out,
 * each byte is looked up as a code point and encoded. Coming in, utf8_to_cp437 decodes a code
 * point, tries to join it with a combining mark that follows, and only then looks it up alone.
 * Failures come back as -1 or false, and no state is kept between calls.
 */
#include "cp437.h"

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For á, 0xE1: 0xE1 >> 6 is 3, giving C3, and the low six bits 0x21 give A1.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() * 2);
    for (unsigned char b : cp437) append_utf8(out, b == 0 ? U' ' : cp437_to_unicode[b]);
    return out;
}

// *pos must be below s.size(), as the first byte is read unchecked.
long decode_utf8(std::string_view s, std::size_t* pos) {
    std::size_t i = *pos;
    auto b = static_cast<unsigned char>(s[i]);
    long cp;
    int more;
    if (b < 0x80) {
        *pos = i + 1;
        return b;
    }
    if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F;
        more = 1;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F;
        more = 2;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07;
        more = 3;
    } else {
        *pos = i + 1;
        return -1;
    }
    // i + more is the index of the last byte needed; a lone C3 gives 0 + 1 >= 1 and is refused
    // before s[1] is read.
    if (i + static_cast<std::size_t>(more) >= s.size()) {
        *pos = i + 1;
        return -1;
    }
    for (int k = 1; k <= more; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            *pos = i + 1;
            return -1;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    static const long min_for[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, by the least value for each count of continuation bytes: C0 AF
    // decodes to 0x2F, below 0x80.
    if (cp < min_for[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        *pos = i + 1;
        return -1;
    }
    *pos = i + 1 + more;
    return cp;
}

namespace {

// The canonical compositions whose result code page 437 has: each letter
// with the marks it takes (Unicode's decompositions of those characters).
struct Composition {
    // bases[i] with mark gives composed[i], so both strings must keep the same length and order.
    char32_t mark;
    std::u32string_view bases, composed;
};
constexpr Composition compositions[] = {
    {0x0300, U"aeiou", U"àèìòù"},          // grave
    {0x0301, U"aeiouE", U"áéíóúÉ"},        // acute
    {0x0302, U"aeiou", U"âêîôû"},          // circumflex
    {0x0303, U"nN", U"ñÑ"},                // tilde
    {0x0308, U"aeiouyAOU", U"äëïöüÿÄÖÜ"},  // diaeresis
    {0x030A, U"aA", U"åÅ"},                // ring
    {0x0327, U"cC", U"çÇ"},                // cedilla
};

// Canonical composition (as NFC does it) of a letter and a combining mark
// that follows it (o + U+0301 = ó), for the letters code page 437 has;
// 0 when the pair composes into none of them.
char32_t compose_with_mark(char32_t base, char32_t mark) {
    for (const Composition& c : compositions)
        if (c.mark == mark)
            if (const std::size_t i = c.bases.find(base); i != std::u32string_view::npos)
                return c.composed[i];
    return 0;
}

}  // namespace

int composed_cp437(char32_t base, std::string_view s, std::size_t* used) {
    if (s.empty()) return -1;
    std::size_t pos = 0;
    const long mark = decode_utf8(s, &pos);
    if (mark < 0) return -1;
    const char32_t c = compose_with_mark(base, static_cast<char32_t>(mark));
    // The 0 for no composition is caught here because unicode_to_cp437(0) would return 0, a valid
    // byte.
    const int b = c ? unicode_to_cp437(c) : -1;
    if (b >= 0) *used = pos;
    return b;
}

bool utf8_to_cp437(std::string_view utf8, std::string& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        long cp = decode_utf8(utf8, &pos);
        if (cp < 0) return false;
        std::size_t used = 0;
        // Comes before the plain lookup, which would accept the n of n + U+0303 and leave the mark
        // to be refused.
        if (const int c = composed_cp437(static_cast<char32_t>(cp), utf8.substr(pos), &used); c >= 0) {
            out += static_cast<char>(c);
            pos += used;
            continue;
        }
        int b = unicode_to_cp437(static_cast<char32_t>(cp));
        // On failure out keeps what was converted so far.
        if (b < 0) return false;
        out += static_cast<char>(b);
    }
    return true;
}
