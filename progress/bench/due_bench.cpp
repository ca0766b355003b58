// The start of a drill on a year of pessimistic practice: histories of
// 50,000 and 200,000 answers recorded through the store over 365 days
// (a verb for every 60 answers, every tense and person, a third of the
// answers missed), then a third of the forms under review made due.  Each
// start is timed in its own process, as the drill makes it: the due forms
// read and checked, the store opened; a plain start and a --review start.
//
//   due_bench [FOLDER]
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "drill.h"
#include "progress.h"
#include "review.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t t0 = 1'800'000'000'000;  // 2027-01-15
constexpr std::int64_t day = 24LL * 3600 * 1000;
constexpr int runs = 7;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const char* const tenses[] = {
    "present",     "future",         "imperfect", "preterite", "present_subjunctive", "imperfect_subjunctive",
    "conditional", "present_perfect"};

std::string verb_name(int v) {
    std::string name = "v";
    for (int i = 0; i < 3; ++i, v /= 26) name += static_cast<char>('a' + v % 26);
    return name + "ar";
}

// answers over 365 days, ten sessions a day; then a third of the forms
// under review due at t0, the rest due later.
bool build(const std::string& path, int answers) {
    std::int64_t now = t0 - 365 * day;
    auto store = open_sqlite_store("dalvoren", path, [&] { return now; });
    const int verbs = answers / 60;
    const int per_session = answers / 3650 + 1;
    for (int i = 0; i < answers; ++i) {
        if (i % per_session == 0) {
            store->begin_session();
            now = t0 - 365 * day + static_cast<std::int64_t>(i / per_session) * day / 10;
        }
        const unsigned h = static_cast<unsigned>(i) * 2654435761u;
        Answer a;
        a.item = verb_name(static_cast<int>(h % static_cast<unsigned>(verbs)));
        a.tense = tenses[(h >> 12) % 8];
        a.person = 1 + static_cast<int>((h >> 16) % 6);
        a.group = a.tense + " " + std::to_string(a.person);
        a.mode = "vosotros";
        a.form = "forma";
        a.tries = (h >> 20) % 3 == 0 ? 2 : 1;
        a.right = true;
        a.points = 5 - a.tries;
        a.typed.assign(static_cast<std::size_t>(a.tries), "forma");
        if (a.tries > 1) a.typed[0] = "mal";
        store->record(a);
        now += 5000;
    }
    if (!store->error().empty()) {
        std::fprintf(stderr, "due_bench: %s\n", store->error().c_str());
        return false;
    }
    store.reset();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string sql =
        "UPDATE review SET due = CASE WHEN (unicode(substr(item, 2)) + unicode(substr(item, 3))"
        " + length(tense) + person) % 3 = 0 THEN " +
        std::to_string(t0 - day) + " ELSE " + std::to_string(t0 + 30 * day) + " END";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A start as the drill makes it, in a child process: its wall time.
double start_ms(const std::string& path, bool review, std::size_t* due) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return -1;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        DrillOptions options;
        options.vosotros_quizzed = true;
        std::vector<DueForm> forms;
        std::string error;
        if (!due_forms(path, "dalvoren", session_mode(options), t0, &forms, &error)) _exit(1);
        add_due_forms(options, forms, review);
        auto store = open_sqlite_store("dalvoren", path, [] { return t0; });
        const std::size_t n =
            review ? options.review_forms.size() : static_cast<std::size_t>(options.forms_due);
        if (write(pipe_fds[1], &n, sizeof n) != sizeof n) _exit(1);
        _exit(store->error().empty() ? 0 : 1);
    }
    close(pipe_fds[1]);
    if (read(pipe_fds[0], due, sizeof *due) != sizeof *due) *due = 0;
    close(pipe_fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const double ms = ms_since(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder =
        argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "drills_due_bench").string();
    std::printf("%-9s %-7s %-11s %-10s %s\n", "answers", "forms", "forms due", "start", "median of 7 (min)");
    for (const int answers : {50'000, 200'000}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/progress.sqlite";
        if (!build(path, answers)) return 1;
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM review", -1, &s, nullptr);
        const long long forms = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
        sqlite3_finalize(s);
        sqlite3_close(db);
        for (const bool review : {false, true}) {
            std::vector<double> times;
            std::size_t due = 0;
            for (int r = 0; r < runs; ++r) times.push_back(start_ms(path, review, &due));
            std::sort(times.begin(), times.end());
            std::printf("%-9d %-7lld %-11zu %-10s %.1f ms (%.1f)\n", answers, forms, due,
                        review ? "--review" : "plain", times[runs / 2], times[0]);
        }
    }
    std::filesystem::remove_all(folder);
    return 0;
}
