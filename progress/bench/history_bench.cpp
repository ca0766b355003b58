// The history at scale: builds a file of 1,000,000 answers in 10,000
// sessions as an earlier version wrote it, upgrades it as a program's
// first open does, then times what a student starts on it, each in its
// own process with its peak memory: the review's start-up (the due forms
// read and checked, the store opened), --stats and --stats --csv.
//
//   history_bench [FOLDER] [BIN]   BIN: the folder of the built programs
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "drill.h"
#include "first_version_history.h"
#include "progress.h"
#include "review.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int answers = 1'000'000;
constexpr int sessions = 10'000;
constexpr std::int64_t t0 = 1'800'000'000'000;  // 2027-01-15
constexpr std::int64_t day = 24LL * 3600 * 1000;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    std::fprintf(stderr, "history_bench: %s\n", message ? message : "?");
    sqlite3_free(message);
    return false;
}

// Ten sessions a day for 1,000 days, 100 answers each: 3,000 verbs, every
// tense and person, a third not right at the first try.
bool build_first_version(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    const std::string sql =
        std::string("PRAGMA journal_mode=WAL; BEGIN;") + first_version_tables +
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(sessions - 1) + ") INSERT INTO session SELECT i + 1, 'dalvoren', " +
        std::to_string(t0 - 1000 * day) +
        " + (i / 10) * 86400000 + (i % 10) * 3600000, NULL, 80, 100 FROM n;"
        "UPDATE session SET ended = started + 600000;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(answers - 1) +
        "), a AS (SELECT i, i / 100 AS s, (i * 7919) % 3000 AS verb, i % 8 AS tense, 1 + (i * 31) % 6 AS "
        "person,"
        " CASE WHEN (i * 13) % 3 = 0 THEN 1 + (i / 3) % 3 ELSE 1 END AS tries FROM n)"
        " INSERT INTO answer SELECT i + 1, s + 1, " +
        std::to_string(t0 - 1000 * day) +
        " + (s / 10) * 86400000 + (s % 10) * 3600000 + (i % 100) * 5000, 'dalvoren', 'v' || char(97 + verb % "
        "26) || char(97 + (verb / 26) % 26) || char(97 + (verb / 676) % 26) || 'ar',"
        " (CASE tense WHEN 0 THEN 'present' WHEN 1 THEN 'future' WHEN 2 THEN 'imperfect' WHEN 3 THEN "
        "'preterite'"
        " WHEN 4 THEN 'present_subjunctive' WHEN 5 THEN 'imperfect_subjunctive' WHEN 6 THEN 'conditional'"
        " ELSE 'present_perfect' END) || ' ' || person || CASE WHEN person <= 3 THEN 'sg' ELSE 'pl' END,"
        " CASE tense WHEN 0 THEN 'present' WHEN 1 THEN 'future' WHEN 2 THEN 'imperfect' WHEN 3 THEN "
        "'preterite'"
        " WHEN 4 THEN 'present_subjunctive' WHEN 5 THEN 'imperfect_subjunctive' WHEN 6 THEN 'conditional'"
        " ELSE 'present_perfect' END, person, 'vosotros', 'forma' || (i % 97), tries, 5 - tries, 1, 0 FROM a;"
        "PRAGMA user_version = 1; COMMIT;";
    const bool ok = exec(db, sql.c_str());
    sqlite3_close(db);
    return ok;
}

// Runs what in a child process: its wall time and peak memory.
void measure(const char* name, const std::function<int()>& what) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) _exit(what());
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double ms = ms_since(start);
    std::printf("%-28s %8.1f ms  %6.1f MB peak%s\n", name, ms, static_cast<double>(usage.ru_maxrss) / 1024,
                WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "  (failed)");
}

int run(const std::string& bin, const std::string& home, const char* args) {
    const std::string command =
        "XDG_DATA_HOME='" + home + "' exec '" + bin + "/dalvoren' " + args + " >/dev/null";
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    return 127;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder =
        argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "drills_history_bench").string();
    const std::string bin = argc > 2 ? argv[2] : "build/bin";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/spanish-drills");
    const std::string path = folder + "/spanish-drills/progress.sqlite";

    auto start = Clock::now();
    if (!build_first_version(path)) return 1;
    std::printf("built %d answers in %d sessions: %.0f ms, %.0f MB\n", answers, sessions, ms_since(start),
                static_cast<double>(std::filesystem::file_size(path)) / 1e6);

    // The upgrade a first open makes; then each try's typed text for the
    // answers not right at the first try, as the drill records them now.
    measure("upgrade (first open)", [&] {
        auto store = open_sqlite_store("dalvoren", path, [] { return t0; });
        if (!store->error().empty()) std::fprintf(stderr, "%s\n", store->error().c_str());
        return store->error().empty() ? 0 : 1;
    });
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        exec(
            db,
            "INSERT INTO typed SELECT id, 1, 'mal' || (id % 7), 0 FROM answer WHERE tries > 1;"
            "INSERT INTO typed SELECT id, tries, form, 1 FROM answer WHERE tries > 1;"
            "INSERT INTO wrong_tally SELECT a.program, a.item, a.grp, a.form, t.text, count(*)"
            " FROM typed AS t JOIN answer AS a ON a.id = t.answer WHERE NOT t.right GROUP BY 1, 2, 3, 4, 5;");
        sqlite3_close(db);
    }
    std::printf("with typed text: %.0f MB\n", static_cast<double>(std::filesystem::file_size(path)) / 1e6);

    measure("--review start-up", [&] {
        DrillOptions options;
        options.vosotros_quizzed = true;
        std::vector<DueForm> due;
        std::string error;
        if (!due_forms(path, "dalvoren", session_mode(options), t0, &due, &error)) return 1;
        add_due_forms(options, due, true);
        auto store = open_sqlite_store("dalvoren", path, [] { return t0; });
        std::fprintf(stderr, "  %zu forms due\n", options.review_forms.size());
        return store->error().empty() ? 0 : 1;
    });
    measure("dalvoren --stats", [&] { return run(bin, folder, "--stats"); });
    measure("dalvoren --stats --csv", [&] { return run(bin, folder, "--stats --csv"); });
    if (!std::getenv("HISTORY_BENCH_KEEP")) std::filesystem::remove_all(folder);
    return 0;
}
