// The start of a drill on a year of pessimistic practice: histories of
// 50,000 and 200,000 answers recorded through the store over 365 days
// (a verb for every 60 answers, every tense and person, a third of the
// answers missed), then a third of the forms under review made due.  Each
// start is timed in its own process, as the drill makes it: the due forms
// read and checked, the store opened; a plain start and a --review start.
// Then the same starts in a sync folder (DRILL_SYNC_DIR): this device's
// file made from that history, and another device's file of DUE_BENCH_OTHER
// answers (2,000) beside it, read once; a start with the folder unchanged,
// and one after the other device recorded 5 answers on forms this device
// has.  With BIN (the
// folder of the built programs), dalvoren --stats and --stats --csv on each
// history too (before the sync folder), each with its peak memory.  The
// year ends now, as --stats (on the system clock) sees it; DUE_BENCH_KEEP=1
// keeps the histories (FOLDER/50000, FOLDER/200000).
//
//   [DUE_BENCH_OTHER=N] due_bench [FOLDER] [BIN]
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "drill.h"
#include "progress.h"
#include "review.h"
#include "sync.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::int64_t t0 = progress_system_now();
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

// Marks a third of the forms under review due at t0, the rest 30 days later.
bool make_third_due(const std::string& path) {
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
    return make_third_due(path);
}

// Another device's answers on this device's forms, recorded into its file:
// n answers from answer number first on, a second apart from at on.
bool record_other(const std::string& path, int first, int n, int verbs, std::int64_t at) {
    std::int64_t now = at;
    auto store = open_sqlite_store("dalvoren", path, [&] { return now; });
    store->begin_session();
    for (int i = first; i < first + n; ++i, now += 1000) {
        const unsigned h = static_cast<unsigned>(i) * 40503u + 17;
        Answer a;
        a.item = verb_name(static_cast<int>(h % static_cast<unsigned>(verbs)));
        a.tense = tenses[(h >> 8) % 8];
        a.person = 1 + static_cast<int>((h >> 4) % 6);
        a.group = a.tense + " " + std::to_string(a.person);
        a.mode = "vosotros";
        a.form = "forma";
        a.tries = i % 4 == 0 ? 2 : 1;
        a.right = true;
        a.points = 5 - a.tries;
        a.typed.assign(static_cast<std::size_t>(a.tries), "forma");
        if (a.tries > 1) a.typed[0] = "mal";
        store->record(a);
    }
    store->end_session(0);
    if (!store->error().empty()) std::fprintf(stderr, "due_bench: %s\n", store->error().c_str());
    return store->error().empty();
}

// The device id of a history file.
std::string device_id(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT uuid FROM device WHERE own = 1", -1, &s, nullptr);
    std::string id;
    if (sqlite3_step(s) == SQLITE_ROW) id = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return id;
}

// A start as the drill makes it, in a child process: its wall time.  With
// a sync folder, the folder read first (sync_history), then the rest on the
// device's file there.
double start_ms(const std::string& path, bool review, std::size_t* due, const std::string& sync = {}) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return -1;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::string at = path;
        if (!sync.empty()) {
            std::vector<std::string> notes;
            std::string error;
            if (!sync_history(path, sync, t0, true, &at, &notes, &error) || !notes.empty()) _exit(1);
        }
        DrillOptions options;
        options.vosotros_quizzed = true;
        std::vector<DueForm> forms;
        std::string error;
        if (!due_forms(at, "dalvoren", session_mode(options), t0, &forms, &error)) _exit(1);
        add_due_forms(options, forms, review);
        auto store = open_sqlite_store("dalvoren", at, [] { return t0; });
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

