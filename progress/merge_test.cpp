// Merging histories: the union of two devices' answers, nothing twice,
// the schedule as one device would have made it, a copied file's clashing
// numbers, and the files refused with the user's history left as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "history_db.h"
#include "merge.h"
#include "progress.h"
#include "progress_answers.h"
#include "stats.h"
#include "temp_dir.h"

namespace {

constexpr std::int64_t day = 24LL * 60 * 60 * 1000;
constexpr std::int64_t start = 1'800'000'000'000;  // 2027-01-15

// A verb form answered in tries: each wrong try typed, the first of them
// (when there is one) an accent slip.
Answer verb_answer(const std::string& verb, const std::string& tense, int person, int tries,
                   bool gave_up = false) {
    Answer a = progress_fixture::verb_answer(verb, tense, person, tries, gave_up);
    for (int i = 1; i < tries; ++i) a.typed.push_back(verb + std::to_string(i));
    a.typed.push_back(gave_up ? "" : verb);
    a.slips.assign(a.typed.size(), "");
    if (tries > 1) a.slips[0] = "accent";
    return a;
}

// A device recording into its own file: one session of answers at times.
struct Device {
    std::string path;
    std::string name;
    void session(const char* program, const std::vector<std::pair<std::int64_t, Answer>>& answers) const {
        setenv("DRILL_DEVICE_NAME", name.c_str(), 1);
        std::int64_t now = answers.empty() ? start : answers.front().first;
        auto store = open_sqlite_store(program, path, [&] { return now; });
        store->begin_session();
        for (const auto& [at, a] : answers) {
            now = at;
            store->record(a);
        }
        store->end_session(50);
        unsetenv("DRILL_DEVICE_NAME");
        EXPECT_EQ(store->error(), "");
    }
};

using progress_fixture::capture;
using progress_fixture::file_bytes;

// The CSV's rows of program, the header left out, in order.
std::vector<std::string> csv_rows(const std::string& path, const char* program) {
    StatsRequest q{program, path, start, "group", {}};
    std::istringstream text(capture(print_csv, q));
    std::vector<std::string> rows;
    std::string line;
    std::getline(text, line);
    while (std::getline(text, line)) rows.push_back(line);
    return rows;
}

std::string report(const std::string& path, const char* program) {
    StatsRequest q{program, path, start + 3 * day, "group", {}};
    q.review = std::string(program) == "dalvoren";
    return capture(print_stats, q);
}

// Merges files into path: true, or false with the one line.
bool merge(const std::string& path, const std::vector<std::string>& files, std::string* error,
           std::vector<MergeCounts>* counts = nullptr, std::int64_t now = start + 3 * day) {
    std::vector<MergeSource> sources(files.size());
    std::vector<const MergeSource*> read;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!read_merge_source(files[i], false, now, &sources[i], error)) return false;
        read.push_back(&sources[i]);
    }
    std::vector<MergeCounts> ignored;
    return merge_into_history(path, read, now, counts ? counts : &ignored, error);
}

