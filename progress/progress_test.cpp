// The progress store on a temporary database: the rows it writes, the
// report of a known history, the review draw, and every failure it must
// survive without touching a file that is not its own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "first_version_history.h"
#include "progress.h"
#include "progress_answers.h"
#include "review.h"
#include "stats.h"
#include "temp_dir.h"

namespace {

constexpr std::int64_t day = 24LL * 60 * 60 * 1000;
constexpr std::int64_t start = 1'800'000'000'000;  // 2027-01-15

struct FakeClock {
    std::int64_t now = start;
    ProgressClock fn() {
        return [this] { return now; };
    }
};

using progress_fixture::capture;
using progress_fixture::file_bytes;
using progress_fixture::record_session;
using progress_fixture::typed_answer;
using progress_fixture::verb_answer;

// Runs sql on the database at path, made if missing: SQLite's code for the
// open when it fails, else for sql.
int run_sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(path.c_str(), &db);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

// The schema version of the open database db.
int user_version(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
    sqlite3_step(s);
    const int version = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return version;
}

TEST(ProgressStore, WritesOneRowPerAnswerAndPerSession) {
    TempDir dir;
    const std::string path = dir / "a/b/progress.sqlite";  // folders made on first use
    FakeClock clock;
    {
        auto store = open_sqlite_store("dalvoren", path, clock.fn());
        store->begin_session();
        store->record(verb_answer("tener", "preterite", 1, 1));
        clock.now += 1000;
        store->record(verb_answer("tener", "preterite", 2, 3));
        store->record(verb_answer("ir", "present", 1, 2, true));
        clock.now += 5000;
        store->end_session(58);
        EXPECT_EQ(store->error(), "");
    }
    std::vector<AnswerRow> rows;
    std::string error;
    ASSERT_TRUE(read_answers(path, "dalvoren", &rows, &error)) << error;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].time_ms, start);
    EXPECT_EQ(rows[1].answer.tries, 3);
    EXPECT_EQ(rows[1].answer.points, 2);
    EXPECT_TRUE(rows[2].answer.gave_up);
    EXPECT_EQ(rows[2].answer.item, "ir");
    EXPECT_EQ(rows[2].answer.mode, "plain");

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT program, started, ended, score, answers FROM session", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "dalvoren");
    EXPECT_EQ(sqlite3_column_int64(s, 1), start);
    EXPECT_EQ(sqlite3_column_int64(s, 2), start + 6000);
    EXPECT_EQ(sqlite3_column_int(s, 3), 58);
    EXPECT_EQ(sqlite3_column_int(s, 4), 3);
    sqlite3_finalize(s);
    EXPECT_EQ(user_version(db), 7);
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    sqlite3_step(s);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST(ProgressStore, TwoProgramsAtOnceBothRecord) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    auto drill = open_sqlite_store("dalvoren", path);
    auto numbers = open_sqlite_store("numbers", path);
    drill->begin_session();
    numbers->begin_session();
    for (int i = 0; i < 20; ++i) {
        drill->record(verb_answer("ser", "present", 1 + i % 6, 1));
        Answer n;
        n.item = std::to_string(i);
        n.group = "0-100";
        n.right = true;
        numbers->record(n);
    }
    EXPECT_EQ(drill->error(), "");
    EXPECT_EQ(numbers->error(), "");
    std::vector<AnswerRow> rows;
    std::string error;
    ASSERT_TRUE(read_answers(path, "", &rows, &error));
    EXPECT_EQ(rows.size(), 40u);
}

// Each case: a file or folder the store must not use, what it must say, and
// that the file is left byte for byte as it was.
TEST(ProgressStore, FailuresRecordNothingAndTouchNothing) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string path;
        std::string contents;  // written first, unless empty
        const char* message;
    };
    auto database = [&](const char* name, const char* sql) {
        const std::string path = dir / name;
        run_sql(path, sql);
        return path;
    };
    const std::string newer = database("newer.sqlite", "CREATE TABLE t(x); PRAGMA user_version = 99;");
    const std::string foreign =
        database("foreign.sqlite", "CREATE TABLE notes(x); INSERT INTO notes VALUES(1);");
    const std::string foreign_v1 =
        database("foreign1.sqlite", "CREATE TABLE answer(x); PRAGMA user_version = 1;");
    const std::string readonly = dir / "ro";
    mkdir(readonly.c_str(), 0500);
    const Case cases[] = {
        {"garbage", dir / "garbage.sqlite", std::string(5000, 'x') + "my notes", "not a database"},
        {"newer schema", newer, "", "newer than this program's"},
        {"another program's database", foreign, "", "not a progress history"},
        {"a version without its tables", foreign_v1, "", "not a progress history"},
        {"read-only folder", readonly + "/progress.sqlite", "", "unable to open"},
        {"folder in the way", dir / "garbage.sqlite/x/progress.sqlite", "", "Not a directory"},
        {"no home", "", "", "no HOME"},
    };
    for (const Case& c : cases) {
        if (!c.contents.empty()) std::ofstream(c.path, std::ios::binary) << c.contents;
        const std::string before = c.path.empty() ? "" : file_bytes(c.path);
        {
            auto store = open_sqlite_store("serestar", c.path);
            store->begin_session();
            Answer a;
            a.item = "listo";
            store->record(a);
            store->end_session(50);
            if (geteuid() == 0 && std::string(c.name) == "read-only folder") continue;  // root writes anyway
            EXPECT_NE(store->error().find(c.message), std::string::npos) << c.name << ": " << store->error();
            EXPECT_FALSE(store->error().starts_with(":")) << c.name << ": " << store->error();
        }
        if (!c.path.empty()) { EXPECT_EQ(file_bytes(c.path), before) << c.name; }
    }
}

TEST(ProgressStore, WriterLockedOutReportsAndGoesOn) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    auto store = open_sqlite_store("articles", path);
    store->begin_session();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Answer a;
    a.item = "agua";
    store->record(a);  // waits out the busy timeout, then gives up on this one
    EXPECT_NE(store->error().find("locked"), std::string::npos) << store->error();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->record(a);
    std::vector<AnswerRow> rows;
    std::string error;
    ASSERT_TRUE(read_answers(path, "articles", &rows, &error));
    EXPECT_EQ(rows.size(), 1u);
}

