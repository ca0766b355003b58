/*
 * Checks the number speller against hand-written rows and then, for every value from 0 to 32767,
 * against words put together by a second method. The rows look at the untrimmed text, so they fix
 * the blanks as well as the words. The second method works with whole words in UTF-8 and puts
 * blanks only between parts, so its result is compared with the trimmed text. The remaining tests
 * cover the longest text and the trimming itself.
 */
#include "spell_number.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cp437.h"

namespace {

// Untrimmed speller output as UTF-8.
std::string raw_words(std::uint16_t n) {
    // Calls spell_number directly because spelled_words would remove the very blanks the tests
    // look for.
    NumberWords text;
    spell_number(n, text);
    return cp437_to_utf8(text);
}

TEST(SpellNumber, WordsAndBlanksOfTheListedValues) {
    struct Row {
        std::uint16_t n;
        const char* text;  // as left in the buffer, blanks included
    };
    // A blank stays at the end after "ientos" or "mil" when nothing follows, as in 200 and 5000,
    // but not after "cien", as in 100 and 1100. 1001 starts with a blank because its single
    // thousand has no word.
    const Row rows[] = {
        {0, "cero"},
        {1, "uno"},
        {16, "dieciséis"},
        {17, "diecisiete"},
        {20, "veinte"},
        {21, "veintiuno"},
        {22, "veintidós"},
        {23, "veintitrés"},
        {26, "veintiséis"},
        {31, "treinta y uno"},
        {100, "cien"},
        {101, "ciento uno"},
        {115, "ciento quince"},
        {200, "doscientos "},
        {201, "doscientos uno"},
        {500, "quinientos "},
        {1000, " mil "},
        {1001, " mil uno"},
        {1100, " mil cien"},
        {1200, " mil doscientos "},
        {5000, "cinco mil "},
        {21000, "veintiún mil "},
        {21021, "veintiún mil veintiuno"},
        {31031, "treinta y un mil treinta y uno"},
        {32767, "treinta y dos mil setecientos sesenta y siete"},
    };
    for (const Row& r : rows) EXPECT_EQ(raw_words(r.n), r.text) << r.n;
}

TEST(SpellNumber, GroupOutcomesAndTheShortOne) {
    struct Row {
        std::uint16_t n;
        bool short_one;
        GroupOutcome outcome;
        const char* text;
    };
    // The rows for 1 expect empty text with either flag, since the word is left to the caller.
    // 1000 must report zero although it is not 0.
    const Row rows[] = {
        {0, true, GroupOutcome::zero, ""},
        {1, true, GroupOutcome::one, ""},
        {1, false, GroupOutcome::one, ""},
        {21, true, GroupOutcome::written, "veintiún"},
        {21, false, GroupOutcome::written, "veintiuno"},
        {31, true, GroupOutcome::written, "treinta y un"},
        {41, false, GroupOutcome::written, "cuarenta y uno"},
        {101, true, GroupOutcome::written, "ciento uno"},  // no short form after a hundred
        {301, true, GroupOutcome::written, "trescientos uno"},
        {100, true, GroupOutcome::written, "cien"},
        {700, false, GroupOutcome::written, "setecientos "},
        {1000, false, GroupOutcome::zero, ""},  // outside the group's range
    };
    for (const Row& r : rows) {
        // A fresh text for each row, as spell_group appends to what is already there.
        NumberWords text;
        EXPECT_EQ(spell_group(r.n, r.short_one, text), r.outcome) << r.n;
        EXPECT_EQ(cp437_to_utf8(text), r.text) << r.n;
    }
}

// The words built a second way: whole words for 0..29, tens joined by "y",
// whole hundreds words, then the thousands.
std::string below_hundred(int n, bool before_mil) {
    // clang-format off
    static const char* const words[30] = {
        "",           "uno",         "dos",        "tres",         "cuatro",
        "cinco",      "seis",        "siete",      "ocho",         "nueve",
        "diez",       "once",        "doce",       "trece",        "catorce",
        "quince",     "dieciséis",   "diecisiete", "dieciocho",    "diecinueve",
        "veinte",     "veintiuno",   "veintidós",  "veintitrés",   "veinticuatro",
        "veinticinco", "veintiséis", "veintisiete", "veintiocho",  "veintinueve",
    };
    // clang-format on
    static const char* const tens[] = {"treinta", "cuarenta", "cincuenta", "sesenta",
                                       "setenta", "ochenta",  "noventa"};
    // Must come before the table lookup, which would give "veintiuno".
    if (n == 21 && before_mil) return "veintiún";
    if (n < 30) return words[n];
    // The tens start at 30, so 45 takes index 1, "cuarenta".
    std::string s = tens[n / 10 - 3];
    int u = n % 10;
    if (u == 1 && before_mil) return s + " y un";
    if (u != 0) s += std::string(" y ") + words[u];
    return s;
}

std::string below_thousand(int n, bool before_mil) {
    // clang-format off
    static const char* const hundreds[] = {
        "",           "ciento",     "doscientos", "trescientos", "cuatrocientos",
        "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos",
    };
    // clang-format on
    if (n == 100) return "cien";
    std::vector<std::string> parts;
    // Index 1 is "ciento", right for 101 to 199 only because 100 has already returned.
    if (n >= 100) parts.push_back(hundreds[n / 100]);
    // A whole hundred adds no second part, so no blank follows it.
    if (n % 100 != 0) parts.push_back(below_hundred(n % 100, before_mil));
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : " ") + p;
    return s;
}

