/*
 * Connects reports, merges and recorded sessions to the history on disk. run_stats, run_merge and
 * run_recorded take its path from history_path, which syncs with the sync folder once per process
 * and keeps the path and the pending messages in static variables for later calls.
 */
#include "progress_options.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "command_line.h"
#include "merge.h"
#include "printable.h"
#include "stats.h"
#include "sync.h"
#include "terminal.h"

// No value means go on, with request.record filled in; a status means the setting was bad and has
// been reported.
std::optional<int> read_progress_setting(const char* program, Request& request) {
    std::string error;
    if (progress_setting(std::getenv("DRILL_PROGRESS"), &request.record, &error)) return std::nullopt;
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return EXIT_ERROR;
}

// Only the first call syncs, so only its `record` counts. With say_now false the notes wait for a
// later call; once printed they are cleared and not repeated.
std::string history_path(const char* program, bool record, bool say_now) {
    static bool synced = false;
    static std::string path;
    static std::vector<std::string> notes;
    if (!synced) {
        // Set before the work, so a failed sync is not tried again and later calls return the same
        // empty path.
        synced = true;
        const std::string local = progress_path();
        const std::string folder = progress_sync_folder();
        path = local;
        std::string error;
        if (!folder.empty() && !local.empty() &&
            !sync_history(local, folder, progress_system_now(), record, &path, &notes, &error)) {
            notes.push_back(error);
            path.clear();
        }
    }
    if (say_now) {
        for (const std::string& note : notes)
            std::fprintf(stderr, "%s: progress: %s\n", program, printable(note).c_str());
        notes.clear();
    }
    return path;
}

int run_stats(const char* program, bool csv, const StatsGrouping& grouping) {
    // DRILL_PROGRESS=off: the sync folder's files not read into this device's either.
    bool record = true;
    std::string ignored;
    progress_setting(std::getenv("DRILL_PROGRESS"), &record, &ignored);
    const std::string path = history_path(program, record, true);
    if (path.empty()) {
        // With no place for a history at all this is an error; an empty path beside a sync folder
        // ends like a normal report.
        if (progress_path().empty())
            std::fprintf(stderr, "%s: progress: no HOME or XDG_DATA_HOME to find it in\n", program);
        else if (!progress_sync_folder().empty())
            std::printf("%s: no answers recorded yet (DRILL_SYNC_DIR %s)\n", program,
                        printable(progress_sync_folder()).c_str());
        return progress_path().empty() ? EXIT_ERROR : finish_output(program);
    }
    StatsRequest request{
        program,          path,           progress_system_now(), grouping.heading,
        grouping.order,   grouping.label, grouping.group_sql,    static_cast<bool>(grouping.drawable),
        grouping.drawable};
    request.change_kinds = grouping.change_kinds;
    request.form_drawable = grouping.form_drawable;
    request.escape_csv =
        isatty(STDOUT_FILENO) == 1;  // no control sequence from the history reaches a terminal
    std::string error;
    bool ok = false;
    // Running out of memory becomes a message and EXIT_ERROR like other failures, since ok is
    // still false.
    try {
        ok = csv ? print_csv(request, stdout, &error) : print_stats(request, stdout, &error);
    } catch (const std::bad_alloc&) { error = "out of memory"; }
    if (!ok) {
        // Puts out what was already written of the report before the error message.
        std::fflush(stdout);
        // A write error names standard output, as --help's does; the rest the history.
        const bool write = error.starts_with("standard output: ");
        std::fprintf(stderr, "%s: %s%s\n", program, write ? "" : "progress: ", printable(error).c_str());
        return EXIT_ERROR;
    }
    return finish_output(program);
}

int run_merge(const char* program, bool record, const std::vector<std::string>& files) {
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "%s: %s\n", program, printable(why).c_str());
        return EXIT_ERROR;
    };
    if (!record) return refuse("progress: DRILL_PROGRESS is off: nothing merged");
    const std::string path = history_path(program, record, true);
    if (path.empty()) return refuse("progress: no HOME or XDG_DATA_HOME to keep it in; nothing merged");
    const std::int64_t now = progress_system_now();
    // Sized once and never grown, because `read` keeps pointers to its elements.
    std::vector<MergeSource> sources(files.size());
    std::vector<const MergeSource*> read;
    std::string error;
    // All files are read before the merge starts, so one that is refused leaves the history
    // without any of them.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!read_merge_source(files[i], false, now, &sources[i], &error)) return refuse(error);
        read.push_back(&sources[i]);
    }
    std::vector<MergeCounts> counts;
    try {
        if (!merge_into_history(path, read, now, &counts, &error)) return refuse("progress: " + error);
    } catch (const std::bad_alloc&) { return refuse("progress: out of memory; nothing merged"); }
    // counts is read by the files' index: it needs one entry for each source, in the order given.
    for (std::size_t i = 0; i < files.size(); ++i)
        std::printf("%s\n", printable(merge_summary(files[i], counts[i])).c_str());
    return finish_output(program);
}

// Notes of the sync are held back while the session has the terminal and printed after it. The
// store is owned here and outlives the session, which gets only a reference.
int run_recorded(const char* program, bool record, const RecordedSession& session) {
    std::unique_ptr<ProgressStore> store =
        record ? open_sqlite_store(program, history_path(program, record, false))
               : std::make_unique<NullStore>();
    const int status = run_on_terminal(program, [&](Console& con) { return session(con, *store); });
    history_path(program, record, true);  // what the sync folder's files said
    // Asked after the session has ended; a store's error is reported but does not change the
    // session's status.
    if (const std::string why = store->error(); !why.empty())
        std::fprintf(stderr, "%s: progress: %s\n", program, printable(why).c_str());
    return status;
}