// A dalvoren command line on the history in folder (as XDG_DATA_HOME), in
// a child process: its wall time and peak memory (the largest so far).
double command_ms(const std::string& bin, const std::string& folder, const char* args, double* peak_mb) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const std::string command =
            "XDG_DATA_HOME='" + folder + "' exec '" + bin + "/dalvoren' " + args + " >/dev/null";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double ms = ms_since(start);
    *peak_mb = std::max(*peak_mb, static_cast<double>(usage.ru_maxrss) / 1024);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder =
        argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "drills_due_bench").string();
    const std::string bin = argc > 2 ? argv[2] : "";
    const char* other_env = std::getenv("DUE_BENCH_OTHER");
    const int other_answers = other_env ? std::max(1, std::atoi(other_env)) : 2000;
    std::printf("%-9s %-7s %-11s %-42s %s\n", "answers", "forms", "forms due", "start", "median of 7 (min)");
    for (const int answers : {50'000, 200'000}) {
        unsetenv("DRILL_SYNC_DIR");
        // Each history in a folder of its own, as XDG_DATA_HOME holds it.
        const std::string home = folder + "/" + std::to_string(answers);
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home + "/spanish-drills");
        const std::string path = home + "/spanish-drills/progress.sqlite";
        if (!build(path, answers)) return 1;
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM review", -1, &s, nullptr);
        const long long forms = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
        sqlite3_finalize(s);
        sqlite3_close(db);
        auto report = [&](const char* what, bool review, const std::vector<double>& times, std::size_t due) {
            std::printf("%-9d %-7lld %-11zu %-42s %.1f ms (%.1f)\n", answers, forms, due,
                        (std::string(what) + (review ? " --review" : " plain")).c_str(), median(times),
                        *std::min_element(times.begin(), times.end()));
        };
        for (const bool review : {false, true}) {
            std::vector<double> times;
            std::size_t due = 0;
            for (int r = 0; r < runs; ++r) times.push_back(start_ms(path, review, &due));
            report("", review, times, due);
        }
        for (const char* args : {"--stats", "--stats --csv"}) {
            if (bin.empty()) break;
            std::vector<double> times;
            double peak = 0;
            for (int r = 0; r < runs; ++r) times.push_back(command_ms(bin, home, args, &peak));
            std::printf("%-9d %-7lld %-11s %-42s %.1f ms (%.1f), %.1f MB peak\n", answers, forms, "", args,
                        median(times), *std::min_element(times.begin(), times.end()), peak);
        }
        // The sync folder: this device's file made from the history, the
        // other device's read once; then a third of the forms due again.
        const std::string sync = home + "/sync";
        std::filesystem::create_directories(sync);
        setenv("DRILL_SYNC_DIR", sync.c_str(), 1);
        const std::string made = home + "/other.sqlite";
        if (!record_other(made, 0, other_answers, answers / 60, t0 - day - other_answers * 1000LL)) return 1;
        const std::string other = sync + "/" + device_id(made) + ".sqlite";
        std::filesystem::rename(made, other);
        std::string own;
        std::vector<std::string> notes;
        std::string error;
        if (!sync_history(path, sync, t0, true, &own, &notes, &error) || !notes.empty()) {
            std::fprintf(stderr, "due_bench: sync: %s\n", error.c_str());
            return 1;
        }
        if (!make_third_due(own)) return 1;
        int recorded = other_answers;
        for (const bool changed : {false, true}) {
            for (const bool review : {false, true}) {
                std::vector<double> times;
                std::size_t due = 0;
                for (int r = 0; r < runs; ++r) {
                    if (changed) {
                        // Recorded since this device's last answer.
                        if (!record_other(other, recorded, 5, answers / 60,
                                          t0 - 3'600'000 + (recorded - other_answers) * 1000))
                            return 1;
                        recorded += 5;
                    }
                    times.push_back(start_ms(path, review, &due, sync));
                }
                report(changed ? "sync, other file 5 answers more," : "sync, folder unchanged,", review,
                       times, due);
            }
        }
    }
    if (!std::getenv("DUE_BENCH_KEEP")) std::filesystem::remove_all(folder);
    return 0;
}
