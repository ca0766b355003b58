// Outside text (a setting, an argument) made safe to show in a message.
#pragma once

#include <string>

// Printable ASCII as it is, every other byte as '?', so that a value
// cannot send control sequences to the terminal.
inline std::string printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return out;
}
