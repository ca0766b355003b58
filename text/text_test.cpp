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
    t.push_back('x');
    EXPECT_EQ(t, "abcde");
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

// The fixed-size moves the forms are built with give the text the plain
// writes give: a text of the same capacity copied whole (itself too), an
// ending padded with zeros, and the cut where it does not fit.
TEST(Text, FixedSizeMoves) {
    const char amos[8] = "amos";
    const Text<8> head("habl");
    Text<8> t("xyzxyzxy");
    t.assign(head).append_padded(amos, 4);
    EXPECT_EQ(t, "hablamos");
    EXPECT_EQ(t.c_str()[8], '\0');
    EXPECT_FALSE(t.overflowed());
    t.assign(t);
    EXPECT_EQ(t, "hablamos");
    t.assign("hablar").append_padded(amos, 4);  // no room for the array: what fits
    EXPECT_EQ(t, "hablaram");
    EXPECT_TRUE(t.overflowed());
    Text<16> u("com");
    const char ending[8] = {'i', 'a', 's', 'x', 0, 0, 0, 0};
    u.append_padded(ending, 3);  // not zero after its letters: only those
    EXPECT_EQ(u, "comias");
    EXPECT_EQ(u.c_str()[6], '\0');
}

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
        EXPECT_EQ(is_strong_vowel(accented[i]), vowels[i] != 'i' && vowels[i] != 'u');
    }
    EXPECT_EQ(acute_of('n'), 'n');
    EXPECT_EQ(plain_of(164), 164);  // ñ
    EXPECT_TRUE(is_vowel(129));     // ü
    EXPECT_FALSE(is_vowel('y'));
    EXPECT_FALSE(is_strong_vowel(129));
}

}  // namespace
