/*
 * Pins down the edges of Text<N>, which holds up to N characters and a closing NUL, cuts what does
 * not fit and remembers the cut, and of the helpers that pair plain vowels with their accented
 * code page 437 bytes. The Text cases mostly drive one object through a chain of edits, so an
 * expectation there depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "pc.h"
#include "text.h"

namespace {

TEST(Text, KeepsWhatFitsAndRemembersTheCut) {
    Text<5> t("ab");
    t += "cd";
    EXPECT_EQ(t, "abcd");
    EXPECT_FALSE(t.overflowed());
    t += "efg";
    EXPECT_EQ(t, "abcde");
    EXPECT_TRUE(t.overflowed());
    EXPECT_EQ(t.c_str()[5], '\0');
    // Five of five characters are taken: the x is dropped and the text stays as it was.
    t.push_back('x');
    EXPECT_EQ(t, "abcde");
    // assign starts afresh, so the flag set by the earlier cut goes too.
    t.assign("z");
    EXPECT_EQ(t, "z");
    EXPECT_FALSE(t.overflowed());
}

TEST(Text, EditsStayInside) {
    Text<8> t("deshacer");
    t.erase_front(3);
    EXPECT_EQ(t, "hacer");
    t.erase_front(99);
    EXPECT_TRUE(t.empty());
    t.assign("tener");
    t.truncate(3);
    EXPECT_EQ(t, "ten");
    t.truncate(99);
    t.pop_back();
    EXPECT_EQ(t, "te");
    t.set(1, 'i');
    t.set(7, 'x');  // past the end: ignored
    EXPECT_EQ(t, "ti");
    EXPECT_EQ(t[5], '\0');
    EXPECT_TRUE(Text<3>("ver").ends_with("er"));
    EXPECT_EQ(Text<0>("a"), "");
    EXPECT_EQ(Text<4>(static_cast<const char*>(nullptr)), "");
}

// A text written from a part of itself: each byte read before it is
// overwritten, and the cut where the result does not fit.
TEST(Text, CopiesFromItself) {
    Text<8> t("hablamos");
    t.assign(t);
    EXPECT_EQ(t, "hablamos");
    t.assign(t.view().substr(4));
    EXPECT_EQ(t, "amos");
    t.append(t);
    EXPECT_EQ(t, "amosamos");
    EXPECT_FALSE(t.overflowed());
    // assign returns t itself, already holding abc when append reads it, hence abcabc.
    t.assign("abc").append(t);
    EXPECT_EQ(t, "abcabc");
    // Six characters and six more exceed eight, so only the first two of the copy go in.
    t.append(t);  // what fits
    EXPECT_EQ(t, "abcabcab");
    EXPECT_EQ(t.c_str()[8], '\0');
    EXPECT_TRUE(t.overflowed());
}

// Construction, append and size must all work at compile time.
static_assert(Text<9>("pre").append("decir").size() == 8);

TEST(AccentRule, VowelsAndShorthands) {
    const std::string vowels = "aeiou";
    const std::uint8_t accented[] = {160, 130, 161, 162, 163};
    for (std::size_t i = 0; i < vowels.size(); ++i) EXPECT_EQ(accented_vowel(vowels[i]), accented[i]);
    for (int k : {int{'y'}, int{'A'}, int{'\''}, 0, 300, -1}) EXPECT_EQ(accented_vowel(k), 0) << k;
    EXPECT_EQ(shorthand_letter(':'), 129);
    EXPECT_EQ(shorthand_letter('~'), 164);
    EXPECT_EQ(shorthand_letter('n'), 0);
    for (std::size_t i = 0; i < vowels.size(); ++i) {
        EXPECT_EQ(acute_of(vowels[i]), accented[i]);
        EXPECT_EQ(plain_of(accented[i]), vowels[i]);
        EXPECT_TRUE(is_vowel(accented[i]));
        // The weak vowels i and u stay weak under an accent.
        EXPECT_EQ(is_strong_vowel(accented[i]), vowels[i] != 'i' && vowels[i] != 'u');
    }
    EXPECT_EQ(acute_of('n'), 'n');
    EXPECT_EQ(plain_of(164), 164);  // ñ
    EXPECT_TRUE(is_vowel(129));     // ü
    EXPECT_FALSE(is_vowel('y'));
    EXPECT_FALSE(is_strong_vowel(129));
}

}  // namespace
