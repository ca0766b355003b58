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
#include <random>
#include <string>

#include "console.h"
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

// Keys: every byte value, extended keys, escape-sequence bursts, UTF-8 bytes.
void random_keys(std::mt19937& rng, MemoryDevice& dev, int count) {
    static const char* bursts[] = {"\x1b[A", "\x1b[11~", "\x1bOP", "\x1b[[A", "\xc3\xa1",
                                   "\xc3", "\xe2\x82\xac", "'e", "'\r", "~:", "?", "\r\r"};
    for (int i = 0; i < count; ++i) {
        switch (rng() % 8) {
        case 0: dev.key(static_cast<int>(rng() % 256)); break;
        case 1: dev.ext(static_cast<int>(rng() % 256)); break;
        case 2: dev.type(bursts[rng() % (sizeof bursts / sizeof *bursts)]); break;
        case 3: dev.ext(rng() % 2 ? SCAN_F1 : SCAN_RIGHT); break;
        default: {  // mostly plain typing, so the programs get past their prompts
            static const char common[] = "abcdeinorstuyz0123456789 \r\x08'\xa0\x82\xa1\xa2\xa3\xa4\x81";
            dev.key(static_cast<unsigned char>(common[rng() % (sizeof common - 1)]));
        }
        }
        if (rng() % 200 == 0) dev.esc();
    }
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
    while (Clock::now() < stop || sessions < 20) {
        unsigned seed = rng();
        CheckingDevice dev;
        dev.seed = seed;
        std::mt19937 keys(seed);
        random_keys(keys, dev, 200 + static_cast<int>(keys() % 3000));
        dev.type(entry.ending_keys);
        Console con(dev);
        dev.con = &con;
        int status = entry.run(con);
        ASSERT_TRUE(dev.fault.empty()) << entry.name << " seed " << seed << ": " << dev.fault;
        ASSERT_EQ(status, entry.esc_status) << entry.name << " seed " << seed
                                            << ": did not end on Esc";
        ++sessions;
    }
}

class SessionFuzz : public ::testing::TestWithParam<SessionEntry> {};

TEST_P(SessionFuzz, RandomKeysNeverBreakTheScreenAndEscStillEnds) { fuzz(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Programs, SessionFuzz, ::testing::ValuesIn(session_entries()),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace
