// Merging histories: another device's file (or an older copy of one's
// own) added to the user's history, every answer it lacks with its tries,
// typed text and kinds of slip, and every session; the reports' counts and
// the schedule then take the merged answers in time order (the forms they
// answer moved on by them, or the whole schedule worked out again when they
// come before others), as working it all out from every answer would.
//
// An answer or a session is known by its device and its number there.  One
// already in the history (the same device and number and the same answer,
// or the same answer under another device: a file read before its upgrade)
// is not added again, so merging twice adds nothing and merging A into B
// and B into A gives both the same answers.  A device met with another
// answer under a number the history already holds (a history file copied
// to a second device, both recording on) keeps the merged answers under a
// new device id of its own, nothing dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file to merge, read as it was at one moment: a private copy of it and
// its journal, taken while it did not change (read again when it did, up to
// a few times), never written.  The path must be a regular file (with
// no_follow, not a symbolic link either).  False with *error set, one
// line: not a regular file, not a progress history, a newer schema,
// damaged, or changing all the while.
struct MergeSource {
    std::string path;
    std::string copy_folder;  // the private copy, removed by the destructor
    std::string copy;         // the copy's file, upgraded to this program's schema
    // Answers already read from this file (a sync folder's, read before):
    // those numbered up to read_id there, when the one numbered read_id is
    // still read_mark (answers are only ever added), are not read again.
    // Set before read_merge_source, which then leaves out the check of
    // every page.
    std::int64_t read_id = 0;
    std::string read_mark;
    MergeSource() = default;
    MergeSource(const MergeSource&) = delete;
    MergeSource& operator=(const MergeSource&) = delete;
    MergeSource(MergeSource&& other) noexcept;
    MergeSource& operator=(MergeSource&&) = delete;
    ~MergeSource();
};
bool read_merge_source(const std::string& path, bool no_follow, std::int64_t now_ms, MergeSource* source,
                       std::string* error);

// What merging one file added.
struct MergeCounts {
    std::int64_t answers = 0;   // answers added
    std::int64_t sessions = 0;  // sessions added with answers (one without any is kept, not counted)
    std::int64_t already = 0;   // answers the history had
    std::int64_t renamed = 0;   // of those added, kept under a new device id (a copied file)
};

// The file's last answer: its number there and its mark (answer_mark), or
// 0 and "" when it has none.
bool last_answer_of(const MergeSource& source, std::int64_t* id, std::string* mark, std::string* error);

// Merges every source into the history at path (opened as the store opens
// it: created when missing) in one transaction: all of them or, on any
// failure, nothing.  counts: one for each source.
bool merge_into_history(const std::string& path, const std::vector<const MergeSource*>& sources,
                        std::int64_t now_ms, std::vector<MergeCounts>* counts, std::string* error);

// The one line that says what a merge of file did.
std::string merge_summary(const std::string& file, const MergeCounts& counts);
