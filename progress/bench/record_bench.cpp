// What recording costs a session: the time of each scored answer's write
// (its own transaction) into a database on this machine's disk, as the
// 50th and 99th percentiles and the longest, over a quiz-sized run and a
// history of many answers.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "progress.h"

int main(int argc, char** argv) {
    const std::string folder =
        argc > 1 ? argv[1] : std::filesystem::temp_directory_path() / "drills_record_bench";
    std::filesystem::remove_all(folder);
    const std::string path = folder + "/progress.sqlite";
    auto store = open_sqlite_store("dalvoren", path);
    store->begin_session();
    const char* tenses[] = {"present", "future", "imperfect", "preterite"};
    std::vector<double> ms;
    for (int i = 0; i < 5000; ++i) {
        Answer a;
        a.item = "verbo" + std::to_string(i % 400);
        a.tense = tenses[i % 4];
        a.person = 1 + i % 6;
        a.group = a.tense + " " + std::to_string(a.person);
        a.mode = "plain";
        a.form = "forma";
        a.tries = 1 + i % 3;
        a.points = 5 - a.tries;
        a.right = true;
        const auto t0 = std::chrono::steady_clock::now();
        store->record(a);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    store->end_session(80);
    if (!store->error().empty()) {
        std::fprintf(stderr, "record_bench: %s\n", store->error().c_str());
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("record: %zu answers, p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", ms.size(), ms[ms.size() / 2],
                ms[ms.size() * 99 / 100], ms.back());
    std::filesystem::remove_all(folder);
    return 0;
}