TEST(ProgressStore, Setting) {
    struct Case {
        const char* value;
        bool ok, on;
    } cases[] = {{nullptr, true, true},
                 {"", true, true},
                 {"on", true, true},
                 {"off", true, false},
                 {"no", false, false}};
    for (const Case& c : cases) {
        bool on = !c.on;
        std::string error;
        EXPECT_EQ(progress_setting(c.value, &on, &error), c.ok) << (c.value ? c.value : "unset");
        if (c.ok) {
            EXPECT_EQ(on, c.on);
        } else {
            EXPECT_NE(error, "");
        }
    }
}

// The due forms of the history at path, as "verb tense person" words.
std::vector<std::string> due_at(const std::string& path, std::int64_t now, const char* mode = "plain") {
    std::vector<DueForm> forms;
    std::string error;
    EXPECT_TRUE(due_forms(path, "dalvoren", mode, now, &forms, &error)) << error;
    std::vector<std::string> out;
    for (const DueForm& f : forms) out.push_back(f.verb + " " + f.tense + " " + std::to_string(f.person));
    return out;
}

using Due = std::vector<std::string>;

// Every answer moves the form's memory and its due time, as FSRS-6 with
// its default parameters has it (the intervals are ts-fsrs 6.0.1's for the
// same reviews): right at the first sight due two days later, a miss on
// the same day as a right answer and the re-ask after it the short-term
// formula, a form given up due the next day.
TEST(Review, EveryAnswerMovesTheFormsMemory) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    FakeClock clock;
    auto store = open_sqlite_store("dalvoren", path, clock.fn());
    store->begin_session();
    const std::int64_t minute = 60'000;
    struct Step {
        std::int64_t at;  // when it is answered, from start
        int tries;        // 1: right at the first try; 0: given up
        int days;         // the interval after it
    } steps[] = {
        {0, 1, 2},                     // good at first sight
        {2 * day, 1, 11},              // good when due
        {2 * day + minute, 2, 3},      // again, the same day
        {2 * day + 2 * minute, 1, 3},  // the re-ask typed right
        {5 * day, 0, 1},               // given up
        {5 * day + minute, 1, 1},      // typed right after it
    };
    for (const Step& st : steps) {
        clock.now = start + st.at;
        store->record(verb_answer("caber", "present", 1, std::max(st.tries, 1), st.tries == 0));
        const std::int64_t due = start + st.at + st.days * day;
        EXPECT_EQ(due_at(path, due - 1), Due{}) << st.at;
        EXPECT_EQ(due_at(path, due), Due{"caber present 1"}) << st.at;
    }
    EXPECT_EQ(store->error(), "");
}

// A form right after wrong tries that were all only an accent away is
// graded hard (due later than after a miss), as the upgrade grades it too.
TEST(Review, AccentSlipsGradeHard) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    auto store = open_sqlite_store("dalvoren", path, [] { return start; });
    store->begin_session();
    Answer accent = verb_answer("saber", "present", 1, 2), other = verb_answer("caber", "present", 1, 2);
    accent.typed = {"se", "s\u00e9"};
    accent.slips = {"accent", ""};
    other.typed = {"cabo", "quepo"};
    other.slips = {"stem", ""};
    store->record(accent);
    store->record(other);
    // hard at first: stability 1.29 days, due the next day as after a miss (again: 0.21)
    EXPECT_EQ(due_at(path, start + day), (Due{"caber present 1", "saber present 1"}));
    store->record(accent);  // the same day: hard again keeps it, again drops it
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT item, grade FROM review ORDER BY item", -1, &s, nullptr);
    std::vector<std::string> grades;
    while (sqlite3_step(s) == SQLITE_ROW)
        grades.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + " " +
                         std::to_string(sqlite3_column_int(s, 1)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    EXPECT_EQ(grades, (std::vector<std::string>{"caber 1", "saber 2"}));
}

// The grade of an answer from its tries.
TEST(Review, GradesFromTheTries) {
    EXPECT_EQ(review_grade(1, true, false, false), Grade::good);
    EXPECT_EQ(review_grade(2, true, false, true), Grade::hard);  // every slip an accent
    EXPECT_EQ(review_grade(2, true, false, false), Grade::again);
    EXPECT_EQ(review_grade(1, false, true, false), Grade::again);  // given up at once
    EXPECT_EQ(review_grade(3, false, true, true), Grade::again);
}

// Most overdue verb first, its tenses by their most overdue form, persons
// in order; a form is due only in the sessions that ask it.
TEST(Review, DueFormsInOrderAndOnlyWhereAsked) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    FakeClock clock;
    auto store = open_sqlite_store("dalvoren", path, clock.fn());
    store->begin_session();
    auto miss = [&](const char* verb, const char* tense, int person, const char* mode = "plain") {
        Answer a = verb_answer(verb, tense, person, 2);
        a.mode = mode;
        store->record(a);
        clock.now += 1000;
    };
    miss("saber", "future", 3);
    miss("caber", "present", 2);
    miss("saber", "present", 1);
    miss("caber", "present", 1);
    miss("saber", "future", 1);
    miss("ir", "present", 5, "vosotros");  // a vosotros form
    miss("ir", "present", 1, "vosotros");  // a yo form, asked in every session
    miss("ir", "preterite", 5, "vos");     // a vos form
    const std::int64_t later = clock.now + day;
    EXPECT_EQ(due_at(path, later), (Due{"saber future 1", "saber future 3", "saber present 1",
                                        "caber present 1", "caber present 2", "ir present 1"}));
    EXPECT_EQ(due_at(path, later, "vosotros").size(), 7u);
    EXPECT_EQ(due_at(path, later, "vosotros").back(), "ir present 5");
    EXPECT_EQ(due_at(path, later, "vos").back(), "ir preterite 5");
    DueSummary summary;
    std::string error;
    ASSERT_TRUE(due_summary(path, "dalvoren", "", start, &summary, &error)) << error;
    EXPECT_EQ(summary.due, 0);
    EXPECT_EQ(summary.next_ms, start + day);
    ASSERT_TRUE(due_summary(path, "dalvoren", "", later, &summary, &error)) << error;
    EXPECT_EQ(summary.due, 8);  // any mode
    EXPECT_EQ(summary.next_ms, -1);
}