std::vector<std::string> query(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::vector<std::string> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const unsigned char* t = sqlite3_column_text(s, c);
            row += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

std::multiset<std::string> as_set(const std::vector<std::string>& rows) { return {rows.begin(), rows.end()}; }

// Two devices that practised the same forms, one of them already holding
// the other's earlier answers: the merge is the union, each answer once,
// with its tries, typed text and slips; again, it adds nothing; the other
// way round, the same answers.
TEST(Merge, TwoHistoriesMergeToTheirUnion) {
    TempDir dir;
    const Device laptop{dir / "laptop.sqlite", "laptop"}, phone{dir / "phone.sqlite", "phone"};
    laptop.session("dalvoren", {{start, verb_answer("tener", "preterite", 1, 2)},
                                {start + 1000, verb_answer("ir", "present", 1, 1)}});
    Answer number;
    number.item = "21";
    number.group = "0-100";
    number.form = "veintiuno";
    laptop.session("numbers", {{start + 5000, number}});
    std::string error;
    ASSERT_TRUE(merge(phone.path, {laptop.path}, &error)) << error;  // the phone had the laptop's first
    phone.session("dalvoren", {{start + day, verb_answer("tener", "preterite", 1, 1)},
                               {start + day + 1000, verb_answer("ir", "present", 1, 3, true)}});
    laptop.session("dalvoren", {{start + day + 500, verb_answer("tener", "preterite", 2, 1)}});

    const auto laptop_rows = csv_rows(laptop.path, "dalvoren"), phone_rows = csv_rows(phone.path, "dalvoren");
    std::multiset<std::string> both = as_set(laptop_rows);
    for (const std::string& row : phone_rows)
        if (!both.count(row)) both.insert(row);
    ASSERT_EQ(laptop_rows.size(), 3u);
    ASSERT_EQ(phone_rows.size(), 4u);
    ASSERT_EQ(both.size(), 5u);
    EXPECT_NE(phone_rows[3].find(",ir1|ir2|,accent||,"), std::string::npos) << phone_rows[3];

    const std::string phone_before = file_bytes(phone.path);
    std::vector<MergeCounts> counts;
    ASSERT_TRUE(merge(laptop.path, {phone.path}, &error, &counts)) << error;
    EXPECT_EQ(file_bytes(phone.path), phone_before);  // only read
    EXPECT_EQ(counts[0].answers, 2);
    EXPECT_EQ(counts[0].sessions, 1);
    EXPECT_EQ(counts[0].already, 3);
    EXPECT_EQ(merge_summary("phone.sqlite", counts[0]),
              "phone.sqlite: 2 answers and 1 session added, 3 answers already there");
    const auto merged = csv_rows(laptop.path, "dalvoren");
    EXPECT_EQ(as_set(merged), both);
    EXPECT_TRUE(std::is_sorted(merged.begin(), merged.end()));  // in time order
    EXPECT_EQ(csv_rows(laptop.path, "numbers").size(), 1u);

    // Again: nothing added, nothing changed.
    const std::string report_before = report(laptop.path, "dalvoren");
    ASSERT_TRUE(merge(laptop.path, {phone.path, laptop.path}, &error, &counts)) << error;
    EXPECT_EQ(counts[0].answers + counts[0].sessions + counts[1].answers + counts[1].sessions, 0);
    EXPECT_EQ(csv_rows(laptop.path, "dalvoren"), merged);
    EXPECT_EQ(report(laptop.path, "dalvoren"), report_before);

    // The other way round: the phone ends with the same answers.
    ASSERT_TRUE(merge(phone.path, {laptop.path}, &error)) << error;
    EXPECT_EQ(csv_rows(phone.path, "dalvoren"), merged);
    EXPECT_EQ(csv_rows(phone.path, "numbers"), csv_rows(laptop.path, "numbers"));
    EXPECT_EQ(query(phone.path, "SELECT count(*) FROM session"), std::vector<std::string>{"4"});

    // The report counts them all and names the devices.
    const std::string text = report(laptop.path, "dalvoren");
    EXPECT_NE(text.find("dalvoren: 5 answers in 3 sessions"), std::string::npos) << text;
    EXPECT_NE(text.find("\nDevices: laptop 3 answers (this one), phone 2 answers\n"), std::string::npos)
        << text;
    EXPECT_EQ(report(laptop.path, "numbers").find("Devices"), std::string::npos);  // one device only
    EXPECT_NE(text.find("Slips, wrong tries by kind: accent 2"), std::string::npos) << text;
}

// A session counts as added with its first answer, as the report counts
// sessions: one ended without an answer is kept but counts as none, and
// one merged while it had none yet counts when its answers come.
TEST(Merge, ASessionCountsWithItsFirstAnswer) {
    TempDir dir;
    const Device phone{dir / "phone.sqlite", "phone"};
    const std::string laptop = dir / "laptop.sqlite";
    phone.session("dalvoren", {});  // a visit ended at once
    std::int64_t now = start + 1000;
    auto store = open_sqlite_store("dalvoren", phone.path, [&] { return now; });
    store->begin_session();  // under way when the laptop first reads the file
    std::string error;
    std::vector<MergeCounts> counts;
    ASSERT_TRUE(merge(laptop, {phone.path}, &error, &counts)) << error;
    EXPECT_EQ(merge_summary("phone.sqlite", counts[0]),
              "phone.sqlite: 0 answers and 0 sessions added, 0 answers already there");
    for (int i = 0; i < 2; ++i, now += 1000) store->record(verb_answer("ser", "present", 1 + i, 1));
    store->end_session(50);
    ASSERT_TRUE(merge(laptop, {phone.path}, &error, &counts)) << error;
    EXPECT_EQ(merge_summary("phone.sqlite", counts[0]),
              "phone.sqlite: 2 answers and 1 session added, 0 answers already there");
    EXPECT_NE(report(laptop, "dalvoren").find("dalvoren: 2 answers in 1 session,"), std::string::npos);
    EXPECT_EQ(query(laptop, "SELECT count(*) FROM session"), std::vector<std::string>{"2"});
}

// A form missed on one device and answered right when due on the other
// has the memory and due time one device would have given it.
TEST(Merge, TheScheduleIsTheOneASingleHistoryGives) {
    TempDir dir;
    const Device a{dir / "a.sqlite", "a"}, b{dir / "b.sqlite", "b"}, one{dir / "one.sqlite", "one"};
    const std::vector<std::pair<std::int64_t, Answer>> first = {
        {start, verb_answer("caber", "present", 1, 3)}, {start + 10, verb_answer("ser", "present", 1, 1)}};
    const std::vector<std::pair<std::int64_t, Answer>> second = {
        {start + day, verb_answer("caber", "present", 1, 1)},
        {start + 2 * day, verb_answer("ser", "present", 1, 2)}};
    a.session("dalvoren", first);
    b.session("dalvoren", second);
    one.session("dalvoren", first);
    one.session("dalvoren", second);
    std::string error;
    ASSERT_TRUE(merge(a.path, {b.path}, &error)) << error;
    ASSERT_TRUE(merge(b.path, {a.path}, &error)) << error;
    const char* schedule =
        "SELECT item, tense, person, mode, stability, difficulty, grade, last, due FROM review ORDER BY 1, "
        "2, 3";
    ASSERT_EQ(query(one.path, schedule).size(), 2u);
    EXPECT_EQ(query(a.path, schedule), query(one.path, schedule));
    EXPECT_EQ(query(b.path, schedule), query(one.path, schedule));
}

// The schedule and the counts as a full rebuild from every answer leaves
// them: a copy of the file rebuilt, compared row for row.
void expect_as_rebuilt(const std::string& path, std::int64_t now, const std::string& copy) {
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    std::string error;
    EXPECT_TRUE(rebuild_tallies(db, &error) && rebuild_review(db, now, &error)) << error;
    sqlite3_close(db);
    for (const char* sql :
         {"SELECT * FROM review ORDER BY 1, 2, 3, 4, 5", "SELECT * FROM form_tally ORDER BY 1, 2, 3, 4",
          "SELECT * FROM wrong_tally ORDER BY 1, 2, 3, 4, 5", "SELECT * FROM slip_tally ORDER BY 1, 2"}) {
        const auto rows = query(path, sql);
        EXPECT_FALSE(rows.empty()) << sql;
        EXPECT_EQ(rows, query(copy, sql)) << sql;
    }
    // Each answer's due time before it: none for a form's first answer.
    EXPECT_EQ(query(path, "SELECT * FROM answer_due ORDER BY 1"),
              query(copy, "SELECT * FROM answer_due ORDER BY 1"));
}

// Days of two devices on the same forms, the laptop merging the phone's
// file after each: the merge moves on only the forms the phone's new
// answers touch (or, when they come before others, rebuilds all), and the
// result is the full rebuild's.  The phone's clock runs behind on day 3
// (its answers before the laptop's on the same form), steps back within
// its session on day 4 and before its own answers of day 4 on day 5.
TEST(Merge, AMergeMovesTheScheduleAsAFullRebuildDoes) {
    TempDir dir;
    const Device laptop{dir / "laptop.sqlite", "laptop"}, phone{dir / "phone.sqlite", "phone"};
    const char* const verbs[] = {"caber", "ser", "tener", "ir"};
    auto answer = [&](int day_number, int k) {
        Answer a = verb_answer(verbs[(day_number + k) % 4], k % 2 ? "present" : "preterite", 1 + k % 3,
                               1 + (day_number * 3 + k) % 3, (day_number + k) % 5 == 0);
        if (k % 4 == 3 && a.tries > 1) a.slips[0] = "another person";
        return a;
    };
    for (int d = 0; d < 7; ++d) {
        const std::int64_t morning = start + d * day;
        std::vector<std::pair<std::int64_t, Answer>> mine, theirs;
        for (int k = 0; k < 5; ++k) mine.push_back({morning + k * 60'000, answer(d, k)});
        const std::int64_t evening = d == 3   ? morning - 3'600'000
                                     : d == 5 ? morning - 30 * 3'600'000
                                              : morning + 10 * 3'600'000;
        for (int k = 0; k < 6; ++k)
            theirs.push_back(
                {d == 4 && k == 3 ? evening - 7'200'000 : evening + k * 60'000, answer(d + 1, k)});
        laptop.session("dalvoren", mine);
        phone.session("dalvoren", theirs);
        const std::int64_t now = morning + 12 * 3'600'000;
        std::string error;
        ASSERT_TRUE(merge(laptop.path, {phone.path}, &error, nullptr, now)) << error;
        SCOPED_TRACE("day " + std::to_string(d));
        expect_as_rebuilt(laptop.path, now, dir / "rebuilt.sqlite");
    }
}

// A form no merged answer touches keeps its state (a due time set by hand
// stays) when the merged answers come after their forms' last reviews;
// one merged answer before its form's last review rebuilds the whole
// schedule.
TEST(Merge, OnlyTheFormsMergedAnswersTouchAreMovedOn) {
    struct Case {
        std::int64_t phone_at;
        bool kept;
    };
    for (const Case c : {Case{start + day, true}, Case{start - day, false}}) {
        TempDir dir;
        const Device laptop{dir / "laptop.sqlite", "laptop"}, phone{dir / "phone.sqlite", "phone"};
        laptop.session("dalvoren", {{start, verb_answer("caber", "present", 1, 1)},
                                    {start + 1000, verb_answer("ser", "present", 1, 1)}});
        phone.session("dalvoren", {{c.phone_at, verb_answer("ser", "present", 1, 2)}});
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(laptop.path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, "UPDATE review SET due = 42 WHERE item = 'caber'", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
        std::string error;
        ASSERT_TRUE(merge(laptop.path, {phone.path}, &error)) << error;
        EXPECT_EQ(query(laptop.path, "SELECT due = 42 FROM review WHERE item = 'caber'"),
                  std::vector<std::string>{c.kept ? "1" : "0"});
        EXPECT_EQ(query(laptop.path, "SELECT answers, misses FROM form_tally WHERE item = 'ser'"),
                  std::vector<std::string>{"2|1"});
        // The merged form as one history of both devices gives it.
        const Device one{dir / "one.sqlite", "one"};
        auto both =
            std::vector<std::pair<std::int64_t, Answer>>{{start + 1000, verb_answer("ser", "present", 1, 1)},
                                                         {c.phone_at, verb_answer("ser", "present", 1, 2)}};
        if (!c.kept) std::swap(both[0], both[1]);
        one.session("dalvoren", both);
        const char* ser = "SELECT stability, difficulty, grade, last, due FROM review WHERE item = 'ser'";
        EXPECT_EQ(query(laptop.path, ser), query(one.path, ser));
    }
}

// A file read before (a sync folder's) is read from its first unread
// answer while the last one read is still there as it was; one replaced by
// an older copy that then recorded on is read whole, its clashing answers
// kept.
TEST(Merge, AFileReadBeforeIsReadFromItsFirstUnreadAnswer) {
    TempDir dir;
    const Device laptop{dir / "laptop.sqlite", "laptop"}, phone{dir / "phone.sqlite", "phone"},
        restored{dir / "restored.sqlite", "phone"};
    auto answers = [](std::int64_t at, const char* verb, int n) {
        std::vector<std::pair<std::int64_t, Answer>> list;
        for (int i = 0; i < n; ++i)
            list.push_back({at + i * 1000, verb_answer(verb, "present", 1 + i, 1 + i % 2)});
        return list;
    };
    phone.session("dalvoren", answers(start, "ser", 2));
    std::filesystem::copy_file(phone.path, restored.path);
    phone.session("dalvoren", answers(start + 10'000, "ir", 1));
    auto merge_after = [&](const std::string& file, std::int64_t* id, std::string* mark,
                           MergeCounts* counts) {
        MergeSource source;
        std::string error;
        ASSERT_TRUE(read_merge_source(file, true, start + day, &source, &error)) << error;
        source.read_id = *id;
        source.read_mark = *mark;
        std::vector<MergeCounts> all;
        ASSERT_TRUE(merge_into_history(laptop.path, {&source}, start + day, &all, &error)) << error;
        *counts = all[0];
        ASSERT_TRUE(last_answer_of(source, id, mark, &error)) << error;
    };
    std::int64_t id = 0;
    std::string mark;
    MergeCounts counts;
    merge_after(phone.path, &id, &mark, &counts);
    EXPECT_EQ(counts.answers, 3);
    EXPECT_EQ(id, 3);
    const std::int64_t read_id = id;
    const std::string read_mark = mark;

    phone.session("dalvoren", answers(start + 20'000, "dar", 2));
    merge_after(phone.path, &id, &mark, &counts);
    EXPECT_EQ(counts.answers, 2);
    EXPECT_EQ(counts.already, 0);  // the three read before not read again
    EXPECT_EQ(id, 5);

    // The copy taken after two answers recorded two others under numbers 3 and 4.
    restored.session("dalvoren", answers(start + 30'000, "ver", 2));
    id = read_id;
    mark = read_mark;
    merge_after(restored.path, &id, &mark, &counts);
    EXPECT_EQ(counts.answers, 2);
    EXPECT_EQ(counts.already, 2);
    EXPECT_EQ(counts.renamed, 2);
    EXPECT_EQ(csv_rows(laptop.path, "dalvoren").size(), 7u);
    expect_as_rebuilt(laptop.path, start + day, dir / "rebuilt.sqlite");
}

// An answer dated far ahead of the merging device's clock is kept and
// counted, but the schedule does not count from it.
TEST(Merge, AnAnswerFarAheadIsKeptNotTrusted) {
    TempDir dir;
    const Device a{dir / "a.sqlite", "a"}, ahead{dir / "ahead.sqlite", "ahead"};
    a.session("dalvoren", {{start, verb_answer("caber", "present", 1, 3)}});
    ahead.session("dalvoren", {{start + 300 * day, verb_answer("caber", "present", 1, 1)}});
    std::string error;
    ASSERT_TRUE(merge(a.path, {ahead.path}, &error, nullptr, start + 3 * day)) << error;
    EXPECT_EQ(csv_rows(a.path, "dalvoren").size(), 2u);
    EXPECT_EQ(query(a.path, "SELECT last FROM review"), std::vector<std::string>{std::to_string(start)});
}

// A history file copied to a second device: both record under one device
// id and the same numbers.  Every answer is kept, the other device's under
// an id of its own, and merging again adds nothing.
TEST(Merge, ACopiedFilesClashingIdKeepsEveryAnswer) {
    TempDir dir;
    const Device laptop{dir / "laptop.sqlite", "laptop"};
    laptop.session("dalvoren", {{start, verb_answer("tener", "preterite", 1, 2)}});
    const Device copy{dir / "copy.sqlite", "laptop"};
    std::filesystem::copy_file(laptop.path, copy.path);
    laptop.session("dalvoren", {{start + day, verb_answer("ir", "present", 1, 1)}});
    copy.session("dalvoren", {{start + day + 5, verb_answer("ser", "present", 2, 1)},
                              {start + day + 9, verb_answer("ser", "present", 3, 2)}});
    EXPECT_EQ(query(laptop.path, "SELECT uuid FROM device"), query(copy.path, "SELECT uuid FROM device"));
    std::string error;
    std::vector<MergeCounts> counts;
    ASSERT_TRUE(merge(laptop.path, {copy.path}, &error, &counts)) << error;
    EXPECT_EQ(counts[0].answers, 2);
    EXPECT_EQ(counts[0].renamed, 1);  // under the number the laptop's "ir" has; the next is free
    EXPECT_EQ(counts[0].already, 1);
    EXPECT_NE(merge_summary("copy.sqlite", counts[0]).find("(a copied file) kept under a new id"),
              std::string::npos);
    EXPECT_EQ(csv_rows(laptop.path, "dalvoren").size(), 4u);
    EXPECT_EQ(query(laptop.path,
                    "SELECT d.name, count(*) FROM answer JOIN device AS d ON d.id = answer.device"
                    " GROUP BY d.id ORDER BY d.id"),
              (std::vector<std::string>{"laptop|3", "laptop (copy)|1"}));
    ASSERT_TRUE(merge(laptop.path, {copy.path}, &error, &counts)) << error;
    EXPECT_EQ(counts[0].answers, 0);
    EXPECT_EQ(csv_rows(laptop.path, "dalvoren").size(), 4u);
    // And the copy takes the laptop's back without losing its own.
    ASSERT_TRUE(merge(copy.path, {laptop.path}, &error, &counts)) << error;
    EXPECT_EQ(as_set(csv_rows(copy.path, "dalvoren")).size(), 4u);
}

// A file read before its upgrade: merged as it is, the file untouched,
// and its answers not added again once it is upgraded.
TEST(Merge, AnOlderSchemaIsReadAsItIs) {
    TempDir dir;
    const std::string old = dir / "old.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(old.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(
                      db,
                      "CREATE TABLE session(id INTEGER PRIMARY KEY, program TEXT NOT NULL,"
                      " started INTEGER NOT NULL, ended INTEGER, score INTEGER,"
                      " answers INTEGER NOT NULL DEFAULT 0);"
                      "CREATE TABLE answer(id INTEGER PRIMARY KEY, session INTEGER NOT NULL,"
                      " time INTEGER NOT NULL, program TEXT NOT NULL, item TEXT NOT NULL, grp TEXT NOT NULL,"
                      " tense TEXT NOT NULL DEFAULT '', person INTEGER NOT NULL DEFAULT 0,"
                      " mode TEXT NOT NULL DEFAULT '', form TEXT NOT NULL DEFAULT '',"
                      " tries INTEGER NOT NULL, points INTEGER, right INTEGER NOT NULL,"
                      " gave_up INTEGER NOT NULL);"
                      "INSERT INTO session VALUES(1, 'dalvoren', 1800000000000, 1800000100000, 50, 2);"
                      "INSERT INTO answer VALUES(1, 1, 1800000001000, 'dalvoren', 'caber', 'present 1sg',"
                      " 'present', 1, 'plain', 'quepo', 3, 2, 1, 0);"
                      "INSERT INTO answer VALUES(2, 1, 1800000002000, 'dalvoren', 'ser', 'present 1sg',"
                      " 'present', 1, 'plain', 'soy', 1, 4, 1, 0);"
                      "PRAGMA user_version = 1;",
                      nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string before = file_bytes(old);
    const Device mine{dir / "mine.sqlite", "mine"};
    mine.session("dalvoren", {{start + day, verb_answer("ir", "present", 1, 1)}});
    std::string error;
    std::vector<MergeCounts> counts;
    ASSERT_TRUE(merge(mine.path, {old}, &error, &counts)) << error;
    EXPECT_EQ(file_bytes(old), before);
    EXPECT_EQ(counts[0].answers, 2);
    EXPECT_EQ(csv_rows(mine.path, "dalvoren").size(), 3u);
    EXPECT_EQ(query(mine.path, "SELECT item FROM review WHERE due < 1800000000000 + 86400000 * 2 ORDER BY 1"),
              std::vector<std::string>{"caber"});
    // Upgraded where it is, then merged again: nothing new.
    open_sqlite_store("dalvoren", old);
    ASSERT_TRUE(merge(mine.path, {old}, &error, &counts)) << error;
    EXPECT_EQ(counts[0].answers, 0);
    EXPECT_EQ(counts[0].sessions, 0);
    EXPECT_EQ(csv_rows(mine.path, "dalvoren").size(), 3u);
}

// What is not a history this program reads is refused in one line, and the
// user's history is left byte for byte as it was.
TEST(Merge, AForeignOrDamagedFileIsRefusedAndNothingChanges) {
    TempDir dir;
    const Device mine{dir / "mine.sqlite", "mine"}, other{dir / "other.sqlite", "other"};
    mine.session("dalvoren", {{start, verb_answer("ir", "present", 1, 1)}});
    other.session("dalvoren", {{start + 5, verb_answer("ser", "present", 1, 1)}});
    auto database = [&](const char* name, const char* sql) {
        const std::string path = dir / name;
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return path;
    };
    // A history with a page overwritten in the middle.
    const std::string damaged = dir / "damaged.sqlite";
    {
        const Device big{damaged, "big"};
        std::vector<std::pair<std::int64_t, Answer>> many;
        for (int i = 0; i < 300; ++i)
            many.push_back({start + i, verb_answer("verbo" + std::to_string(i), "present", 1, 2)});
        big.session("dalvoren", many);
        std::string bytes = file_bytes(damaged);
        ASSERT_GT(bytes.size(), 20000u);
        for (std::size_t i = 8192; i < 12288; ++i) bytes[i] = static_cast<char>(i * 7);
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
    }
    const std::string text = dir / "notes.txt";
    std::ofstream(text) << std::string(5000, 'x');
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {database("foreign.sqlite", "CREATE TABLE notes(x); INSERT INTO notes VALUES(1);"),
         "not a progress history"},
        {database("newer.sqlite", "CREATE TABLE t(x); PRAGMA user_version = 99;"),
         "is newer than this program's"},
        {database("empty.sqlite", "PRAGMA user_version = 0;"), "not a progress history"},
        {text, "not a progress history (not an SQLite database)"},
        {damaged, "damaged"},
        {fifo, "not a regular file"},
        {dir / "missing.sqlite", "No such file"},
        {dir.path.string(), "not a regular file"},
    };
    const std::string before = file_bytes(mine.path);
    for (const auto& c : cases) {
        std::string error;
        // The good file first: nothing of it is merged either.
        EXPECT_FALSE(merge(mine.path, {other.path, c.path}, &error)) << c.path;
        EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_TRUE(error.ends_with("; nothing merged")) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(file_bytes(mine.path), before) << c.path;
    }
    EXPECT_FALSE(std::filesystem::exists(mine.path + "-wal"));
}

}  // namespace
