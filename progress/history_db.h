// The history's SQLite file as the store and the reports share it: its
// schema, the check that a file is this history, and a connection that
// only reads.  Inside the progress library only.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "review.h"

// The schema version this program writes.
extern const int history_schema_version;

// A connection that closes itself (and removes the private copy it read,
// when it read one).
struct HistoryDb {
    sqlite3* db = nullptr;
    std::string copy_folder;
    HistoryDb() = default;
    HistoryDb(const HistoryDb&) = delete;
    HistoryDb& operator=(const HistoryDb&) = delete;
    ~HistoryDb() { close(); }
    void close();
};

// A prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
    bool prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    }
    void text(int i, std::string_view t) {
        sqlite3_bind_text(stmt, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    std::string column_text(int i) const {
        const unsigned char* t = sqlite3_column_text(stmt, i);
        return t ? std::string(reinterpret_cast<const char*>(t),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)))
                 : std::string();
    }
};

// Whether the open file db is this history at a version this program
// reads; *version is its user_version, and a fresh file (no tables, version
// 0) is one.  False with *why set for a file of another program or a newer
// schema.
bool check_history(sqlite3* db, int* version, std::string* why);

// Opens the history at path for the reports: *db stays null for a missing
// file or one with no history yet.  An older schema is read as if it had
// been upgraded (the tables it lacks stand in as temporary ones), so the
// file is never written; one in a folder that cannot be written, even in
// WAL mode, is read as an immutable file (its WAL, which such a file
// would leave out, read from a private copy).  A path that is not a
// regular file is refused.  now_ms: the present, for a schedule rebuilt.
bool open_history_for_reading(const std::string& path, HistoryDb* db, std::string* error,
                              std::int64_t now_ms = INT64_MAX);

// Runs sql (statements separated by ';') on db; false with *error, SQLite's message.
bool exec_sql(sqlite3* db, const std::string& sql, std::string* error);

// A form's state from the columns stability, difficulty, grade and last
// from column 0 of s; a cell of another type (a damaged file) gives a state
// review_state_valid refuses.
ReviewState review_state_of(sqlite3_stmt* s);

// The schedule rebuilt from every answer of the history, in time order,
// into the table review (main or temp): each device's answers in the order
// it recorded them, a clock set back counting from its last answer, the
// devices' answers interleaved by time; answers dated more than a day
// after now_ms are kept but not used.
bool rebuild_review(sqlite3* db, std::int64_t now_ms, std::string* error);

// The schedule of the forms that the answers numbered after after_id (just
// merged) answer, each moved on from its state in review by its new
// answers, as rebuild_review would leave it: *updated.  When that cannot be
// known (a device's new answers numbered before its older ones, an older
// answer not yet trusted, a new answer not later than its form's last
// review, a damaged state), !*updated and nothing changed: rebuild it.
// The other forms keep their state.
bool update_review(sqlite3* db, std::int64_t now_ms, std::int64_t after_id, bool* updated,
                   std::string* error);

// The reports' counts with the answers numbered after after_id added: as
// rebuild_tallies would leave them when the counts held the older answers.
bool add_tallies(sqlite3* db, std::int64_t after_id, std::string* error);

// The reports' counts (form_tally, wrong_tally, slip_tally) worked out
// again from every answer, as the store keeps them answer by answer.
bool rebuild_tallies(sqlite3* db, std::string* error);

// Brings the history open in db to this program's schema, in one write
// transaction (the check made again inside it), and names its own device
// device_name when it has no name yet (or, with rename, whatever it has).
// Without schedule, a schedule the upgrade makes anew is left empty (a
// merge's copy, read for its answers only).
bool upgrade_history(sqlite3* db, std::int64_t now_ms, const std::string& device_name, bool rename,
                     std::string* error, bool schedule = true);

// The history at path opened to be written, as the store opens it: its
// folders made, a file created when missing, refused when it is not a
// regular file or not this history (refused appended to that reason: ";
// nothing recorded"), upgraded to this schema, its journal mode set
// (history_journal_mode).  *device: its own device's row.
bool open_history_for_writing(const std::string& path, std::int64_t now_ms, const char* refused, sqlite3** db,
                              std::int64_t* device, std::string* error);

// The journal mode a history file is written in: "WAL", or "DELETE" for
// one in a folder a sync tool carries, which is then always one whole file.
const char* history_journal_mode(const std::string& path);