// A clock set back (by less than a day: a later answer is a damaged row)
// neither hides what was due nor schedules before what was already
// recorded.
TEST(Review, ClockSetBack) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    FakeClock clock;
    const std::int64_t hour = day / 24;
    {
        auto store = open_sqlite_store("dalvoren", path, clock.fn());
        store->begin_session();
        store->record(verb_answer("caber", "present", 1, 2));  // due start + day
        clock.now = start + day + 2 * hour;
        store->record(verb_answer("ser", "present", 1, 1));
    }
    clock.now = start + day - 4 * hour;  // a new session, the clock six hours back
    auto store = open_sqlite_store("dalvoren", path, clock.fn());
    store->begin_session();
    EXPECT_EQ(due_at(path, clock.now), Due{"caber present 1"});
    store->record(verb_answer("tener", "present", 1, 2));
    EXPECT_EQ(due_at(path, start + 2 * day + 2 * hour - 1), Due{"caber present 1"});
    EXPECT_EQ(due_at(path, start + 2 * day + 2 * hour), (Due{"caber present 1", "tener present 1"}));
}

// The history as the first version wrote it: the same tables, no typed
// text, no schedule.
const std::string first_version_schema =
    std::string(first_version_tables) +
    "PRAGMA journal_mode=WAL;"
    "INSERT INTO session VALUES(1, 'dalvoren', 1800000000000, 1800000100000, 50, 3);"
    "INSERT INTO session VALUES(2, 'serestar', 1800000200000, NULL, NULL, 0);"
    "INSERT INTO answer VALUES(1, 1, 1800000001000, 'dalvoren', 'caber', 'present 1sg', 'present', 1,"
    " 'plain', 'quepo', 3, 2, 1, 0);"
    "INSERT INTO answer VALUES(2, 1, 1800000002000, 'dalvoren', 'caber', 'present 1sg', 'present', 1,"
    " 'plain', 'quepo', 1, 4, 1, 0);"  // a second later: not remembered yet
    "INSERT INTO answer VALUES(3, 1, 1800000003000, 'dalvoren', 'ser', 'present 1sg', 'present', 1,"
    " 'plain', 'soy', 1, 4, 1, 0);"
    "INSERT INTO answer VALUES(4, 2, 1800000201000, 'serestar', 'listo', 'clever', '', 0, '', 'ser', 1,"
    " NULL, 1, 0);"
    "PRAGMA user_version = 1;";

TEST(ProgressStore, FirstVersionUpgradesInPlaceAndKeepsEveryRow) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, first_version_schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // SQLite's own tables (here ANALYZE's) do not make it another program's file.
        ASSERT_EQ(sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string before = file_bytes(path);
    // Read as it is, the file left untouched: the schedule worked out from it.
    // caber missed, then typed right a second later: due a day after that.
    EXPECT_EQ(due_at(path, start + day + 2000), Due{"caber present 1"});
    EXPECT_EQ(due_at(path, start + day + 1999), Due{});
    std::vector<AnswerRow> rows;
    std::string error;
    ASSERT_TRUE(read_answers(path, "", &rows, &error)) << error;
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(file_bytes(path), before);

    FakeClock clock;
    clock.now = start + day + 5000;
    EXPECT_EQ(record_session("dalvoren", path, clock.fn(),
                             {typed_answer("saber", "present", 1, "s\u00e9", {"sabo", "s\u00e9"})}),
              "");
    ASSERT_TRUE(read_answers(path, "", &rows, &error)) << error;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].answer.form, "quepo");
    EXPECT_EQ(rows[3].answer.item, "listo");
    EXPECT_EQ(rows[4].answer.typed, (std::vector<std::string>{"sabo", "s\u00e9"}));
    std::vector<SessionRow> sessions;
    ASSERT_TRUE(read_session_rows(path, "", &sessions, &error)) << error;
    EXPECT_EQ(sessions.size(), 3u);
    // ser, right at its first sight, due two days later.
    EXPECT_EQ(due_at(path, start + 2 * day + 5000),
              (Due{"caber present 1", "ser present 1", "saber present 1"}));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(user_version(db), 7);
    sqlite3_close(db);
}

// A history of the third version (the fixed steps of the misses): read
// as it is without a change, then upgraded in place on first use, every
// answer kept and every answered form of dalvoren given a memory from them.
TEST(ProgressStore, ThirdVersionUpgradesToAMemoryForEveryForm) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    std::filesystem::copy_file(DRILL_SOURCE_DIR "/fuzz/corpus/stats/history_v3", path);
    const std::string before = file_bytes(path);
    std::vector<AnswerRow> rows;
    std::string error;
    ASSERT_TRUE(read_answers(path, "", &rows, &error)) << error;
    ASSERT_EQ(rows.size(), 16u);
    const std::int64_t later = rows.back().time_ms + 60 * day;
    const Due due = due_at(path, later);
    EXPECT_EQ(due.size(), 4u);  // every form answered, two months later
    EXPECT_EQ(file_bytes(path), before);
    EXPECT_EQ(open_sqlite_store("dalvoren", path, [&] { return later; })->error(), "");
    EXPECT_EQ(due_at(path, later), due);
    ASSERT_TRUE(read_answers(path, "", &rows, &error)) << error;
    EXPECT_EQ(rows.size(), 16u);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*), min(grade), max(stability) < 36500 FROM review", -1, &s,
                       nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 4);
    EXPECT_GE(sqlite3_column_int(s, 1), 1);
    EXPECT_EQ(sqlite3_column_int(s, 2), 1);
    sqlite3_finalize(s);
    EXPECT_EQ(user_version(db), 7);
    sqlite3_close(db);
}

