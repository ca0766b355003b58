// --merge FILE... as a student runs it: any of the four programs merges
// the whole history, says what it added, refuses a file in one line with
// nothing merged, and a merge killed halfway leaves the history as it was.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "progress.h"
#include "progress_answers.h"
#include "run_program.h"

// Runs the built programs on temporary data folders and checks what merging and syncing do to the
// stored history. Histories are first written in this process through the store; a program is then
// started with XDG_DATA_HOME pointing at the folder, and its exit status, output and files are
// compared with snapshots taken before the step under test. Most runs go through a shell command,
// but the killed merge is spawned directly with an environment copied from environ. The sync test
// adds a shared folder through DRILL_SYNC_DIR.
extern char** environ;

namespace {

std::int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// One user is one data folder, removed with its TempDir. home must stay declared before path,
// whose initializer uses it.
struct User {
    TempDir home;
    const std::string path = home / "spanish-drills/progress.sqlite";
    // The trailing blank lets the assignment stand directly before a program's path in a shell
    // command, so it holds for that command alone.
    std::string env() const { return "XDG_DATA_HOME='" + home.path.string() + "' "; }
    ProgramRun run(const char* program, const std::string& args) const {
        return run_command(env() + program_path(program) + " " + args + " </dev/null 2>&1");
    }
};

// A history of one device with answers a second apart, the last hours_ago.
void record(const std::string& path, const char* name, std::initializer_list<const char*> verbs,
            int hours_ago = 1) {
    // The name is in the environment only while the store opens, so programs started later do not
    // inherit it; that --stats still prints it shows that the history keeps it.
    setenv("DRILL_DEVICE_NAME", name, 1);
    // The clock starts one second per verb before the wanted hour, and each reading moves it on a
    // second: with two verbs and hours_ago 1 it starts 3,602,000 ms back and first reads 3,601,000
    // ms back. The store holds the clock by reference, so it is declared after it and destroyed
    // first.
    std::int64_t clock = now_ms() - hours_ago * 3'600'000LL - static_cast<std::int64_t>(verbs.size()) * 1000;
    auto store = open_sqlite_store("dalvoren", path, [&] { return clock += 1000; });
    unsetenv("DRILL_DEVICE_NAME");
    store->begin_session();
    for (const char* verb : verbs) {
        Answer a;
        a.item = verb;
        a.tense = "present";
        a.group = "present 1sg";
        a.person = 1;
        a.mode = "plain";
        a.form = std::string(verb) + "o";
        a.tries = 2;
        a.right = true;
        // A wrong "x" and then the right form, to agree with the two tries above.
        a.typed = {"x", a.form};
        store->record(a);
    }
    store->end_session(50);
    // ASSERT needs a function returning void, and a failure here returns from record only: the
    // calling test goes on.
    ASSERT_EQ(store->error(), "");
}

using progress_fixture::file_bytes;

TEST(MergeCli, AnyProgramMergesTheWholeHistory) {
    User user;
    TempDir other;
    const std::string phone = other / "phone.sqlite";
    record(user.path, "laptop", {"hablar", "comer"});
    record(phone, "phone", {"vivir", "hablar", "partir"});
    const std::string phone_before = file_bytes(phone);
    ProgramRun r = user.run("articles", "--merge '" + phone + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, phone + ": 3 answers and 1 session added, 0 answers already there\n");
    EXPECT_EQ(file_bytes(phone), phone_before);
    r = user.run("dalvoren", "--stats");
    // Both devices answered hablar, yet the total is 2 + 3 = 5: the same verb answered on two
    // devices stays two answers.
    EXPECT_NE(r.output.find("dalvoren: 5 answers in 2 sessions"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\nDevices: laptop 2 answers (this one), phone 3 answers\n"), std::string::npos)
        << r.output;
    // Merging again, even with the file named twice in one command, must succeed and add nothing.
    r = user.run("numbers", "--merge '" + phone + "' '" + phone + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(": 0 answers and 0 sessions added, 3 answers already there\n"),
              std::string::npos);
}

TEST(MergeCli, RefusalsAreOneLineAndMergeNothing) {
    User user;
    TempDir other;
    const std::string phone = other / "phone.sqlite", notes = other / "notes.txt";
    record(user.path, "laptop", {"hablar"});
    record(phone, "phone", {"vivir"});
    std::ofstream(notes) << "not a history\n";
    const std::string before = file_bytes(user.path);
    // In the first case the good file comes before the bad one, so the unchanged history shows
    // that one refusal holds back the files named before it too.
    struct Case {
        std::string args;
        std::string env;
        const char* output;
    } cases[] = {
        {"--merge '" + phone + "' '" + notes + "'", "", "serestar: "},
        {"--merge '" + phone + "'", "DRILL_PROGRESS=off ",
         "serestar: progress: DRILL_PROGRESS is off: nothing merged\n"},
        {"--merge /dev/null", "", "serestar: /dev/null: not a regular file; nothing merged\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun r =
            run_command(c.env + user.env() + program_path("serestar") + " " + c.args + " </dev/null 2>&1");
        EXPECT_EQ(r.status, 1);
        // rfind from position 0 tests for a prefix, since the rest of the message may vary.
        EXPECT_EQ(r.output.rfind(c.output, 0), 0u) << r.output;
        // The first newline is the last character, so the output is a single line. Empty output
        // would pass as well, npos being equal to size() - 1, but the prefix check above fails on
        // it.
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
        EXPECT_EQ(file_bytes(user.path), before);
    }
}

// A large file merged, the process killed while it writes: the history
// reads as it did before, and a merge after it completes.
TEST(MergeCli, AMergeKilledHalfwayLeavesTheHistoryAsItWas) {
    User user;
    TempDir other;
    const std::string big = other / "big.sqlite";
    record(user.path, "laptop", {"hablar", "comer"});
    record(big, "big", {"vivir"});
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(big.c_str(), &db), SQLITE_OK);
        // i runs from 2 to 200000, which adds 199,999 answers to the one recorded above: the
        // 200,000 expected at the end. They join session 1 and use i as seq, going on from the
        // recorded answer.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "BEGIN;"
                         "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)"
                         " INSERT INTO answer(session, time, program, item, grp, tense, person, mode, form,"
                         " tries, points, right, gave_up, device, seq) SELECT 1, 1800000000000 + i * 1000,"
                         " 'dalvoren', 'verbo' || (i % 3000), 'present 1sg', 'present', 1, 'plain',"
                         " 'forma ' || i, 1, 4, 1, 0, 1, i FROM n;"
                         "COMMIT;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    // The report is kept rather than the file's bytes, because a killed process can leave a WAL
    // beside the database; what must stay the same is what the history reads as.
    const ProgramRun before = user.run("dalvoren", "--stats --csv");
    ASSERT_EQ(before.status, 0);

    // No quotes here, unlike User::env: posix_spawn passes the string on without a shell. env
    // holds pointers into it, so it must live until the spawn.
    const std::string home = "XDG_DATA_HOME=" + user.home.path.string();
    std::vector<char*> env;
    env.push_back(const_cast<char*>(home.c_str()));
    // An inherited XDG_DATA_HOME is dropped, leaving the test's own as the only one.
    for (char** e = environ; *e; ++e)
        if (!std::string(*e).starts_with("XDG_DATA_HOME=")) env.push_back(*e);
    env.push_back(nullptr);
    const std::string program = program_path("dalvoren");
    const char* argv[] = {program.c_str(), "--merge", big.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Spawned without a shell so that pid is the merging program itself and SIGKILL reaches it.
    ASSERT_EQ(
        posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char* const*>(argv), env.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Killed once its transaction has written to the WAL.
    bool killed = false;
    int status = 0;
    // Polls every half millisecond, for at least 10 seconds if neither exit is taken. A WAL above
    // 256 KiB means the merge is writing.
    for (int i = 0; i < 20000; ++i) {
        struct stat st {};
        if (stat((user.path + "-wal").c_str(), &st) == 0 && st.st_size > 256 * 1024) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        // A merge that has already ended is reaped here, so killed stays false and pid is neither
        // signalled nor waited for again.
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (killed) waitpid(pid, &status, 0);
    ASSERT_TRUE(killed) << "the merge ended before it could be killed";
    // The signal can be sent just as the program exits by itself; the status tells the two apart,
    // so such a run does not count as a kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    // SQLite ignores WAL frames with no commit after them, so the next program to open the history
    // sees none of the merge.
    EXPECT_EQ(user.run("dalvoren", "--stats --csv").output, before.output);

    const ProgramRun r = user.run("dalvoren", "--merge '" + big + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    // The full count must be added: answers left over from the killed merge would be reported as
    // already there.
    EXPECT_NE(r.output.find(": 200000 answers and 1 session added"), std::string::npos) << r.output;
}

// Two users (two data folders) sharing one sync folder: each keeps its own
// file there, made from its history, reads the other's, writes only its own,
// and reads again only a file that changed.
TEST(SyncCli, TwoUsersShareOneFolder) {
    User laptop, phone, off;
    TempDir sync;
    record(laptop.path, "laptop", {"hablar", "comer"});
    record(phone.path, "phone", {"vivir"}, 72);  // due again by now
    const std::string env = "DRILL_SYNC_DIR='" + sync.path.string() + "' ";
    // more stands first on the command line, so a single run can add a variable such as
    // DRILL_PROGRESS=off.
    auto run = [&](const User& u, const std::string& args, const std::string& more = "") {
        return run_command(more + env + u.env() + program_path("dalvoren") + " " + args + " </dev/null 2>&1");
    };
    auto files = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(sync.path))
            names.push_back(e.path().filename());
        // Directory iteration has no fixed order; sorting makes the list repeatable.
        std::sort(names.begin(), names.end());
        return names;
    };
    ProgramRun r = run(laptop, "--stats");
    EXPECT_NE(r.output.find("dalvoren: 2 answers in 1 session"), std::string::npos) << r.output;
    ASSERT_EQ(files().size(), 1u);
    const std::string laptop_file = (sync.path / files()[0]).string();

    const std::string laptop_before = file_bytes(laptop_file);
    r = run(phone, "--stats");
    EXPECT_NE(r.output.find("dalvoren: 3 answers in 2 sessions"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Devices: phone 1 answer (this one), laptop 2 answers"), std::string::npos)
        << r.output;
    EXPECT_EQ(file_bytes(laptop_file), laptop_before);  // read, never written
    ASSERT_EQ(files().size(), 2u);
    const std::vector<std::string> both = files();
    // Sorted names do not tell whose file is whose, so the phone's is whichever of the two is not
    // the laptop's, already known from when it was alone.
    const std::string phone_file =
        (sync.path / both[(sync.path / both[0]).string() == laptop_file ? 1 : 0]).string();

    const std::string phone_before = file_bytes(phone_file);
    r = run(laptop, "--stats");
    // The laptop's 2 answers and the phone's 1, now read from the phone's file.
    EXPECT_NE(r.output.find("dalvoren: 3 answers in 2 sessions"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Review: 1 form due now"), std::string::npos) << r.output;  // the phone's vivir
    EXPECT_EQ(file_bytes(phone_file), phone_before);
    // Nothing changed since: nothing read again, nothing written.
    const std::string laptop_now = file_bytes(laptop_file);
    r = run(laptop, "--stats --csv");
    EXPECT_EQ(file_bytes(laptop_file), laptop_now);
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 4) << r.output;
    // One whole file each, nothing beside them; and with DRILL_PROGRESS=off no file is made.
    r = run(off, "--stats", "DRILL_PROGRESS=off ");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(files().size(), 2u);
}

}  // namespace
