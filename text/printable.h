// Outside text (a setting, an argument) made safe to show in a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cp437.h"

// How many characters of an argument a message shows.
inline constexpr std::size_t SHOWN_ARGUMENT_CHARS = 40;

// s as a message may show it: valid UTF-8 as it is, but each control
// character (C0, DEL, C1) and each byte that is not valid UTF-8 as \xNN,
// so that a value can neither send control sequences to the terminal nor
// put invalid UTF-8 in a message.  At most max_chars characters are kept
// (an escape counts as its four, and is never cut), then "..." when some
// were left out.
inline std::string printable(std::string_view s, std::size_t max_chars) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    std::size_t chars = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t start = pos;
        const long cp = decode_utf8(s, &pos);
        const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F);
        const std::size_t piece_chars = control ? 4 * (pos - start) : 1;
        if (piece_chars > max_chars - chars) {
            out += "...";
            break;
        }
        chars += piece_chars;
        if (!control) {
            out.append(s.substr(start, pos - start));
            continue;
        }
        for (std::size_t i = start; i < pos; ++i) {
            const auto b = static_cast<unsigned char>(s[i]);
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

// The same, whole.
inline std::string printable(const std::string& s) {
    return printable(std::string_view(s), std::string::npos);
}
