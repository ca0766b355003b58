// A history damaged cell by cell, then answered into and reviewed: the
// input is a list of steps, each a byte of what to do and eight bytes of a
// value.  A step either sets one cell of the schedule (a form's row or an
// answer's due time before it) or of the answers (its column chosen among
// the table's, whatever the schema, to the value as an integer, a real, NaN
// or infinity included, a text or NULL), records an answer at a time from
// the value, or moves the clock.  After each answer
// the due forms, the summary and the report are read: whatever the file
// holds, they never read out of bounds, overflow or crash.
#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "progress.h"
#include "review.h"
#include "scratch_file.h"
#include "stats.h"

namespace {

constexpr std::int64_t start = 1'798'000'000'000;  // late in 2026
constexpr std::int64_t day = 24LL * 60 * 60 * 1000;

Answer answer(int n, int tries, bool gave_up) {
    static const char* const verbs[] = {"caber", "saber", "ir", "acostarse"};
    static const char* const tenses[] = {"present", "preterite", "future", "negative_imperative"};
    Answer a;
    a.item = verbs[n % 4];
    a.tense = tenses[(n / 4) % 4];
    a.person = 1 + (n / 16) % 6;
    a.mode = n & 64 ? "vos" : "plain";
    a.group = a.tense + " " + std::to_string(a.person);
    a.form = "x";
    a.tries = tries;
    a.right = !gave_up;
    a.gave_up = gave_up;
    a.typed.assign(static_cast<std::size_t>(tries), "y");
    if (!gave_up) a.typed.back() = "x";
    return a;
}

// One cell of a table set to value: the row and the column picked by pick.
void damage(const std::string& path, const char* table, std::uint8_t pick, int kind, std::int64_t value) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return sqlite3_close(db), void();
    std::vector<std::string> columns;
    sqlite3_stmt* s = nullptr;
    const std::string info = std::string("SELECT name FROM pragma_table_info('") + table + "')";
    if (sqlite3_prepare_v2(db, info.c_str(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    if (!columns.empty()) {
        const std::string sql = std::string("UPDATE ") + table + " SET \"" + columns[pick % columns.size()] +
                                "\" = ?1 WHERE rowid IN (SELECT rowid FROM " + table + " LIMIT 1 OFFSET " +
                                std::to_string(pick / 16) + ")";
        // WITHOUT ROWID tables: every row.
        const std::string all =
            std::string("UPDATE ") + table + " SET \"" + columns[pick % columns.size()] + "\" = ?1";
        for (const std::string& q : {sql, all}) {
            if (sqlite3_prepare_v2(db, q.c_str(), -1, &s, nullptr) != SQLITE_OK) continue;
            double real = 0;
            std::memcpy(&real, &value, sizeof real);
            switch (kind) {
            case 0: sqlite3_bind_int64(s, 1, value); break;
            case 1: sqlite3_bind_double(s, 1, real); break;
            case 2: sqlite3_bind_double(s, 1, (value & 1) ? NAN : (value & 2 ? -INFINITY : INFINITY)); break;
            case 3:
                sqlite3_bind_text(s, 1, reinterpret_cast<const char*>(&value), sizeof value,
                                  SQLITE_TRANSIENT);
                break;
            default: sqlite3_bind_null(s, 1); break;
            }
            sqlite3_step(s);
            sqlite3_finalize(s);
            break;
        }
    }
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch("/tmp/drill-review-fuzz-XXXXXX");
    scratch.clear();
    std::int64_t now = start;
    {
        auto store = open_sqlite_store("dalvoren", scratch.path, [&] { return now; });
        store->begin_session();
        for (int n = 0; n < 8; ++n) store->record(answer(n * 5, 1 + n % 3, n == 7));
    }
    StatsRequest request;
    request.program = "dalvoren";
    request.path = scratch.path;
    request.group_heading = "tense and person";
    request.review = true;
    for (std::size_t at = 0; at + 9 <= size && at < 9 * 64; at += 9) {
        const std::uint8_t what = data[at];
        std::int64_t value = 0;
        std::memcpy(&value, data + at + 1, sizeof value);
        switch (what % 4) {
        case 0:
            damage(scratch.path, (value >> 7) & 1 ? "answer_due" : "review", static_cast<std::uint8_t>(value),
                   (what >> 2) % 5, value >> 8);
            break;
        case 1:
            damage(scratch.path, "answer", static_cast<std::uint8_t>(value), (what >> 2) % 5, value >> 8);
            break;
        case 2: {
            auto store = open_sqlite_store("dalvoren", scratch.path, [&] { return now; });
            store->begin_session();
            store->record(answer(static_cast<int>(value & 127), 1 + (what >> 2) % 4, (what >> 4) & 1));
            store->end_session(static_cast<int>(value >> 56));
            break;
        }
        default:  // within fifty years of the start: the clock, not the file, is what is fuzzed here
            now = start +
                  ((what >> 2) & 1 ? value % (50 * 365 * day) : (now - start) / 2 + value % (400 * day));
            break;
        }
        std::vector<DueForm> due;
        DueSummary summary;
        std::string error;
        for (const char* mode : {"plain", "vosotros", "vos"})
            due_forms(scratch.path, "dalvoren", mode, now, &due, &error);
        due_summary(scratch.path, "dalvoren", "", now, &summary, &error);
        request.now_ms = now;
        error.clear();
        if (!print_stats(request, scratch.sink, &error) && error.empty()) std::abort();
    }
    return 0;
}
