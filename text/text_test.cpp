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

// A head and an ending in one write: the same text as assign then append,
// the cut included, and right when a part is a view of the text itself.
TEST(Text, HeadAndEnding) {
    Text<8> t("xyz");
    t.assign("habl", "amos");
    EXPECT_EQ(t, "hablamos");
    EXPECT_FALSE(t.overflowed());
    t.assign("hablar", "emos");
    EXPECT_EQ(t, "hablarem");
    EXPECT_TRUE(t.overflowed());
    const Text<8> head("com");
    t.assign(head, "eis");
    EXPECT_EQ(t, "comeis");
    EXPECT_EQ(t.c_str()[6], '\0');
    t.assign(t.view().substr(0, 3), "ia");  // a part of itself
    EXPECT_EQ(t, "comia");
    t.assign(t, "s");
    EXPECT_EQ(t, "comias");
    t.assign(head, "erias!");
    EXPECT_EQ(t, "comerias");
    EXPECT_TRUE(t.overflowed());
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
}

}  // namespace