TEST(Stats, ReportOfAKnownHistory) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    FakeClock clock;
    clock.now = start - 40 * day;
    auto store = open_sqlite_store("dalvoren", path, clock.fn());
    store->begin_session();
    for (int i = 0; i < 4; ++i) store->record(verb_answer("tener", "preterite", 1, i < 3 ? 2 : 1));  // 1 of 4
    store->end_session(60);
    clock.now = start - day;
    store->begin_session();
    for (int i = 0; i < 4; ++i) store->record(verb_answer("tener", "preterite", 1, i < 1 ? 2 : 1));  // 3 of 4
    store->record(verb_answer("ir", "present", 1, 1));
    store->end_session(90);
    clock.now = start;
    store->begin_session();
    store->end_session(-1);

    StatsRequest q{"dalvoren", path, start, "tense and person", {"present 1sg", "preterite 1sg"}};
    const std::string report = capture(print_stats, q);
    // The third session, ended with no answer, is none.
    EXPECT_NE(report.find("9 answers in 2 sessions, 56% right at the first try"), std::string::npos)
        << report;
    // present first (the order asked for), then preterite: 8 answers, half at the first try,
    // 75% in the last 30 days against 25% before.
    const auto present = report.find("present 1sg"), preterite = report.find("preterite 1sg");
    ASSERT_NE(preterite, std::string::npos) << report;
    EXPECT_LT(present, preterite);
    // No trend: nothing the week before this one.
    EXPECT_NE(report.find("preterite 1sg                   8        50%           75%\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("Most often missed:\n  tener preterite 1sg"), std::string::npos) << report;
    EXPECT_NE(report.find("4 of 8"), std::string::npos) << report;
    // Two sessions in the last two weeks, one a day.
    EXPECT_NE(report.find("\u2588 1\n"), std::string::npos) << report;

    const std::string csv = capture(print_csv, q);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "time,program,session,item,group,tense,person,mode,form,tries,points,right,gave_up,typed,slip,"
              "device");
    EXPECT_NE(csv.find("\n2027-01-14T08:00:00.000Z,dalvoren,2,ir,present 1sg,present,1,plain,,1,4,1,0,,,"),
              std::string::npos)
        << csv;
}

// The group column is as wide as its longest name, counted in characters:
// the figures stand in one column after imperfect_subjunctive 1sg too.
TEST(Stats, FiguresInOneColumnAfterTheLongestGroup) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    auto store = open_sqlite_store("dalvoren", path, [] { return start; });
    store->begin_session();
    for (const char* group : {"present 1sg", "imperfect_subjunctive 1sg", "caf\u00e9 1sg"}) {
        Answer a;
        a.item = "hablar";
        a.group = group;
        a.right = true;
        store->record(a);
    }
    store->end_session(-1);
    const std::string report =
        capture(print_stats, StatsRequest{"dalvoren", path, start, "tense and person", {}});
    // Where the count (or its heading) ends, in characters from the row's start.
    auto count_end = [&](const std::string& group, const std::string& count) -> std::size_t {
        const auto at = report.find("\n" + group);
        if (at == std::string::npos) return 0;
        const auto end = report.find(count, at + 1 + group.size()) + count.size();
        std::size_t chars = 0;
        for (std::size_t i = at + 1; i < end; ++i)
            chars += (static_cast<unsigned char>(report[i]) & 0xC0) != 0x80;
        return chars;
    };
    std::vector<std::size_t> columns = {count_end("By tense and person", "answers")};
    for (const char* group : {"present 1sg", "imperfect_subjunctive 1sg", "caf\u00e9 1sg"})
        columns.push_back(count_end(group, " 1 "));
    for (std::size_t i = 1; i < columns.size(); ++i) columns[i] -= 1;  // the blank after the count
    for (std::size_t c : columns) EXPECT_EQ(c, columns[0]) << report;
}

// The report in the screen's words: names the program gives, rounded
// percentages, columns aligned by letters (acosté), the wrong answers
// typed, the weak verbs, the schedule, the weekly chart; history text
// escaped, never sent raw to the terminal.
TEST(Stats, AReportAStudentReads) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    FakeClock clock;
    auto store = open_sqlite_store("dalvoren", path, clock.fn());
    store->begin_session();
    auto answer = [&](const char* verb, const char* tense, int person, const char* form,
                      std::vector<std::string> typed) {
        store->record(typed_answer(verb, tense, person, form, std::move(typed)));
        clock.now += 1000;
    };
    answer("saber", "present", 1, "s\u00e9", {"sabo", "s\u00e9"});
    answer("saber", "present", 1, "s\u00e9", {"sabo", "s\u00e9"});
    answer("saber", "present", 1, "s\u00e9", {"s\u00e9"});  // 2 of 3 missed: 67%, not 66%
    answer("acostar", "preterite", 1, "acost\u00e9", {"acoste", "acost\u00e9"});
    answer("acostarse", "preterite", 2, "acostaste", {"acostates", "acostaste"});
    answer("\x1b[2Jmal\xff", "present", 2, "x", {"y", "x"});  // a damaged row
    clock.now = start + 8 * day;
    store->begin_session();  // a second session a week later
    answer("saber", "present", 1, "s\u00e9", {"s\u00e9"});

    StatsRequest q{"dalvoren", path, start + 8 * day + day / 2, "tense and person", {"present 1sg"}};
    q.group_label = [](const std::string& g) { return g == "present 1sg" ? "Present Indicative 1sg" : g; };
    q.review = true;
    q.drawable = [](const std::string& verb) { return verb.find('\x1b') == std::string::npos; };
    const std::string report = capture(print_stats, q);
    EXPECT_EQ(report.find('\x1b'), std::string::npos) << report;
    EXPECT_EQ(report.find('\xff'), std::string::npos) << report;
    for (const char* wanted : {
             "7 answers in 2 sessions, 29% right at the first try",
             "Review: 2 forms due now; next due ",  // not saber, right when due a week later; not the damaged
                                                    // one
             "1 form under review skipped",
             "\\x1b[2Jmal\\xff",
             // what to practise, with what was typed; saber, right twice since, and the damaged name left out
             "Weak spots, to practise now (missed at the last review, or still learning):\n"
             "  acostar preterite 1sg: acost\u00e9, you typed acoste 1\u00d7\n"
             "  acostarse preterite 2sg: acostaste, you typed acostates 1\u00d7\n\n",
             "Present Indicative 1sg          4        50%           50%  up 67\n",  // this week against the
                                                                                     // last
             "Wrong answers typed most often:\n  sabo       for s\u00e9         (saber",
             "(saber Present Indicative 1sg, 2 times)",
             "The last 8 weeks (answers, first try):",
         })
        EXPECT_NE(report.find(wanted), std::string::npos) << wanted << "\n" << report;
    // Most often missed: the counts in one column after acosté and acostarse.
    const auto missed = report.substr(report.find("Most often missed:"));
    std::vector<std::size_t> at;
    std::istringstream lines(missed);
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        if (line.find(" of ") == std::string::npos) continue;
        std::size_t chars = 0;
        for (std::size_t i = 0; i < line.find(" of "); ++i)
            chars += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
        at.push_back(chars);
    }
    ASSERT_GE(at.size(), 3u) << missed;
    for (std::size_t c : at) EXPECT_EQ(c, at[0]) << missed;

    // The weekly chart: this week 1 answer at 100%, the week before 6.
    EXPECT_NE(report.find("      6   17%  "), std::string::npos) << report;
    EXPECT_NE(report.find("      1  100%  "), std::string::npos) << report;

    const std::string csv = capture(print_csv, q);
    EXPECT_NE(csv.find(",s\u00e9,2,3,1,0,sabo|s\u00e9,,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\x1b[2Jmal\xff"), std::string::npos);  // for a file, every byte as recorded
    q.escape_csv = true;                                       // for a terminal, escaped
    const std::string shown = capture(print_csv, q);
    EXPECT_EQ(shown.find('\x1b'), std::string::npos);
    EXPECT_NE(shown.find(",\\x1b[2Jmal\\xff,"), std::string::npos) << shown;
}

