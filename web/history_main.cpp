// The history module: the progress store, the forms due for review, the
// report of --stats and --merge over the history's SQLite file, for the
// page.  The page's history.js keeps the file in the browser's lasting
// storage and calls these one at a time, under its lock, with the file as
// stored.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "history_wire.h"
#include "merge.h"
#include "progress.h"
#include "review.h"
#include "stats.h"

// history_module_imports.js: the drills module's answers while a report is
// made (the group's name, malloc'd; whether the drill would draw a verb;
// a missed form's kinds of change, malloc'd, each ended by '\n').
extern "C" char* history_group_label(const char* group);
extern "C" int history_drawable(const char* verb);
extern "C" char* history_change_kinds(const char* item, const char* tense, int person, const char* mode,
                                      const char* form);

namespace {

constexpr const char* history_path = "/history/progress.sqlite";

std::unique_ptr<ProgressStore> store;  // the running session's
std::string store_program;
ino_t store_file = 0;
std::string text;  // the last text handed to the page

// The lines of joined, '\n' between or after them.
std::vector<std::string> lines_of(const char* joined) {
    std::vector<std::string> lines;
    for (const char* p = joined; *p;) {
        const char* end = p;
        while (*end && *end != '\n') ++end;
        lines.emplace_back(p, end);
        p = *end ? end + 1 : end;
    }
    return lines;
}

ino_t file_id() {
    struct stat st {};
    return stat(history_path, &st) == 0 ? st.st_ino : 0;
}

void open_store() {
    store = open_sqlite_store(store_program, history_path);
    store->begin_session();
    store_file = file_id();
}

// The store writes to the file it opened; when that is gone (the history
// deleted, here or in another tab) the rest of the session goes to a new
// file as a session of its own.
void follow_file() {
    if (store && file_id() != store_file) open_store();
}

const char* handed(std::string t) {
    text = std::move(t);
    return text.c_str();
}

}  // namespace

extern "C" {

void history_begin(const char* program) {
    store_program = program;
    open_store();
}

// wire: size bytes, as answer_to_wire wrote them.
void history_record(const char* wire, int size) {
    follow_file();
    Answer a;
    if (store && size >= 0 && answer_from_wire({wire, static_cast<std::size_t>(size)}, &a)) store->record(a);
}

void history_end(int score) {
    follow_file();
    if (store) store->end_session(score);
}

// The first thing that went wrong in the session's store, or "".
const char* history_error() { return handed(store ? store->error() : ""); }

// The forms of program due now in a session of mode, as history_wire
// writes them; none when the history cannot be read.
const char* history_due(const char* program, const char* mode) {
    std::vector<DueForm> forms;
    std::string error;
    if (!due_forms(history_path, program, mode, progress_system_now(), &forms, &error)) forms.clear();
    return handed(due_forms_to_wire(forms));
}

// The report of --stats (csv: --stats --csv) for program, its groups under
// heading, those of order ('\n' between them) first, grouped by group_sql
// (the recorded group when empty), with flags of history_wire.h.  Returns
// 1 with the text in history_text(), or 0 with the reason there.
int history_report(const char* program, int csv, const char* heading, const char* order,
                   const char* group_sql, int flags) {
    StatsRequest request{program, history_path, progress_system_now(), heading, {}};
    request.group_sql = group_sql;
    if (flags & REPORT_LABELLED)
        request.group_label = [](const std::string& group) {
            char* name = history_group_label(group.c_str());
            std::string shown = name ? name : group;
            std::free(name);
            return shown;
        };
    if (flags & REPORT_REVIEW) {
        request.review = true;
        // Asked once a verb: each answer goes through the drills module.
        request.drawable = [known =
                                std::unordered_map<std::string, bool>()](const std::string& verb) mutable {
            auto [at, added] = known.try_emplace(verb, false);
            if (added) at->second = history_drawable(verb.c_str()) != 0;
            return at->second;
        };
    }
    if (flags & REPORT_CHANGE_KINDS)
        request.change_kinds = [](const std::string& item, const std::string& tense, int person,
                                  const std::string& mode, const std::string& form) {
            char* kinds =
                history_change_kinds(item.c_str(), tense.c_str(), person, mode.c_str(), form.c_str());
            std::vector<std::string> lines = lines_of(kinds ? kinds : "");
            std::free(kinds);
            return lines;
        };
    request.group_order = lines_of(order);
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    if (!out) {
        handed("no memory for the report");
        return 0;
    }
    std::string error;
    const bool ok = csv ? print_csv(request, out, &error) : print_stats(request, out, &error);
    std::fclose(out);
    handed(ok ? std::string(buffer, size) : error);
    std::free(buffer);
    return ok ? 1 : 0;
}

// Merges the files at paths ('\n' after each, each named as the user's
// file) into the history, as --merge does: every file read first, then
// all of them in one transaction.  Returns 1 with a line for each file in
// history_text(), or 0 with the one line that refused them (nothing
// merged).  A message names a file by its own name, the history as this
// browser's.
int history_merge(const char* paths) {
    const std::vector<std::string> files = lines_of(paths);
    auto named = [&](std::string line) {
        for (const std::string& file : files)
            if (line.starts_with(file + ": "))
                return file.substr(file.rfind('/') + 1) + line.substr(file.size());
        if (line.starts_with(std::string(history_path) + ": "))
            return "this browser's history" + line.substr(std::string(history_path).size());
        return line;
    };
    try {
        const std::int64_t now = progress_system_now();
        std::vector<MergeSource> sources(files.size());
        std::vector<const MergeSource*> read;
        std::string error;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!read_merge_source(files[i], true, now, &sources[i], &error)) {
                handed(named(error));
                return 0;
            }
            read.push_back(&sources[i]);
        }
        std::vector<MergeCounts> counts;
        if (!merge_into_history(history_path, read, now, &counts, &error)) {
            handed(named(error));
            return 0;
        }
        std::string lines;
        for (std::size_t i = 0; i < files.size(); ++i)
            lines += merge_summary(files[i].substr(files[i].rfind('/') + 1), counts[i]) + "\n";
        handed(lines);
        return 1;
    } catch (const std::bad_alloc&) {
        handed("out of memory; nothing merged");
        return 0;
    }
}

const char* history_text() { return text.c_str(); }

}  // extern "C"
