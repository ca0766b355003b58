// Text helpers for tests: expected texts are written in UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cp437.h"

// The code page 437 bytes of a UTF-8 text (a test failure if it has none).
inline std::string cp(std::string_view utf8) {
    std::string out;
    EXPECT_TRUE(utf8_to_cp437(utf8, out)) << utf8;
    return out;
}

// The UTF-8 text of code page 437 bytes.
inline std::string u8(std::string_view cp437) { return cp437_to_utf8(cp437); }

// s, n times.
inline std::string rep(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
