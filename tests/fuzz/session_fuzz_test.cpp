// Long random key streams through each program on the in-memory console:
// no memory error (run under the sanitizers), nothing out of place on the
// screen, and the program still ends on Esc.  Every session records to a
// history that starts out holding damaged rows, the drill's review sessions
// ask what is due in it (the clock moving on between sessions), and the
// reports read it at the end.
//
// DRILL_FUZZ_SECONDS sets how long each program is fed (default: a short
// bounded run for CI); the seed comes from the clock and is printed, and
// DRILL_FUZZ_SEED=N replays a run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include <sqlite3.h>

#include "console.h"
#include "key_decoder.h"
#include "memory_device.h"
#include "review.h"
#include "session_entries.h"
#include "stats.h"
#include "temp_dir.h"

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
    static const char* const bursts[] = {
        "\x1b[A",       "\x1b[11~", "\x1bOP", "\x1b[[A", "\x1b[1;5C", "\x1b[200~", "\xc3\xa1", "\xc3",
        "\xe2\x82\xac", "\xf0\x9f", "'e",     "'\r",     "~:",        "?",         "\r\r",     "\x7f"};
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

std::uint32_t fuzz_seed() {
    if (const char* s = std::getenv("DRILL_FUZZ_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

constexpr std::int64_t t0 = 1'800'000'000'000;  // 2027-01-15
constexpr std::int64_t hour = 3600 * 1000;

// A history with what a damaged or hostile file may hold: verbs that are
// empty, 10,000 letters long, with commas and quotes, control bytes and
// invalid UTF-8, unknown tenses and persons, a time before 1970; all
// missed, so that they are due.
void damaged_history(const std::string& path) {
    {
        auto store = open_sqlite_store("dalvoren", path, [] { return t0; });
        store->begin_session();
        const std::string items[] = {
            "",         std::string(10000, 'a') + "ar", "a,b\"c", "\x1b[2J", "\xff\xfe", "caber", "irse",
            "acostarse"};
        const char* tenses[] = {"present",       "preterite",   "negative_imperative",
                                "no_such_tense", "participles", "present_perfect"};
        for (const std::string& item : items)
            for (const char* tense : tenses)
                for (int person : {0, 1, 5, 6, 99}) {
                    Answer a;
                    a.item = item;
                    a.tense = tense;
                    a.person = person;
                    a.group = std::string(tense) + " x";
                    a.mode = person == 5 ? "vos" : "plain";
                    a.form = item;
                    a.tries = 2;
                    a.right = true;
                    a.typed = {"\x1b]0;x\x07", item};
                    store->record(a);
                }
        ASSERT_EQ(store->error(), "");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "UPDATE answer SET time = -5 WHERE id = 1", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void fuzz(const SessionEntry& entry) {
    using Clock = std::chrono::steady_clock;
    auto stop = Clock::now() + std::chrono::duration<double>(fuzz_seconds());
    const std::uint32_t run_seed = fuzz_seed();
    std::printf("%s: DRILL_FUZZ_SEED=%u\n", entry.name.c_str(), run_seed);
    std::mt19937 rng(run_seed);
    TempDir dir;
    const std::string history = dir / "progress.sqlite";
    damaged_history(history);
    std::int64_t now = t0;
    const std::string program = entry.name.substr(0, entry.name.find('_'));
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
        now += static_cast<std::int64_t>(keys() % 72) * hour;  // up to three days on
        auto store = open_sqlite_store(program, history, [&now] { return now += 1000; });
        int status = entry.run(con, *store, history, now);
        ASSERT_TRUE(dev.fault.empty())
            << entry.name << " DRILL_FUZZ_SEED=" << run_seed << " session seed " << seed << ": " << dev.fault;
        ASSERT_EQ(status, 0) << entry.name << " DRILL_FUZZ_SEED=" << run_seed << " session seed " << seed
                             << ": did not end on Esc\n"
                             << screen_utf8(con);
        ASSERT_EQ(store->error(), "") << entry.name << " DRILL_FUZZ_SEED=" << run_seed;
        queued += random_count;
        read += random_count + entry.ending_keys.size() - dev.keys.size();
        ++sessions;
    }
    // The programs really worked through the keys, not just their first screen.
    // A session ends at its first Esc, about one key in seven hundred, so with
    // the seed from the clock a run reads a quarter of its keys or so: a tenth
    // leaves room for an unlucky seed and still catches a program that stops
    // reading.
    EXPECT_GT(static_cast<double>(read), 0.1 * static_cast<double>(queued))
        << entry.name << ": read " << read << " of " << queued << " keys";
    // The reports read what every session left.
    for (auto print : {print_stats, print_csv}) {
        std::FILE* out = std::fopen("/dev/null", "w");
        std::string error;
        StatsRequest q{program, history, now, "group", {}};
        q.review = true;
        EXPECT_TRUE(print(q, out, &error)) << error;
        std::fclose(out);
    }
    std::printf("%s: %d sessions, %zu of %zu keys read\n", entry.name.c_str(), sessions, read, queued);
}

class SessionFuzz : public ::testing::TestWithParam<SessionEntry> {};

TEST_P(SessionFuzz, RandomKeysNeverBreakTheScreenAndEscStillEnds) { fuzz(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Programs, SessionFuzz, ::testing::ValuesIn(session_entries()),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace
