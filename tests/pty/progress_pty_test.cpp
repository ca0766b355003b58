// The progress history of a real program in a pseudo-terminal: killed with
// SIGKILL mid-quiz it leaves a valid database holding every answer scored
// before the kill; ended by Ctrl-C its session is closed; an old history is
// upgraded and its due forms shown; one that cannot be used is left alone.
//
// The test reads the database through libsqlite3 loaded at run time (the
// library the programs link), so it needs nothing linked but the pty helpers.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "first_version_history.h"
#include "pty_env.h"
#include "pty_session.h"
#include "temp_dir.h"

namespace {

// The few SQLite calls the test makes.
// clang-format off
struct Sqlite {
    void* lib = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    decltype(&sqlite3_open_v2) open = symbol<decltype(&sqlite3_open_v2)>("sqlite3_open_v2");
    decltype(&sqlite3_close_v2) close = symbol<decltype(&sqlite3_close_v2)>("sqlite3_close_v2");
    decltype(&sqlite3_exec) exec = symbol<decltype(&sqlite3_exec)>("sqlite3_exec");
    decltype(&sqlite3_free) free = symbol<decltype(&sqlite3_free)>("sqlite3_free");

    template <typename F>
    F symbol(const char* name) {
        return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
    }
    bool loaded() const { return open && close && exec && free; }
    ~Sqlite() {
        if (lib) dlclose(lib);
    }
};
// clang-format on

// Every row of sql on the database at path (opened without create), each
// row its columns joined by '|'; "error: ..." when it fails.
std::vector<std::string> query(Sqlite& db, const std::string& path, const std::string& sql) {
    sqlite3* handle = nullptr;
    std::vector<std::string> rows;
    if (db.open(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        db.close(handle);
        return {"error: cannot open"};
    }
    char* message = nullptr;
    auto take = [](void* out, int n, char** values, char**) {
        std::string row;
        for (int i = 0; i < n; ++i) row += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    if (db.exec(handle, sql.c_str(), take, &rows, &message) != SQLITE_OK) {
        rows = {std::string("error: ") + (message ? message : "?")};
        db.free(message);
    }
    db.close(handle);
    return rows;
}

// Waits until the serestar line on row y has its mark (the third field).
bool marked(PtySession& s, int y) {
    for (int waited = 0; waited < 5000; waited += 20) {
        const std::string line = s.text_at(15, y, 46);
        const std::size_t second = line.find(" \u2500\u2500 ", line.find(" \u2500\u2500 ") + 1);
        if (second != std::string::npos && line.find_first_not_of(' ', second + 8) != std::string::npos)
            return true;
        s.pump(20);
    }
    return false;
}

TEST(ProgressPty, KilledMidQuizLeavesEveryScoredAnswer) {
    Sqlite sqlite;
    ASSERT_TRUE(sqlite.loaded()) << dlerror();
    TempDir data;
    const std::string path = data / "spanish-drills/progress.sqlite";
    const std::map<std::string, std::string> env = {{"XDG_DATA_HOME", data.path.string()},
                                                    {"DRILL_PROGRESS", "on"}};
    std::vector<std::string> words;
    {
        PtySession s{{program_path("serestar")}, 80, 25, env};
        ASSERT_TRUE(s.wait_for("Jorpinel"));
        // Five answers, alternately space (ser) and x (estar); each is
        // recorded before its mark is shown.
        for (int i = 0; i < 5; ++i) {
            const int y = 5 + i;
            s.send(i % 2 ? "x" : " ");
            ASSERT_TRUE(marked(s, y)) << s.screen();
            const std::string line = s.text_at(15, y, 46);
            words.push_back(line.substr(0, line.find(' ')));
        }
        // The sixth word asked, then the kill.
        for (int waited = 0; waited < 2000 && s.text_at(15, 10, 1) == " "; waited += 20) s.pump(20);
        ASSERT_NE(s.text_at(15, 10, 1), " ") << s.screen();
        s.kill_child(SIGKILL);
        EXPECT_EQ(s.wait_exit(), 128 + SIGKILL);
        EXPECT_EQ(s.end_signal, SIGKILL);
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));  // as the killed program left it

    // The report reads it, and as the last connection cleans up the WAL.
    ProgramRun r = run_command("XDG_DATA_HOME='" + data.path.string() + "' " + program_path("serestar") +
                               " --stats </dev/null 2>&1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.rfind("serestar: 5 answers in 1 session, ", 0), 0u) << r.output;
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(path + "-shm"));

    EXPECT_EQ(query(sqlite, path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    const std::vector<std::string> answers =
        query(sqlite, path, "SELECT item, form, right, tries, gave_up FROM answer ORDER BY id");
    ASSERT_EQ(answers.size(), 5u) << (answers.empty() ? "" : answers[0]);
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers[i].substr(0, answers[i].find('|')), words[i]) << answers[i];
    // The session began and, killed, never ended.
    EXPECT_EQ(query(sqlite, path, "SELECT program, ended IS NULL FROM session"),
              std::vector<std::string>{"serestar|1"});
}

// Ctrl-C mid-answer in numbers: the answers before it and an ended session.
TEST(ProgressPty, CtrlCEndsTheSession) {
    Sqlite sqlite;
    ASSERT_TRUE(sqlite.loaded()) << dlerror();
    TempDir data;
    const std::string path = data / "spanish-drills/progress.sqlite";
    PtySession s{{program_path("numbers")}, 80, 25, {{"XDG_DATA_HOME", data.path.string()}}};
    ASSERT_TRUE(s.wait_for("BEGINNING NUMBER [0] :"));
    s.send("22\r23\r");
    ASSERT_TRUE(s.wait_for("ENDING NUMBER [32767] : 23"));
    ASSERT_TRUE(s.wait_for(":"));
    s.settle();
    s.send("\r");  // given up
    ASSERT_TRUE(s.wait_for("veinti"));
    s.settle();
    s.send("vein\x03");
    EXPECT_EQ(s.wait_exit(), 130);
    EXPECT_EQ(query(sqlite, path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    const std::vector<std::string> answers =
        query(sqlite, path, "SELECT grp, tries, right, gave_up, points IS NULL FROM answer");
    EXPECT_EQ(answers, std::vector<std::string>{"22-23|1|0|1|1"});
    EXPECT_EQ(query(sqlite, path, "SELECT program, ended IS NOT NULL, score IS NULL, answers FROM session"),
              std::vector<std::string>{"numbers|1|1|1"});
}

// Runs sql on a new database at path, its folders made first.
bool create_database(Sqlite& db, const std::string& path, const std::string& sql) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    sqlite3* handle = nullptr;
    bool ok =
        db.open(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        db.exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    db.close(handle);
    return ok;
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A history as the first version wrote it: caber's yo and saber's tú
// missed two days ago, by the clock of the test.
const std::string missed_two_days_ago =
    std::string(first_version_tables) +
    "INSERT INTO session VALUES(1, 'dalvoren', CAST(strftime('%s', 'now') AS INTEGER) * 1000 - 172800000,"
    " NULL, NULL, 2);"
    "INSERT INTO answer VALUES(1, 1, CAST(strftime('%s', 'now') AS INTEGER) * 1000 - 172800000, 'dalvoren',"
    " 'caber', 'present 1sg', 'present', 1, 'plain', 'quepo', 2, 3, 1, 0);"
    "INSERT INTO answer VALUES(2, 1, CAST(strftime('%s', 'now') AS INTEGER) * 1000 - 172800000, 'dalvoren',"
    " 'saber', 'present 2sg', 'present', 2, 'plain', 'sabes', 1, 0, 0, 1);"
    "PRAGMA user_version = 1;";

// An old history upgraded by its first session; the forms due shown on a
// plain start, then counted down by --review.
TEST(ProgressPty, DueFormsOnAPlainStartAndTheReviewCounter) {
    Sqlite sqlite;
    ASSERT_TRUE(sqlite.loaded()) << dlerror();
    TempDir data;
    const std::string path = data / "spanish-drills/progress.sqlite";
    ASSERT_TRUE(create_database(sqlite, path, missed_two_days_ago));
    const std::map<std::string, std::string> env = {{"XDG_DATA_HOME", data.path.string()}};
    {
        PtySession s{{program_path("dalvoren")}, 80, 25, env};
        ASSERT_TRUE(s.wait_for("DO YOU WANT INSTRUCTIONS?"));
        s.settle();
        s.send("n");
        ASSERT_TRUE(s.wait_for("2 due: R or F2")) << s.screen();
        EXPECT_EQ(s.text_at(57, 5, 17), "dalvoren --review");
        s.settle();
        s.send("\x1b");
        EXPECT_EQ(s.wait_exit(), 0);
    }
    EXPECT_EQ(query(sqlite, path, "PRAGMA user_version"), std::vector<std::string>{"7"});
    EXPECT_EQ(query(sqlite, path, "SELECT count(*) FROM answer"), std::vector<std::string>{"2"});
    PtySession s{{program_path("dalvoren"), "--review"}, 80, 25, env};
    ASSERT_TRUE(s.wait_for("DO YOU WANT INSTRUCTIONS?"));
    s.settle();
    s.send("n");
    ASSERT_TRUE(s.wait_for("REVIEW")) << s.screen();
    s.settle();
    s.send("\r");  // caber, the present asked at once
    ASSERT_TRUE(s.wait_for("PRESENT INDICATIVE")) << s.screen();
    EXPECT_EQ(s.text_at(17, 3, 5), "caber");
    EXPECT_EQ(s.text_at(57, 5, 12), "2 forms left");
    s.settle();
    s.send("quepo\r");
    ASSERT_TRUE(s.wait_for("1 form left")) << s.screen();
    s.settle();
    s.send("\x1b");
    EXPECT_EQ(s.wait_exit(), 0);
}

// Two devices (two data folders) sharing one sync folder: a form given up
// on device A, its clock a day behind (libfaketime), is drawn by device B's
// dalvoren --review today, and B writes only its own file there.
TEST(ProgressPty, ReviewAsksAFormDueFromAnotherDevicesFile) {
    const std::string faketime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
    ASSERT_TRUE(std::filesystem::exists(faketime)) << "libfaketime (the faketime package) is missing";
    TempDir a, b, sync;
    const std::map<std::string, std::string> common = {{"DRILL_SYNC_DIR", sync.path.string()},
                                                       {"DRILL_DEVICE_NAME", "device"}};
    std::map<std::string, std::string> env_a = common, env_b = common;
    env_a["XDG_DATA_HOME"] = a.path.string();
    env_b["XDG_DATA_HOME"] = b.path.string();
    env_a["LD_PRELOAD"] = faketime;
    env_a["FAKETIME"] = "-1d";
    env_a["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
    env_a["ASAN_OPTIONS"] = "detect_leaks=0:verify_asan_link_order=0";  // libfaketime loaded first
    {
        PtySession s{{program_path("dalvoren")}, 80, 25, env_a};
        ASSERT_TRUE(to_infinitive_box(s)) << s.screen();
        s.send("tener\r");
        ASSERT_TRUE(s.wait_for("SELECT FROM BELOW")) << s.screen();
        s.send("4");
        ASSERT_TRUE(s.wait_for("ENTER CORRECT FORMS")) << s.screen();
        s.send("tuve\r");
        s.send("\r");  // tuviste given up
        ASSERT_TRUE(s.wait_for("tuviste")) << s.screen();
        s.settle();
        s.send(kEsc);
        EXPECT_EQ(s.wait_exit(), 0);
    }
    auto files = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(sync.path)) names.push_back(e.path());
        return names;
    };
    ASSERT_EQ(files().size(), 1u);
    const std::string file_a = files()[0];
    std::ifstream in_a(file_a, std::ios::binary);
    const std::string bytes_a{std::istreambuf_iterator<char>(in_a), {}};

    PtySession s{{program_path("dalvoren"), "--review"}, 80, 25, env_b};
    ASSERT_TRUE(s.wait_for("DO YOU WANT INSTRUCTIONS?"));
    s.settle();
    s.send("n");
    ASSERT_TRUE(s.wait_for("REVIEW")) << s.screen();
    s.settle();
    s.send("\r");  // the verb due: tener, its preterite asked at once
    ASSERT_TRUE(s.wait_for("PRETERITE")) << s.screen();
    EXPECT_EQ(s.text_at(17, 3, 5), "tener");
    EXPECT_EQ(s.text_at(57, 5, 11), "1 form left");
    s.settle();
    s.send("tuviste\r");
    ASSERT_TRUE(s.wait_for("none due now")) << s.screen();
    s.settle();
    s.send(kEsc);
    EXPECT_EQ(s.wait_exit(), 0);

    // B's own file beside A's, which is as A left it.
    ASSERT_EQ(files().size(), 2u);
    std::ifstream again(file_a, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), bytes_a);
}

// A history that cannot be used (not SQLite, another program's database):
// the session runs and ends as always, its status its own, and says why in
// one line after the terminal is given back; the file is left as it was.
TEST(ProgressPty, AHistoryThatCannotBeUsedLeavesTheStatusAlone) {
    Sqlite sqlite;
    ASSERT_TRUE(sqlite.loaded()) << dlerror();
    struct Case {
        const char* name;
        std::string sql;  // a database made of it; else garbage
        const char* message;
    } cases[] = {
        {"not SQLite", "", "file is not a database"},
        {"another program's database", "CREATE TABLE notes(x); INSERT INTO notes VALUES('mine');",
         "not a progress history"},
    };
    for (const Case& c : cases) {
        TempDir data;
        const std::string path = data / "spanish-drills/progress.sqlite";
        if (c.sql.empty()) {
            std::filesystem::create_directories(data.path / "spanish-drills");
            std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
        } else {
            ASSERT_TRUE(create_database(sqlite, path, c.sql)) << c.name;
        }
        const std::string before = file_bytes(path);
        PtySession s{{program_path("serestar")}, 80, 25, {{"XDG_DATA_HOME", data.path.string()}}};
        ASSERT_TRUE(s.wait_for("Jorpinel")) << c.name;
        s.settle();
        s.send(" ");
        s.settle();
        s.send("\x1b");
        EXPECT_EQ(s.wait_exit(), 0) << c.name;
        const std::size_t at = s.output.find("serestar: progress: ");
        ASSERT_NE(at, std::string::npos) << c.name << "\n" << s.output;
        const std::string line = s.output.substr(at, s.output.find('\n', at) - at);
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
        EXPECT_EQ(file_bytes(path), before) << c.name;
    }
}

}  // namespace
