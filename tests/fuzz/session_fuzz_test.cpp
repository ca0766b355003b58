// Long random key streams through each program on the in-memory console:
// no memory error (run under the sanitizers), nothing out of place on the
// screen, and the program still ends on Esc.
//
// DRILL_FUZZ_SECONDS sets how long each program is fed (default: a short
// bounded run for CI).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "console.h"
#include "key_decoder.h"
#include "memory_device.h"
#include "session_entries.h"

namespace {

// A device that checks the console's state each time the screen is shown.
struct CheckingDevice : MemoryDevice {
    const Console* con = nullptr;
    std::string fault;

    void present(const ConScreen& s) override {
        MemoryDevice::present(s);
        if (!con || !fault.empty()) return;
        const Console& c = *con;
        if (s.width != 80 && s.width != 40) fault = "bad width";
        if (c.win_left < 1 || c.win_right > s.width || c.win_top < 1 || c.win_bottom > CON_ROWS ||
            c.win_left > c.win_right || c.win_top > c.win_bottom)
            fault = "window off the screen";
        if (s.cursor_x < c.win_left || s.cursor_x > c.win_right || s.cursor_y < c.win_top ||
            s.cursor_y > c.win_bottom)
            fault = "cursor outside the window";
        for (const auto& row : s.cells)
            for (const Cell& ce : row)
                if (ce.attr & 0x80) fault = "colour byte with bit 7 set";
    }
};

// Keys as a terminal would deliver them: terminal bytes (every byte value,
// escape-sequence bursts, UTF-8 fragments) through the terminal's key
// decoder, with now and then a pause that settles a pending sequence; and
// PC extended keys with any scan code.  Esc is rare, so that sessions run on.
void random_keys(std::mt19937& rng, MemoryDevice& dev, int count) {
    static const char* const bursts[] = {"\x1b[A", "\x1b[11~", "\x1bOP", "\x1b[[A", "\x1b[1;5C",
                                         "\x1b[200~", "\xc3\xa1", "\xc3", "\xe2\x82\xac", "\xf0\x9f",
                                         "'e", "'\r", "~:", "?", "\r\r", "\x7f"};
    static const char common[] = "abcdeinorstuyz0123456789 \r'";
    KeyDecoder decoder;
    int k;
    auto take = [&](bool timed_out) {
        while (decoder.next(&k, timed_out)) dev.key(k);
    };
    auto feed = [&](const std::string& bytes) {
        for (unsigned char b : bytes) {
            decoder.push(b);
            take(false);
        }
        if (rng() % 4 == 0) take(true);
    };
    while (static_cast<int>(dev.keys.size()) < count) {
        switch (rng() % 10) {
        case 0: {
            auto b = static_cast<char>(rng() % 256);
            if (b != 27 || rng() % 64 == 0) feed(std::string(1, b));
            break;
        }
        case 1: dev.ext(static_cast<int>(rng() % 256)); break;
        case 2: feed(bursts[rng() % std::size(bursts)]); break;
        case 3: dev.ext(rng() % 2 ? SCAN_F1 : SCAN_RIGHT); break;
        default: feed(std::string(1, common[rng() % (sizeof common - 1)]));
        }
        if (rng() % 1500 == 0) dev.esc();
    }
    take(true);
}

double fuzz_seconds() {
    const char* s = std::getenv("DRILL_FUZZ_SECONDS");
    return s ? std::atof(s) : 4.0;
}

void fuzz(const SessionEntry& entry) {
    using Clock = std::chrono::steady_clock;
    auto stop = Clock::now() + std::chrono::duration<double>(fuzz_seconds());
    std::mt19937 rng(20261222);
    int sessions = 0;
    std::size_t queued = 0, read = 0;
    while (Clock::now() < stop || sessions < 20) {
        unsigned seed = rng();
        CheckingDevice dev;
        dev.seed = seed;
        std::mt19937 keys(seed);
        random_keys(keys, dev, 200 + static_cast<int>(keys() % 3000));
        const std::size_t random_count = dev.keys.size();
        dev.type(entry.ending_keys);
        Console con(dev);
        dev.con = &con;
        int status = entry.run(con);
        ASSERT_TRUE(dev.fault.empty()) << entry.name << " seed " << seed << ": " << dev.fault;
        ASSERT_EQ(status, 0) << entry.name << " seed " << seed << ": did not end on Esc\n"
                             << screen_utf8(con);
        queued += random_count;
        read += random_count + entry.ending_keys.size() - dev.keys.size();
        ++sessions;
    }
    // The programs really worked through the keys, not just their first screen.
    EXPECT_GT(static_cast<double>(read), 0.25 * static_cast<double>(queued))
        << entry.name << ": read " << read << " of " << queued << " keys";
    std::printf("%s: %d sessions, %zu of %zu keys read\n", entry.name.c_str(), sessions, read, queued);
}

class SessionFuzz : public ::testing::TestWithParam<SessionEntry> {};

TEST_P(SessionFuzz, RandomKeysNeverBreakTheScreenAndEscStillEnds) { fuzz(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Programs, SessionFuzz, ::testing::ValuesIn(session_entries()),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace
