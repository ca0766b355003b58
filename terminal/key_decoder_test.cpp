#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "console.h"
#include "key_decoder.h"

namespace {

std::vector<int> decode(const std::string& bytes, bool then_timeout = true) {
    KeyDecoder d;
    std::vector<int> keys;
    int k;
    for (unsigned char b : bytes) {
        d.push(b);
        while (d.next(&k, false)) keys.push_back(k);
    }
    if (then_timeout)
        while (d.next(&k, true)) keys.push_back(k);
    return keys;
}

int X(int scan) { return KEY_EXTENDED | scan; }

TEST(KeyDecoder, SequencesOfCommonTerminals) {
    struct {
        std::string bytes;
        std::vector<int> keys;
    } cases[] = {
        {"a", {'a'}},
        {"\r", {13}},
        {"\n", {13}},
        {"\x7f", {8}},
        {"\x08", {8}},
        {"\x1bOP", {X(SCAN_F1)}},    // xterm
        {"\x1b[11~", {X(SCAN_F1)}},  // rxvt, vt220
        {"\x1b[[A", {X(SCAN_F1)}},   // linux console
        {"\x1b[[E", {X(SCAN_F5)}},
        {"\x1b[21~", {X(SCAN_F10)}},
        {"\x1b[C", {X(SCAN_RIGHT)}},
        {"\x1bOC", {X(SCAN_RIGHT)}},     // application cursor mode
        {"\x1b[1;5C", {X(SCAN_RIGHT)}},  // with a modifier
        {"\x1b[A\x1b[B\x1b[D", {X(SCAN_UP), X(SCAN_DOWN), X(SCAN_LEFT)}},
        {"\x1b[H\x1b[F\x1b[1~\x1b[4~", {X(SCAN_HOME), X(SCAN_END), X(SCAN_HOME), X(SCAN_END)}},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {X(SCAN_INS), X(SCAN_DEL), X(SCAN_PGUP), X(SCAN_PGDN)}},
        {"\x1b[7~\x1b[8~", {X(SCAN_HOME), X(SCAN_END)}},    // rxvt
        {"\x1bOH\x1bOF", {X(SCAN_HOME), X(SCAN_END)}},      // xterm, application mode
        {"\x1b[1;2P\x1b[15;5~", {X(SCAN_F1), X(SCAN_F5)}},  // xterm, with modifiers
        {"\x1b[23~\x1b[24~", {X(SCAN_F11), X(SCAN_F12)}},
        {"\x1b[[F\x1b[~\x1b[9~", {}},  // no such keys
        {"\xc3\xa1\xc3\xa9\xc3\xad\xc3\xb3\xc3\xba\xc3\xb1\xc3\xbc", {160, 130, 161, 162, 163, 164, 129}},
        {"\xe2\x82\xac", {}},  // euro sign: no code page 437 byte
        {"\x1b", {27}},        // a lone Esc, decided by the timeout
        {"\x1b\x1b", {27, 27}},
        {"\x1b[200~x", {'x'}},                // unknown sequence dropped whole
        {"\x1bx", {}},                        // Alt+x
        {"\xff\xfe", {}},                     // not UTF-8
        {std::string(1, '\0') + "n", {'n'}},  // Ctrl-@ is no key: 0 starts an extended key
    };
    for (auto& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.bytes;
}

// What one read brings is pushed whole, then decoded: a letter and the
// combining mark after it (NFD text) are one key.
TEST(KeyDecoder, ALetterAndItsCombiningMarkInOneReadAreOneKey) {
    const struct {
        std::string bytes;
        std::vector<int> keys;
        // clang-format off
    } cases[] = {
        {"son\xcc\x83" "ar", {'s', 'o', 164, 'a', 'r'}},  // soñar
        // clang-format on
        {"u\xcc\x88", {129}},  // ü
        {"o\xcc\x81"
         "e\xcc\x81",
         {162, 130}},          // ó é
        {"x\xcc\x81", {'x'}},  // no x with an acute: the mark dropped
        {"\xcc\x81", {}},      // a mark alone
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        for (unsigned char b : c.bytes) d.push(b);
        std::vector<int> keys;
        int k;
        while (d.next(&k, false)) keys.push_back(k);
        while (d.next(&k, true)) keys.push_back(k);
        EXPECT_EQ(keys, c.keys) << c.bytes;
    }
}

TEST(KeyDecoder, LoneEscWaitsOnlyForTheTimeout) {
    KeyDecoder d;
    int k;
    d.push(27);
    EXPECT_FALSE(d.next(&k, false));  // could be the start of a sequence
    ASSERT_TRUE(d.next(&k, true));
    EXPECT_EQ(k, 27);
    // A sequence cut short is dropped, never taken for Esc.
    d.push(27);
    d.push('[');
    d.push('1');
    EXPECT_FALSE(d.next(&k, true));
    EXPECT_FALSE(d.pending());
}

// Random byte streams; DRILL_FUZZ_SECONDS makes the run longer.
TEST(KeyDecoder, RandomBytesGiveOnlyValidKeys) {
    std::mt19937 rng(42);
    const std::string pieces[] = {"\x1b", "[", "O", "1", ";", "~", "\xc3", "\xa1", "\xe2", "\x82"};
    const char* secs = std::getenv("DRILL_FUZZ_SECONDS");
    const auto stop =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(secs ? std::atof(secs) : 0.0);
    for (int round = 0; round < 2000 || std::chrono::steady_clock::now() < stop; ++round) {
        std::string bytes;
        int n = static_cast<int>(rng() % 64);
        for (int i = 0; i < n; ++i)
            bytes += rng() % 3 ? pieces[rng() % 10] : std::string(1, static_cast<char>(rng() % 256));
        for (int k : decode(bytes)) {
            bool plain = k > 0 && k < 256 && k != 127 && k != 10;
            bool extended = (k & KEY_EXTENDED) && (k & 0xFF) > 0;
            ASSERT_TRUE(plain || extended) << k;
        }
    }
}

}  // namespace
