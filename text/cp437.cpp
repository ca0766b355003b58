#include "cp437.h"

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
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
    for (unsigned char b : cp437)
        append_utf8(out, b == 0 ? U' ' : cp437_to_unicode[b]);
    return out;
}

long decode_utf8(std::string_view s, std::size_t* pos) {
    std::size_t i = *pos;
    auto b = static_cast<unsigned char>(s[i]);
    long cp;
    int more;
    if (b < 0x80) { *pos = i + 1; return b; }
    if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; more = 1; }
    else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; more = 2; }
    else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; more = 3; }
    else { *pos = i + 1; return -1; }
    if (i + static_cast<std::size_t>(more) >= s.size()) {
        *pos = i + 1;
        return -1;
    }
    for (int k = 1; k <= more; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) { *pos = i + 1; return -1; }
        cp = (cp << 6) | (c & 0x3F);
    }
    static const long min_for[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < min_for[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        *pos = i + 1;
        return -1;
    }
    *pos = i + 1 + more;
    return cp;
}

bool utf8_to_cp437(std::string_view utf8, std::string& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        long cp = decode_utf8(utf8, &pos);
        if (cp < 0) return false;
        int b = unicode_to_cp437(static_cast<char32_t>(cp));
        if (b < 0) return false;
        out += static_cast<char>(b);
    }
    return true;
}