// Faults in what the history may hold or how it is kept: each read as it
// should be, or refused in one line, and the file never changed.
TEST(Stats, DamagedAndForeignHistories) {
    TempDir dir;
    auto database = [&](const std::string& name, const std::string& sql) {
        const std::string path = dir / name;
        EXPECT_EQ(run_sql(path, sql), SQLITE_OK) << name;
        return path;
    };
    const std::string v1 = first_version_schema;
    struct Case {
        const char* name;
        std::string path;
        const char* csv_has;  // empty: refused with this message
        const char* refusal;
    } cases[] = {
        {"newer schema", database("newer.sqlite", v1 + "PRAGMA user_version = 99;"), "",
         "newer than this program's"},
        {"a version without its tables", database("v2.sqlite", v1 + "PRAGMA user_version = 2;"), "",
         "not a progress history"},
        {"a negative version", database("neg.sqlite", v1 + "PRAGMA user_version = -3;"), "",
         "not a progress history"},
        {"another program's database", database("other.sqlite", "CREATE TABLE notes(x);"), "",
         "not a progress history"},
        {"a time before 1970", database("old.sqlite", v1 + "UPDATE answer SET time = -5 WHERE id = 1;"),
         "\n1969-12-31T23:59:59.995Z,dalvoren,", ""},
        {"the first version", database("v1.sqlite", v1), "\n2027-01-15T08:00:01.000Z,dalvoren,1,caber,", ""},
    };
    for (const Case& c : cases) {
        const std::string before = file_bytes(c.path);
        StatsRequest q{"dalvoren", c.path, start, "tense and person", {}};
        for (auto print : {print_stats, print_csv}) {
            bool ok = false;
            std::string error;
            const std::string text = capture(print, q, &ok, &error);
            if (*c.refusal) {
                EXPECT_FALSE(ok) << c.name;
                EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
                EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            } else {
                EXPECT_TRUE(ok) << c.name << ": " << error;
                if (print == print_csv) {
                    EXPECT_NE(text.find(c.csv_has), std::string::npos) << c.name << "\n" << text;
                }
            }
        }
        EXPECT_EQ(file_bytes(c.path), before) << c.name;
    }
}

// A history in WAL mode in a folder that cannot be written: the reports
// read it all the same (as an immutable file), and write nothing there.
TEST(Stats, ReadsAWalHistoryInAReadOnlyFolder) {
    TempDir dir;
    const std::string folder = dir / "ro";
    mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/progress.sqlite";
    ASSERT_EQ(run_sql(path, first_version_schema), SQLITE_OK);
    chmod(path.c_str(), 0644);
    chmod(dir.path.c_str(), 0755);
    chmod(folder.c_str(), 0555);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Root writes anywhere: the reader runs as nobody.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (access(folder.c_str(), W_OK) == 0) _exit(4);
        StatsRequest q{"dalvoren", path, start, "tense and person", {}};
        std::FILE* out = std::fopen("/dev/null", "w");
        std::string error;
        const bool ok = print_stats(q, out, &error) && print_csv(q, out, &error);
        std::vector<DueForm> due;
        const bool review = due_forms(path, "dalvoren", "plain", start + day + 2000, &due, &error);
        if (!ok || !review) std::fprintf(stderr, "%s\n", error.c_str());
        _exit(ok && review && due.size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(path + "-shm"));
}

// The review line names the command that asks the forms due: --review x
// when a vosotros form is due, --review vos for a vos one; a form the drill
// would not ask is not counted due.
TEST(Stats, TheReviewLineNamesTheCommandForTheMode) {
    struct Case {
        std::vector<std::pair<int, const char*>> misses;  // person, mode
        const char* line;
    } cases[] = {
        {{{5, "vosotros"}}, "Review: 1 form due now (dalvoren --review x)\n"},
        {{{1, "plain"}}, "Review: 1 form due now (dalvoren --review)\n"},
        {{{1, "plain"}, {5, "vos"}}, "Review: 2 forms due now (dalvoren --review; dalvoren --review vos)\n"},
        {{{5, "vosotros"}, {5, "vos"}, {2, "vos"}},
         "Review: 3 forms due now (dalvoren --review x; dalvoren --review vos)\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir / "progress.sqlite";
        auto store = open_sqlite_store("dalvoren", path, [] { return start; });
        store->begin_session();
        for (const auto& [person, mode] : c.misses) {
            Answer a = verb_answer("ir", "present", person, 2);
            a.mode = mode;
            store->record(a);
        }
        store->record(verb_answer("ir", "no_such_tense", 1, 2));
        StatsRequest q{"dalvoren", path, start + day, "tense and person", {}};
        q.review = true;
        q.form_drawable = [](const std::string&, const std::string& tense, int) {
            return tense == "present";
        };
        const std::string report = capture(print_stats, q);
        EXPECT_NE(report.find(c.line), std::string::npos) << report;
        EXPECT_NE(report.find("1 form under review skipped"), std::string::npos) << report;
    }
}

// Fifteen days of practice, each day's due forms answered (as the drill
// does, a miss typed right again the same day): saber's yo missed every
// time, five verbs missed at first and right since.  The report names saber
// with what was typed, not the five; the forecast, the forms by state, the
// streak and this week's trend against the last are there.
TEST(Stats, FifteenDaysOfPractice) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    FakeClock clock;
    const std::vector<std::string> recovered = {"ir", "tener", "poder", "hacer", "decir"};
    auto answer = [&](ProgressStore& store, const std::string& verb, bool right) {
        Answer a = verb_answer(verb, "present", 1, right ? 1 : 2);
        a.form = verb == "saber" ? "s\u00e9" : "x";
        a.typed = right ? std::vector<std::string>{a.form}
                        : std::vector<std::string>{verb == "saber" ? "sabo" : "y", a.form};
        store.record(a);
        clock.now += 60'000;
        if (!right) {  // asked again until typed right
            a.tries = 1;
            a.typed = {a.form};
            store.record(a);
            clock.now += 60'000;
        }
    };
    for (int d = 0; d < 15; ++d) {
        clock.now = start + d * day + 2 * 3600'000;
        auto store = open_sqlite_store("dalvoren", path, clock.fn());
        store->begin_session();
        if (d == 0) {
            for (const std::string& v : recovered) answer(*store, v, false);
            answer(*store, "saber", false);
        } else {
            for (const std::string& form : due_at(path, clock.now)) {
                const std::string verb = form.substr(0, form.find(' '));
                answer(*store, verb, verb != "saber");
            }
        }
        store->end_session(50);
        ASSERT_EQ(store->error(), "");
    }
    StatsRequest q{"dalvoren", path, clock.now + 3600'000, "tense and person", {}};
    q.review = true;
    const std::string report = capture(print_stats, q);
    const std::string weak = report.substr(report.find("Weak spots"));
    EXPECT_EQ(weak.substr(0, weak.find("\n\n")),
              "Weak spots, to practise now (missed at the last review, or still learning):\n"
              "  saber present 1sg: s\u00e9, you typed sabo 8\u00d7")
        << report;
    for (const char* wanted : {"\n  Forecast: 0 today, 1 more tomorrow, ", "\n  Forms: 6 learning, 0 known",
                               // the ten days with forms due; the five without any neither count nor break it
                               "\n  Streak: 10 days with the day's due forms all done\n"})
        EXPECT_NE(report.find(wanted), std::string::npos) << wanted << "\n" << report;
    const std::string row = report.substr(report.find("\npresent 1sg"));
    // This week (saber missed among fewer others) against the last.
    EXPECT_TRUE(row.substr(0, row.find('\n', 1)).ends_with("%  down 12")) << report;
}

// The streak, in UTC, from forms answered right at 10:00 on the days
// given and the report at noon: a form first answered is due two days
// later at that time.  A day with answers counts when the forms due at its
// start were answered by its end (today once they are); one that ended
// with a form due since its start breaks the streak; a day without answers
// and nothing due at its start neither counts nor breaks it.
TEST(Stats, TheStreakCountsTheDaysWhoseDueFormsWereDone) {
    const std::string zone = std::getenv("TZ") ? std::getenv("TZ") : "";
    const bool had_zone = std::getenv("TZ") != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
    struct Case {
        std::vector<std::pair<const char*, int>> answers;  // verb, day
        int report_day;
        std::int64_t streak;
    };
    const Case cases[] = {
        {{{"caber", 0}}, 0, 1},
        {{{"caber", 0}}, 2, 1},  // due at 10:00 today: not due since the day began
        {{{"caber", 0}}, 3, 1},  // due since yesterday: today is not done, yesterday was
        {{{"caber", 0}}, 4, 0},  // yesterday began with it due and ended so
        {{{"caber", 0}, {"caber", 3}}, 3, 2},
        {{{"caber", 0}, {"caber", 4}}, 4, 1},  // day 3 left undone
        {{{"caber", 0}, {"ser", 1}}, 3, 2},
        {{{"caber", 0}, {"ser", 1}, {"caber", 3}}, 3, 3},
        {{{"caber", 0}, {"ser", 1}, {"ser", 3}}, 3, 2},  // caber still due today
    };
    const std::int64_t midnight = start - 8 * 3600'000;  // 2027-01-15 00:00 UTC
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir / "progress.sqlite";
        FakeClock clock;
        for (const auto& [verb, d] : c.answers) {
            clock.now = midnight + d * day + 10 * 3600'000;
            ASSERT_EQ(record_session("dalvoren", path, clock.fn(), {verb_answer(verb, "present", 1, 1)}), "");
        }
        StatsRequest q{
            "dalvoren", path, midnight + c.report_day * day + 12 * 3600'000, "tense and person", {}};
        q.review = true;
        const std::string report = capture(print_stats, q);
        const std::string wanted =
            "\n  Streak: " + std::to_string(c.streak) + (c.streak == 1 ? " day" : " days");
        EXPECT_NE(report.find(wanted), std::string::npos)
            << "day " << c.report_day << " after " << c.answers.size() << " answers, the last on day "
            << c.answers.back().second << "\n"
            << report;
    }
    if (had_zone) setenv("TZ", zone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(Stats, EmptyAndMissingHistory) {
    TempDir dir;
    StatsRequest q{"numbers", dir / "none.sqlite", start, "range", {}};
    EXPECT_NE(capture(print_stats, q).find("no answers recorded yet"), std::string::npos);
    EXPECT_EQ(capture(print_csv, q),
              "time,program,session,item,group,tense,person,mode,form,tries,points,right,gave_up,typed,slip,"
              "device\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.sqlite"));  // reading created nothing
}

// A program that died while recording leaves its -wal and -shm files; the
// reports read what it wrote and, being the last connection and able to
// write, checkpoint the WAL and remove both.  (A read-only connection would
// leave them behind.)
TEST(Stats, ReadingCleansUpAKilledProgramsWal) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = open_sqlite_store("serestar", path, [] { return start; });
        store->begin_session();
        Answer a;
        a.item = "listo";
        a.group = "clever";
        a.form = "ser";
        a.right = true;
        store->record(a);
        _exit(store->error().empty() ? 0 : 1);  // no close: as if killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    ASSERT_TRUE(std::filesystem::exists(path + "-shm"));

    std::vector<AnswerRow> rows;
    std::string error;
    ASSERT_TRUE(read_answers(path, "serestar", &rows, &error)) << error;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].answer.item, "listo");
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(path + "-shm"));

    std::vector<SessionRow> sessions;
    ASSERT_TRUE(read_session_rows(path, "serestar", &sessions, &error)) << error;
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].started_ms, start);
    EXPECT_EQ(sessions[0].ended_ms, -1);  // never ended
    EXPECT_EQ(sessions[0].score, -1);
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

// Faults found by trying to break the history, each reproduced in a line or
// two: a clock a year ahead, a time at the end of int64, a FIFO at the path,
// items the drill would not take, a WAL without its -shm in a folder that
// cannot be written, a table without a column, a damaged memory.
TEST(HistoryFaults, AClockAYearAheadDoesNotHoldBackLaterMisses) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    FakeClock clock;
    clock.now = start + 365 * day;
    open_sqlite_store("dalvoren", path, clock.fn())->record(verb_answer("ser", "present", 1, 2));
    clock.now = start;
    open_sqlite_store("dalvoren", path, clock.fn())->record(verb_answer("caber", "present", 1, 2));
    EXPECT_EQ(due_at(path, start + day), Due{"caber present 1"});
}

TEST(HistoryFaults, ATimeAtTheEndOfInt64NeitherOverflowsNorStaysDue) {
    constexpr std::int64_t last = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(review_after({}, Grade::again, last - 1000).due_ms, last);
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    open_sqlite_store("dalvoren", path, [] {
        return last - 1000;
    })->record(verb_answer("ser", "present", 1, 2));
    EXPECT_EQ(due_at(path, start), Due{});
}

TEST(HistoryFaults, AFifoAtThePathIsRefusedNotOpened) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string error;
    StatsRequest q{"dalvoren", path, start, "tense and person", {}};
    EXPECT_FALSE(print_stats(q, stdout, &error));
    EXPECT_EQ(error, path + ": not a regular file");
    auto store = open_sqlite_store("dalvoren", path);
    EXPECT_EQ(store->error(), path + ": not a regular file; nothing recorded");
}

TEST(HistoryFaults, WeakSpotsListOnlyWhatTheDrillTakesAndCutLongItems) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    auto store = open_sqlite_store("dalvoren", path, [] { return start; });
    store->begin_session();
    for (const std::string& verb : {std::string(10'000, 'a') + "r", std::string("  "), std::string("CABER"),
                                    std::string("x\xff"), std::string("saber")})
        store->record(verb_answer(verb, "present", 1, 2));
    StatsRequest q{"dalvoren", path, start, "tense and person", {}};
    q.review = true;
    const std::string cut = capture(print_stats, q);
    EXPECT_NE(cut.find("  " + std::string(40, 'a') + "... present 1sg: missed 1 of 1\n"), std::string::npos)
        << cut;
    q.drawable = [](const std::string& verb) {
        return verb.size() < 20 && verb.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    };
    const std::string report = capture(print_stats, q);
    const std::string weak = report.substr(report.find("Weak spots"));
    EXPECT_EQ(weak.substr(0, weak.find("\n\n")),
              "Weak spots, to practise now (missed at the last review, or still learning):\n"
              "  saber present 1sg: missed 1 of 1");
}

TEST(HistoryFaults, AWalWithoutItsShmInAReadOnlyFolderIsReadWhole) {
    TempDir dir;
    const std::string folder = dir / "ro";
    mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/progress.sqlite";
    const pid_t writer = fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        auto store = open_sqlite_store("dalvoren", path, [] { return start; });
        store->begin_session();
        store->record(verb_answer("caber", "present", 1, 2));
        _exit(store->error().empty() ? 0 : 1);  // killed: the answer only in the WAL
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(unlink((path + "-shm").c_str()), 0);
    for (const char* suffix : {"", "-wal"}) chmod((path + suffix).c_str(), 0644);
    chmod(dir.path.c_str(), 0755);
    chmod(folder.c_str(), 0555);
    const pid_t reader = fork();
    ASSERT_NE(reader, -1);
    if (reader == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (access(folder.c_str(), W_OK) == 0) _exit(4);
        std::vector<AnswerRow> rows;
        std::string error;
        const bool ok = read_answers(path, "dalvoren", &rows, &error);
        if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
        _exit(ok && rows.size() == 1 ? 0 : 1);
    }
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(path + "-shm"));
}

TEST(HistoryFaults, ATableWithoutAColumnIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    open_sqlite_store("dalvoren", path, [] { return start; })->record(verb_answer("ser", "present", 1, 1));
    ASSERT_EQ(run_sql(path, "ALTER TABLE answer DROP COLUMN points"), SQLITE_OK);
    const std::string before = file_bytes(path);
    bool ok = true;
    std::string error;
    EXPECT_EQ(capture(print_stats, {"dalvoren", path, start, "tense and person", {}}, &ok, &error), "");
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("its table answer has no column points"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_NE(open_sqlite_store("dalvoren", path)->error().find("has no column points"), std::string::npos);
    EXPECT_EQ(file_bytes(path), before);
}

// A negative, NaN (a text SQLite keeps for it), huge or out-of-range memory
// value in the file is damaged: counted so in the report, never used (the
// next answer schedules the form as if it were new).
TEST(HistoryFaults, ADamagedMemoryIsCountedAndNeverUsed) {
    const char* damages[] = {"stability = -5",   "stability = 'NaN'", "stability = 1e300",
                             "difficulty = 0.5", "grade = 9",         "last = 9223372036854775807"};
    for (const char* damage : damages) {
        TempDir dir;
        const std::string path = dir / "progress.sqlite";
        FakeClock clock;
        auto store = open_sqlite_store("dalvoren", path, clock.fn());
        store->begin_session();
        for (int i = 0; i < 4; ++i, clock.now += 20 * day)
            store->record(verb_answer("caber", "present", 1, 1));
        ASSERT_EQ(run_sql(path, "UPDATE review SET " + std::string(damage)), SQLITE_OK);
        StatsRequest q{"dalvoren", path, clock.now, "tense and person", {}};
        q.review = true;
        const std::string report = capture(print_stats, q);
        EXPECT_NE(report.find("1 damaged row in the schedule, not used"), std::string::npos)
            << damage << report;
        store->record(verb_answer("caber", "present", 1, 1));  // as at first sight: due in two days
        EXPECT_EQ(due_at(path, clock.now + 2 * day - 1), Due{}) << damage;
        EXPECT_EQ(due_at(path, clock.now + 2 * day), Due{"caber present 1"}) << damage;
    }
}

}  // namespace

namespace {

// The wrong tries' kinds of slip: kept with each try, counted by kind in the
// report and listed in the CSV; another person's form is no wrong answer
// "for" the form asked; a form missed only by its pronoun or accent counts
// as that among the changes missed.
TEST(Slips, KeptCountedAndListed) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    FakeClock clock;
    EXPECT_EQ(
        record_session("dalvoren", path, clock.fn(),
                       {typed_answer("comer", "preterite", 1, "com\u00ed", {"comi", "comiste", "com\u00ed"},
                                     {"accent", "another person", ""}),
                        typed_answer("acostarse", "present", 1, "me acuesto", {"acuesto", "me acuesto"},
                                     {"pronoun", ""}),
                        typed_answer("tener", "preterite", 2, "tuviste", {"teni\u00f3", ""}, {"stem", ""})},
                       40),
        "");
    std::vector<AnswerRow> rows;
    std::string error;
    ASSERT_TRUE(read_answers(path, "dalvoren", &rows, &error)) << error;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].answer.slips, (std::vector<std::string>{"accent", "another person", ""}));
    EXPECT_EQ(rows[2].answer.slips, (std::vector<std::string>{"stem", ""}));

    StatsRequest q{"dalvoren", path, start, "tense and person", {}};
    q.change_kinds = [](const std::string& item, const std::string&, int, const std::string&,
                        const std::string&) {
        if (item == "comer") return std::vector<std::string>{};  // regular
        return std::vector<std::string>{item == "tener" ? "irregular forms in the preterite"
                                                        : "stem changes in the present"};
    };
    const std::string report = capture(print_stats, q);
    EXPECT_NE(report.find("Slips, wrong tries by kind: accent 1, another person 1, pronoun 1, stem 1"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("  comi     for com\u00ed"), std::string::npos) << report;
    EXPECT_EQ(report.find("comiste"), std::string::npos) << report;
    EXPECT_NE(report.find("pronouns in the present"), std::string::npos) << report;
    EXPECT_EQ(report.find("stem changes in the present"), std::string::npos) << report;
    EXPECT_NE(report.find("irregular forms in the preterite"), std::string::npos) << report;

    const std::string csv = capture(print_csv, q);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "time,program,session,item,group,tense,person,mode,form,tries,points,right,gave_up,typed,slip,"
              "device");
    EXPECT_NE(csv.find(",comi|comiste|com\u00ed,accent|another person|,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",acuesto|me acuesto,pronoun|,"), std::string::npos) << csv;
}

// A history of the version before the slips (the fourth): read as it is by the reports
// (no slip known, the file untouched), then upgraded in place, every row kept.
TEST(Slips, TheVersionBeforeThemUpgradesInPlace) {
    TempDir dir;
    const std::string path = dir / "progress.sqlite";
    FakeClock clock;
    ASSERT_EQ(record_session("dalvoren", path, clock.fn(),
                             {typed_answer("saber", "present", 1, "s\u00e9", {"sabo", "s\u00e9"})}),
              "");
    ASSERT_EQ(run_sql(path,
                      "DROP TABLE slip; DROP TABLE slip_tally; DROP TABLE device; DROP TABLE answer_due;"
                      " DROP INDEX answer_by_origin; DROP INDEX session_by_origin;"
                      " ALTER TABLE answer DROP COLUMN device; ALTER TABLE answer DROP COLUMN seq;"
                      " ALTER TABLE session DROP COLUMN device; ALTER TABLE session DROP COLUMN seq;"
                      " PRAGMA user_version = 4;"),
              SQLITE_OK);
    const std::string before = file_bytes(path);
    StatsRequest q{"dalvoren", path, start, "tense and person", {}};
    EXPECT_NE(capture(print_csv, q).find(",sabo|s\u00e9,,"), std::string::npos);
    EXPECT_EQ(capture(print_stats, q).find("Slips"), std::string::npos);
    EXPECT_EQ(file_bytes(path), before);

    EXPECT_EQ(
        record_session("dalvoren", path, clock.fn(),
                       {typed_answer("saber", "present", 1, "s\u00e9", {"se", "s\u00e9"}, {"accent", ""})}),
        "");
    std::vector<AnswerRow> rows;
    std::string error;
    ASSERT_TRUE(read_answers(path, "", &rows, &error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].answer.typed, (std::vector<std::string>{"sabo", "s\u00e9"}));
    EXPECT_TRUE(rows[0].answer.slips.empty());
    EXPECT_EQ(rows[1].answer.slips, (std::vector<std::string>{"accent", ""}));
    EXPECT_NE(capture(print_stats, q).find("Slips, wrong tries by kind: accent 1"), std::string::npos);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(user_version(db), 7);
    sqlite3_close(db);
}

}  // namespace
