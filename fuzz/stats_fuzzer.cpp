// A progress file as --stats and --stats --csv read it: any bytes at the
// history's path give a report or an error message, never a crash.  (The
// message may hold SQLite's text of a broken schema, newlines and all: the
// command line shows it printable.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scratch_file.h"
#include "stats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch("/tmp/drill-stats-fuzz-XXXXXX");
    scratch.clear();
    std::FILE* f = std::fopen(scratch.path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    StatsRequest request;
    request.program = "dalvoren";
    request.path = scratch.path;
    request.now_ms = 1798000000000;  // late in 2026
    request.group_heading = "tense and person";
    std::string error;
    if (!print_stats(request, scratch.sink, &error) && error.empty()) std::abort();
    error.clear();
    if (!print_csv(request, scratch.sink, &error) && error.empty()) std::abort();
    return 0;
}
