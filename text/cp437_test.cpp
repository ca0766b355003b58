#include <gtest/gtest.h>

#include "cp437.h"

namespace {

TEST(Cp437, SpanishLettersAndBoxCharacters) {
    struct {
        int byte;
        const char* utf8;
        // clang-format off
    } cases[] = {
        {160, "á"}, {130, "é"}, {161, "í"}, {162, "ó"}, {163, "ú"}, {164, "ñ"},
        // clang-format on
        {129, "ü"},
        {173, "¡"},
        {176, "░"},
        {196, "─"},
        {205, "═"},
        {219, "█"},
        {16, "►"},
        {17, "◄"},
        {31, "▼"},
        {0, " "},
    };
    for (auto& c : cases) {
        std::string one(1, static_cast<char>(c.byte));
        EXPECT_EQ(cp437_to_utf8(one), c.utf8) << c.byte;
    }
}

TEST(Cp437, RoundTripsEveryByteButZero) {
    for (int b = 1; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        std::string back;
        ASSERT_TRUE(utf8_to_cp437(cp437_to_utf8(one), back)) << b;
        EXPECT_EQ(back, one) << b;
    }
}

TEST(Cp437, LiteralConvertsAtCompileTime) {
    static_assert("está"_cp437[3] == '\xa0');
    EXPECT_STREQ("dieciséis ñ ü ─"_cp437, "diecis\x82is \xa4 \x81 \xc4");
}

TEST(Cp437, RejectsBadUtf8AndUnmappedCharacters) {
    const char* bad[] = {
        "\xc3",          // truncated
        "\xc3\x28",      // bad continuation
        "\xc0\xaf",      // overlong
        "\xed\xa0\x80",  // surrogate
        "€",             // no code page 437 byte
    };
    std::string out;
    for (const char* b : bad) EXPECT_FALSE(utf8_to_cp437(b, out)) << b;
}

// Decomposed text (NFD) reads as the composed letters; a mark with no
// composed letter in the code page, or with nothing before it, is refused.
TEST(Cp437, ComposesALetterAndTheCombiningMarkAfterIt) {
    const struct {
        const char* utf8;
        const char* cp437;                     // nullptr: refused
                                               // clang-format off
    } cases[] = {
        {"son\xcc\x83" "ar", "so\xa4" "ar"},          // soñar
                                               // clang-format on
        {"argu\xcc\x88ir", "arg\x81ir"},       // argüir
        {"oi\xcc\x81r", "o\xa1r"},             // oír
        {"E\xcc\x81 N\xcc\x83", "\x90 \xa5"},  // É Ñ
        {"c\xcc\xa7"
         "a\xcc\x8a",
         "\x87\x86"},            // ç å
        {"q\xcc\x81", nullptr},  // no q with an acute
        {"\xcc\x81"
         "a",
         nullptr},                      // a mark with no letter before it
        {"\xc3\xb1\xcc\x81", nullptr},  // ñ takes no second mark
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(utf8_to_cp437(c.utf8, out), c.cp437 != nullptr) << c.utf8;
        if (c.cp437) { EXPECT_EQ(out, c.cp437) << c.utf8; }
    }
}

}  // namespace
