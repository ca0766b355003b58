// Code page 437 <-> Unicode, for the edges of the system (terminal,
// command line, output).  Inside, text is code page 437 bytes.
//
// "está"_cp437 turns a UTF-8 literal into its code page 437 bytes at
// compile time, so tables can be written in plain Spanish letters; a
// character with no code page 437 byte does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The glyph of each byte as the PC's screen shows it (0 shows as a blank).
// clang-format off
inline constexpr char32_t cp437_to_unicode[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// The code page 437 byte of a code point, or -1 when it has none.
constexpr int unicode_to_cp437(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int b = 1; b < 256; ++b)
        if (cp437_to_unicode[b] == cp) return b;
    return -1;
}

// Append the UTF-8 encoding of cp.
void append_utf8(std::string& out, char32_t cp);

// Bytes to UTF-8, each byte as its glyph (0 as a blank).
std::string cp437_to_utf8(std::string_view cp437);

// The UTF-8 encoding of each byte's glyph, for output that must not
// allocate: cp437_utf8[b].view().
struct Utf8Glyph {
    char bytes[3];
    unsigned char size;
    constexpr std::string_view view() const { return {bytes, size}; }
};
inline constexpr auto cp437_utf8 = [] {
    std::array<Utf8Glyph, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = b == 0 ? U' ' : cp437_to_unicode[b];
        Utf8Glyph& g = table[b];
        if (cp < 0x80) {
            g = {{static_cast<char>(cp), 0, 0}, 1};
        } else if (cp < 0x800) {
            g = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
        } else {
            g = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (cp & 0x3F))},
                 3};
        }
    }
    return table;
}();

// cp437 as UTF-8 into out (room for 3 bytes a character, as much as fits
// otherwise, whole characters only); returns the bytes written.
constexpr std::size_t cp437_to_utf8(std::string_view cp437, char* out, std::size_t room) {
    std::size_t n = 0;
    for (char c : cp437) {
        const Utf8Glyph& g = cp437_utf8[static_cast<unsigned char>(c)];
        if (g.size > room - n) break;
        out[n] = g.bytes[0];
        if (g.size > 1) out[n + 1] = g.bytes[1];
        if (g.size > 2) out[n + 2] = g.bytes[2];
        n += g.size;
    }
    return n;
}

// Decode one UTF-8 sequence at s[*pos]; advances *pos.  Returns the code
// point, or -1 for a malformed or truncated sequence (then *pos moves one).
long decode_utf8(std::string_view s, std::size_t* pos);

// For text that arrives byte by byte: whether s is the start of a UTF-8
// sequence that more bytes may complete (a lead byte, then only
// continuation bytes, fewer than the lead asks for).
constexpr bool utf8_incomplete(std::string_view s) {
    if (s.empty()) return false;
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t need = (lead & 0xE0) == 0xC0   ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 1;
    if (s.size() >= need) return false;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
    return true;
}

// Whether s starts with a combining mark that composes base into a code
// page 437 letter: its byte, and the mark's length in *used; else -1.
int composed_cp437(char32_t base, std::string_view s, std::size_t* used);

// UTF-8 to code page 437, composed first (NFD soñar is soñar).  Returns
// false if the text is not valid UTF-8 or holds a character with no code
// page 437 byte.
bool utf8_to_cp437(std::string_view utf8, std::string& out);

namespace cp437_detail {
template <std::size_t N>
// clang-format off
struct Literal {
    std::array<char, N> bytes{};
    consteval Literal(const char (&s)[N]) {
        std::size_t i = 0, o = 0;
        while (i + 1 < N) {
            auto b = static_cast<unsigned char>(s[i]);
            char32_t cp;
            int more;
            if (b < 0x80) { cp = b; more = 0; }
            else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; more = 1; }
            else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; more = 2; }
            else { cp = b & 0x07; more = 3; }
            ++i;
            for (int k = 0; k < more; ++k, ++i)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
            int byte = unicode_to_cp437(cp);
            if (byte < 0) throw "character with no code page 437 byte";
            bytes[o++] = static_cast<char>(byte);
        }
        bytes[o] = 0;
    }
};
// clang-format on
template <Literal L>
inline constexpr auto storage = L.bytes;
}  // namespace cp437_detail

// A zero-terminated code page 437 string from a UTF-8 literal.
template <cp437_detail::Literal L>
constexpr const char* operator""_cp437() {
    return cp437_detail::storage<L>.data();
}