std::string expected_words(int n) {
    if (n == 0) return "cero";
    std::string s;
    // 21001 splits into 21 and 1: "veintiún mil", then a blank and "uno". A single thousand is
    // plain "mil", with no number word before it.
    int thousands = n / 1000, rest = n % 1000;
    if (thousands == 1) s = "mil";
    if (thousands > 1) s = below_thousand(thousands, true) + " mil";
    if (rest != 0) s += (s.empty() ? "" : " ") + below_thousand(rest, false);
    return s;
}

TEST(SpellNumber, EveryValueMatchesTheWordsBuiltFromTheRules) {
    for (int n = 0; n <= 32767; ++n) {
        const std::string raw = raw_words(static_cast<std::uint16_t>(n));
        // The thousands digit group is 1 exactly in this range, and it writes nothing before " mil
        // ".
        const bool leading = n >= 1000 && n <= 1999;
        const int group = n % 1000;
        // Two ways to end in a blank: 5000 stops after "mil", and 1200 stops after "ientos".
        // Groups of 100 are left out because "cien" brings no blank, and 0 is "cero".
        const bool trailing = (n >= 1000 && group == 0) || (group >= 200 && group % 100 == 0);
        // An ASSERT, since front() and back() on an empty string are undefined.
        ASSERT_FALSE(raw.empty()) << n;
        EXPECT_EQ(raw.front() == ' ', leading) << n;
        EXPECT_EQ(raw.back() == ' ', trailing) << n;
        // Looks at the raw text because trimming touches only the ends and could not hide a double
        // blank in the middle.
        EXPECT_EQ(raw.find("  "), std::string::npos) << n;
        ASSERT_EQ(cp437_to_utf8(spelled_words(static_cast<std::uint16_t>(n))), expected_words(n)) << n;
    }
}

TEST(SpellNumber, LongestTextFitsTheBuffer) {
    std::size_t longest = 0;
    int at = 0;
    for (int n = 0; n <= 32767; ++n) {
        NumberWords text;
        spell_number(static_cast<std::uint16_t>(n), text);
        // Checked before the size is used, so that a text cut short could not pass as the longest.
        ASSERT_FALSE(text.overflowed()) << n;
        // The strict comparison keeps the first number to reach the greatest length, so the
        // expected value below is the smallest such number.
        if (text.size() > longest) longest = text.size(), at = n;
    }
    // 32454 is "treinta y dos mil cuatrocientos cincuenta y cuatro", 50 characters with no blank
    // at either end. Code page 437 takes one byte per character, so size() counts letters and
    // blanks.
    EXPECT_EQ(longest, 50u);
    EXPECT_EQ(at, 32454);
}

TEST(SpellNumber, TrimmingRemovesOneBlankAtEachEnd) {
    struct Row {
        const char* in;
        const char* out;
    };
    // clang-format off
    const Row rows[] = {
        {" mil ", "mil"}, {"doscientos ", "doscientos"}, {" mil uno", "mil uno"},
        {"cero", "cero"}, {" ", ""},                     {"", ""},
    };
    // clang-format on
    for (const Row& r : rows) {
        // For the row with a single blank, the trailing step takes it and the leading step then
        // finds an empty text; the empty row must pass through both unchanged.
        NumberWords text(r.in);
        trim_spelled_blanks(text);
        EXPECT_EQ(text, r.out) << '"' << r.in << '"';
    }
}

}  // namespace
