#include "merge.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <utility>

#include "history_db.h"
#include "progress.h"

namespace {

constexpr int read_attempts = 3;

// What a file looked like at one moment: gone, or its inode, size and
// modification time.
struct FileState {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    std::int64_t mtime_ns = 0;
    bool operator==(const FileState&) const = default;
};

FileState state_of(const struct stat& st) {
    return {true, st.st_dev, st.st_ino, st.st_size,
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

FileState state_at(const std::string& path, bool no_follow) {
    struct stat st {};
    if ((no_follow ? lstat(path.c_str(), &st) : stat(path.c_str(), &st)) != 0) return {};
    return state_of(st);
}

// Copies the regular file at from (opened read-only, never a FIFO or a
// device; with no_follow never through a symbolic link) to to.  A missing
// file is no copy and no failure when optional.
bool copy_regular(const std::string& from, const std::string& to, bool no_follow, bool optional,
                  std::string* why) {
    const int fd =
        open(from.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (no_follow ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (optional && errno == ENOENT) return true;
        *why = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *why = "not a regular file";
        return false;
    }
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char buf[1 << 16];
    while (ok) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = write(out, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    if (!ok) *why = std::string("cannot copy it to read it: ") + std::strerror(errno);
    close(fd);
    if (out >= 0 && close(out) != 0 && ok) {
        *why = std::string("cannot copy it to read it: ") + std::strerror(errno);
        ok = false;
    }
    return ok;
}

// The copy checked, then upgraded to this schema (its schedule, which the
// merge works out anew, left out).  whole: every page checked first (a file
// read for the first time); a file read before is read from its first
// unread answer, and damage SQLite meets there still refuses the merge.
bool check_copy(const std::string& copy, const std::string& name, std::int64_t now_ms, bool whole,
                std::string* why) {
    sqlite3* db = nullptr;
    struct Closer {
        sqlite3*& db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        *why = db ? sqlite3_errmsg(db) : "cannot open";
        return false;
    }
    // A damaged file fails here, or its check does.
    Statement check;
    if (!check.prepare(
            db, whole ? "PRAGMA quick_check" : "SELECT 'ok' FROM (SELECT count(*) FROM sqlite_schema)") ||
        sqlite3_step(check.stmt) != SQLITE_ROW) {
        *why = sqlite3_errcode(db) == SQLITE_NOTADB
                   ? std::string("not a progress history (not an SQLite database)")
                   : std::string("damaged (") + sqlite3_errmsg(db) + ")";
        return false;
    }
    if (const std::string found = check.column_text(0); found != "ok") {
        *why = "damaged (" + found.substr(0, found.find('\n')) + ")";
        return false;
    }
    sqlite3_finalize(check.stmt);
    check.stmt = nullptr;
    int version = 0;
    if (!check_history(db, &version, why)) return false;
    if (version == 0) {
        *why = "not a progress history (nothing in it)";
        return false;
    }
    // No other program reads the copy: one journal beside it is enough.
    if (!exec_sql(db, "PRAGMA journal_mode=DELETE", why)) return false;
    return upgrade_history(db, now_ms, name, false, why, false);
}

// The text of a row's column, or empty.
std::string text_of(sqlite3_stmt* s, int c) {
    const unsigned char* t = sqlite3_column_text(s, c);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(s, c)))
             : std::string();
}

// What tells an answer of a file from any other answer numbered id there:
// its time, device and number there, tries and outcome, as hex.
constexpr const char* answer_mark_sql =
    "SELECT hex(a.time || ',' || coalesce(d.uuid, '') || ',' || a.seq || ',' || a.tries || ',' || a.right"
    " || ',' || a.gave_up) FROM answer AS a LEFT JOIN device AS d ON d.id = a.device WHERE a.id = ?1";

// The answers of src to read: those numbered after after_id when the one
// numbered after_id is still mark, else every one (0).
bool first_unread(sqlite3* src, std::int64_t after_id, const std::string& mark, std::int64_t* from,
                  std::string* why) {
    *from = 0;
    if (after_id <= 0 || mark.empty()) return true;
    Statement s;
    if (!s.prepare(src, answer_mark_sql)) {
        *why = sqlite3_errmsg(src);
        return false;
    }
    sqlite3_bind_int64(s.stmt, 1, after_id);
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW && s.column_text(0) == mark) *from = after_id;
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        *why = sqlite3_errmsg(src);
        return false;
    }
    return true;
}

// One merge, source into the open target, inside its transaction: the
// source's answers numbered after after_id (the earlier ones read before).
class Merger {
public:
    Merger(sqlite3* target, sqlite3* source, MergeCounts* counts, std::int64_t after_id = 0)
        : db_(target), src_(source), counts_(counts), after_id_(after_id) {}

    bool run(std::string* why) {
        why_ = why;
        return devices() && sessions() && answers();
    }

private:
    bool fail(sqlite3* db) {
        *why_ = sqlite3_errmsg(db);
        return false;
    }

    bool prepare(Statement& s, sqlite3* db, const char* sql) { return s.prepare(db, sql) || fail(db); }

    // Each device of the source as a device of the target, added when new.
    bool devices() {
        Statement get, find, add;
        if (!prepare(get, src_, "SELECT id, uuid, name, copy_of FROM device ORDER BY id") ||
            !prepare(find, db_, "SELECT id, name FROM device WHERE uuid = ?1") ||
            !prepare(add, db_, "INSERT INTO device(uuid, name, copy_of) VALUES(?1, ?2, ?3)"))
            return false;
        int rc;
        while ((rc = sqlite3_step(get.stmt)) == SQLITE_ROW) {
            const std::string uuid = text_of(get.stmt, 1);
            sqlite3_reset(find.stmt);
            find.text(1, uuid);
            const int found = sqlite3_step(find.stmt);
            if (found == SQLITE_ROW) {
                device_[sqlite3_column_int64(get.stmt, 0)] = sqlite3_column_int64(find.stmt, 0);
                continue;
            }
            if (found != SQLITE_DONE) return fail(db_);
            sqlite3_reset(add.stmt);
            add.text(1, uuid);
            add.text(2, text_of(get.stmt, 2));
            if (sqlite3_column_type(get.stmt, 3) != SQLITE_NULL) add.text(3, text_of(get.stmt, 3));
            else sqlite3_bind_null(add.stmt, 3);
            if (sqlite3_step(add.stmt) != SQLITE_DONE) return fail(db_);
            device_[sqlite3_column_int64(get.stmt, 0)] = sqlite3_last_insert_rowid(db_);
        }
        return rc == SQLITE_DONE || fail(src_);
    }

    // Whether number seq of device is free in table (answer or session).
    bool free_number(const char* table, std::int64_t device, std::int64_t seq, bool* free) {
        Statement s;
        const std::string sql = std::string("SELECT 1 FROM ") + table + " WHERE device = ?1 AND seq = ?2";
        if (!prepare(s, db_, sql.c_str())) return false;
        sqlite3_bind_int64(s.stmt, 1, device);
        sqlite3_bind_int64(s.stmt, 2, seq);
        const int rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(db_);
        *free = rc == SQLITE_DONE;
        return true;
    }

    // The device a row of device numbered seq is kept under: device when
    // the number is free there, else the first device split from it where
    // it is, else a new one (a copied file: two devices recording under one
    // id).
    bool home(const char* table, std::int64_t device, std::int64_t seq, std::int64_t* at) {
        // The device itself first, then its copies in the order they were made.
        Statement homes;
        if (!prepare(homes, db_,
                     "SELECT ?1 UNION ALL SELECT * FROM (SELECT c.id FROM device AS c"
                     " JOIN device AS d ON c.copy_of = d.uuid WHERE d.id = ?1 ORDER BY c.id)"))
            return false;
        sqlite3_bind_int64(homes.stmt, 1, device);
        int rc;
        while ((rc = sqlite3_step(homes.stmt)) == SQLITE_ROW) {
            const std::int64_t candidate = sqlite3_column_int64(homes.stmt, 0);
            bool free = false;
            if (!free_number(table, candidate, seq, &free)) return false;
            if (free) {
                *at = candidate;
                return true;
            }
        }
        if (rc != SQLITE_DONE) return fail(db_);
        Statement add;
        if (!prepare(add, db_,
                     "INSERT INTO device(uuid, name, copy_of) SELECT lower(hex(randomblob(16))),"
                     " name || ' (copy)', uuid FROM device WHERE id = ?1"))
            return false;
        sqlite3_bind_int64(add.stmt, 1, device);
        if (sqlite3_step(add.stmt) != SQLITE_DONE) return fail(db_);
        *at = sqlite3_last_insert_rowid(db_);
        return true;
    }

    bool sessions() {
        Statement get, same, anywhere, put, ended;
        if (!prepare(
                get, src_,
                "SELECT id, program, started, ended, score, answers, device, seq FROM session ORDER BY id") ||
            // The same session: its device and number, or the same start of the same program.
            !prepare(
                same, db_,
                "SELECT id FROM session WHERE device = ?1 AND seq = ?2 AND program = ?3 AND started = ?4") ||
            !prepare(anywhere, db_,
                     "SELECT id FROM session WHERE program = ?1 AND started = ?2 ORDER BY id LIMIT 1") ||
            !prepare(put, db_,
                     "INSERT INTO session(program, started, ended, score, answers, device, seq)"
                     " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)") ||
            // A session merged before it ended gets its end.
            !prepare(
                ended, db_,
                "UPDATE session SET ended = ?2, score = ?3, answers = ?4 WHERE id = ?1 AND ended IS NULL"))
            return false;
        int rc;
        while ((rc = sqlite3_step(get.stmt)) == SQLITE_ROW) {
            const std::int64_t id = sqlite3_column_int64(get.stmt, 0);
            const std::string program = text_of(get.stmt, 1);
            const std::int64_t started = sqlite3_column_int64(get.stmt, 2);
            const std::int64_t device = device_[sqlite3_column_int64(get.stmt, 6)];
            const std::int64_t seq = sqlite3_column_int64(get.stmt, 7);
            std::int64_t local = 0;
            for (Statement* s : {&same, &anywhere}) {
                sqlite3_reset(s->stmt);
                if (s == &same) {
                    sqlite3_bind_int64(same.stmt, 1, device);
                    sqlite3_bind_int64(same.stmt, 2, seq);
                    same.text(3, program);
                    sqlite3_bind_int64(same.stmt, 4, started);
                } else {
                    anywhere.text(1, program);
                    sqlite3_bind_int64(anywhere.stmt, 2, started);
                }
                const int found = sqlite3_step(s->stmt);
                if (found == SQLITE_ROW) {
                    local = sqlite3_column_int64(s->stmt, 0);
                    break;
                }
                if (found != SQLITE_DONE) return fail(db_);
            }
            if (local != 0) {
                if (sqlite3_column_type(get.stmt, 3) != SQLITE_NULL) {
                    sqlite3_reset(ended.stmt);
                    sqlite3_bind_int64(ended.stmt, 1, local);
                    sqlite3_bind_value(ended.stmt, 2, sqlite3_column_value(get.stmt, 3));
                    sqlite3_bind_value(ended.stmt, 3, sqlite3_column_value(get.stmt, 4));
                    sqlite3_bind_value(ended.stmt, 4, sqlite3_column_value(get.stmt, 5));
                    if (sqlite3_step(ended.stmt) != SQLITE_DONE) return fail(db_);
                }
                session_[id] = local;
                maybe_empty_.insert(local);
                continue;
            }
            std::int64_t at = 0;
            if (!home("session", device, seq, &at)) return false;
            sqlite3_reset(put.stmt);
            put.text(1, program);
            sqlite3_bind_int64(put.stmt, 2, started);
            for (int c = 3; c <= 5; ++c) sqlite3_bind_value(put.stmt, c, sqlite3_column_value(get.stmt, c));
            sqlite3_bind_int64(put.stmt, 6, at);
            sqlite3_bind_int64(put.stmt, 7, seq);
            if (sqlite3_step(put.stmt) != SQLITE_DONE) return fail(db_);
            session_[id] = sqlite3_last_insert_rowid(db_);
            empty_.insert(session_[id]);
        }
        return rc == SQLITE_DONE || fail(src_);
    }

    bool answers() {
        // The answer's own columns, then its device and number.
        Statement get, same, put, typed, put_typed, slips, put_slip;
        if (!prepare(
                get, src_,
                "SELECT session, time, program, item, grp, tense, person, mode, form, tries, points, right,"
                " gave_up, device, seq, id FROM answer WHERE id > ?1 ORDER BY id") ||
            // The same answer: under its device and number, or under another
            // device (a file merged before its upgrade gave it one).
            !prepare(same, db_,
                     "SELECT 1 FROM answer WHERE program = ?1 AND time = ?2 AND item = ?3 AND grp = ?4"
                     " AND tense = ?5 AND person = ?6 AND mode = ?7 AND form = ?8 AND tries = ?9"
                     " AND right = ?10 AND gave_up = ?11 LIMIT 1") ||
            !prepare(put, db_,
                     "INSERT INTO answer(session, time, program, item, grp, tense, person, mode, form, tries,"
                     " points, right, gave_up, device, seq) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10,"
                     " ?11, ?12, ?13, ?14, ?15)") ||
            !prepare(typed, src_, "SELECT try, text, right FROM typed WHERE answer = ?1") ||
            !prepare(put_typed, db_, "INSERT INTO typed(answer, try, text, right) VALUES(?1, ?2, ?3, ?4)") ||
            !prepare(slips, src_, "SELECT try, kind FROM slip WHERE answer = ?1") ||
            !prepare(put_slip, db_, "INSERT INTO slip(answer, try, kind) VALUES(?1, ?2, ?3)"))
            return false;
        sqlite3_bind_int64(get.stmt, 1, after_id_);
        int rc;
        while ((rc = sqlite3_step(get.stmt)) == SQLITE_ROW) {
            sqlite3_stmt* a = get.stmt;
            sqlite3_reset(same.stmt);
            // program, time, item, grp, tense, person, mode, form, tries, right, gave_up
            constexpr int compared[] = {2, 1, 3, 4, 5, 6, 7, 8, 9, 11, 12};
            for (int c = 0; c < 11; ++c)
                sqlite3_bind_value(same.stmt, c + 1, sqlite3_column_value(a, compared[c]));
            const int found = sqlite3_step(same.stmt);
            if (found == SQLITE_ROW) {
                ++counts_->already;
                continue;
            }
            if (found != SQLITE_DONE) return fail(db_);
            const std::int64_t device = device_[sqlite3_column_int64(a, 13)];
            const std::int64_t seq = sqlite3_column_int64(a, 14);
            std::int64_t at = 0;
            if (!home("answer", device, seq, &at)) return false;
            if (at != device) ++counts_->renamed;
            sqlite3_reset(put.stmt);
            const auto session = session_.find(sqlite3_column_int64(a, 0));
            // An answer whose session the file lacks (a damaged file) keeps its number.
            sqlite3_bind_int64(put.stmt, 1, session != session_.end() ? session->second : 0);
            for (int c = 2; c <= 13; ++c) sqlite3_bind_value(put.stmt, c, sqlite3_column_value(a, c - 1));
            sqlite3_bind_int64(put.stmt, 14, at);
            sqlite3_bind_int64(put.stmt, 15, seq);
            if (sqlite3_step(put.stmt) != SQLITE_DONE) return fail(db_);
            const std::int64_t local = sqlite3_last_insert_rowid(db_);
            ++counts_->answers;
            if (session != session_.end() && !first_answer_of(session->second, local)) return false;
            // Its tries' text and kinds of slip.
            for (auto [from, to, columns] :
                 {std::tuple{&typed, &put_typed, 3}, std::tuple{&slips, &put_slip, 2}}) {
                sqlite3_reset(from->stmt);
                sqlite3_bind_int64(from->stmt, 1, sqlite3_column_int64(a, 15));
                int row;
                while ((row = sqlite3_step(from->stmt)) == SQLITE_ROW) {
                    sqlite3_reset(to->stmt);
                    sqlite3_bind_int64(to->stmt, 1, local);
                    for (int c = 0; c < columns; ++c)
                        sqlite3_bind_value(to->stmt, c + 2, sqlite3_column_value(from->stmt, c));
                    if (sqlite3_step(to->stmt) != SQLITE_DONE) return fail(db_);
                }
                if (row != SQLITE_DONE) return fail(src_);
            }
        }
        return rc == SQLITE_DONE || fail(src_);
    }

    // A session counts as added with its first answer (one without any is
    // kept, but counts as none, as in the report): one added now, or one
    // merged before that had none yet.  answer: the answer just added to it.
    bool first_answer_of(std::int64_t session, std::int64_t answer) {
        if (empty_.erase(session)) {
            ++counts_->sessions;
            return true;
        }
        if (!maybe_empty_.erase(session)) return true;
        if (!had_answer_.stmt &&
            !prepare(had_answer_, db_,
                     "SELECT 1 FROM answer WHERE session = ?1 AND id < ?2 ORDER BY id DESC LIMIT 1"))
            return false;
        sqlite3_reset(had_answer_.stmt);
        sqlite3_bind_int64(had_answer_.stmt, 1, session);
        sqlite3_bind_int64(had_answer_.stmt, 2, answer);
        const int rc = sqlite3_step(had_answer_.stmt);
        if (rc == SQLITE_DONE) ++counts_->sessions;
        return rc == SQLITE_ROW || rc == SQLITE_DONE || fail(db_);
    }

    sqlite3* db_;
    sqlite3* src_;
    MergeCounts* counts_;
    std::int64_t after_id_;
    std::string* why_ = nullptr;
    std::map<std::int64_t, std::int64_t> device_;   // the source's device rows: the target's
    std::map<std::int64_t, std::int64_t> session_;  // the source's sessions: the target's
    std::set<std::int64_t> empty_;                  // sessions added, no answer merged into them yet
    std::set<std::int64_t> maybe_empty_;            // sessions the history had, not yet given an answer here
    Statement had_answer_;
};

}  // namespace

MergeSource::MergeSource(MergeSource&& other) noexcept
    : path(std::move(other.path)), copy_folder(std::move(other.copy_folder)), copy(std::move(other.copy)) {
    other.copy_folder.clear();
}

MergeSource::~MergeSource() {
    if (copy_folder.empty()) return;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((copy + suffix).c_str());
    rmdir(copy_folder.c_str());
}

bool read_merge_source(const std::string& path, bool no_follow, std::int64_t now_ms, MergeSource* source,
                       std::string* error) {
    source->path = path;
    auto refuse = [&](const std::string& why) {
        *error = path + ": " + why + "; nothing merged";
        return false;
    };
    const FileState first = state_at(path, no_follow);
    if (!first.exists) return refuse(std::strerror(errno));
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/drill-merge-XXXXXX";
    if (!mkdtemp(folder.data()))
        return refuse(std::string("cannot copy it to read it: ") + std::strerror(errno));
    source->copy_folder = folder;
    source->copy = folder + "/history.sqlite";
    // The file with its WAL or journal as they were at one moment: the same
    // before the copy and after it, else read again.
    const char* const beside[] = {"-wal", "-journal"};
    std::string why;
    for (int attempt = 0; attempt < read_attempts; ++attempt) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((source->copy + suffix).c_str());
        FileState before[3] = {state_at(path, no_follow), state_at(path + beside[0], true),
                               state_at(path + beside[1], true)};
        if (!copy_regular(path, source->copy, no_follow, false, &why)) return refuse(why);
        for (int i = 0; i < 2; ++i)
            if (!copy_regular(path + beside[i], source->copy + beside[i], true, true, &why))
                return refuse(why);
        const FileState after[3] = {state_at(path, no_follow), state_at(path + beside[0], true),
                                    state_at(path + beside[1], true)};
        if (before[0] == after[0] && before[1] == after[1] && before[2] == after[2]) {
            // The name an older file's device is given: the file's.
            const std::size_t slash = path.rfind('/');
            const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
            if (!check_copy(source->copy, name, now_ms, source->read_id == 0, &why)) return refuse(why);
            return true;
        }
        const struct timespec pause = {0, 50'000'000};
        nanosleep(&pause, nullptr);
    }
    return refuse("it changed all the while it was read");
}

bool merge_into_history(const std::string& path, const std::vector<const MergeSource*>& sources,
                        std::int64_t now_ms, std::vector<MergeCounts>* counts, std::string* error) {
    counts->assign(sources.size(), {});
    sqlite3* db = nullptr;
    std::int64_t own = 0;
    struct Closer {
        sqlite3*& db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    std::string why;
    if (!open_history_for_writing(path, now_ms, "; nothing merged", &db, &own, &why)) {
        *error = path + ": " + why;
        return false;
    }
    if (!exec_sql(db, "BEGIN IMMEDIATE", &why)) {
        *error = path + ": " + why + "; nothing merged";
        return false;
    }
    auto rollback = [&](const std::string& where) {
        *error = where + ": " + why + "; nothing merged";
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // The answers merged are numbered after the history's last.
    std::int64_t last_id = 0;
    {
        Statement s;
        if (!s.prepare(db, "SELECT coalesce(max(id), 0) FROM answer") || sqlite3_step(s.stmt) != SQLITE_ROW) {
            why = sqlite3_errmsg(db);
            return rollback(path);
        }
        last_id = sqlite3_column_int64(s.stmt, 0);
    }
    bool added = false;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        sqlite3* src = nullptr;
        struct SourceCloser {
            sqlite3*& db;
            ~SourceCloser() { sqlite3_close_v2(db); }
        } source_closer{src};
        if (sqlite3_open_v2(sources[i]->copy.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            why = src ? sqlite3_errmsg(src) : "cannot open";
            return rollback(sources[i]->path);
        }
        std::int64_t from = 0;
        if (!first_unread(src, sources[i]->read_id, sources[i]->read_mark, &from, &why))
            return rollback(sources[i]->path);
        Merger merger(db, src, &(*counts)[i], from);
        if (!merger.run(&why)) return rollback(sources[i]->path);
        added = added || (*counts)[i].answers > 0 || (*counts)[i].sessions > 0;
    }
    // The counts with the merged answers added, and the schedule of the
    // forms they answer moved on by them, in time order; the whole schedule
    // from all the answers when the merged ones come before others.
    bool updated = false;
    if (added && (!add_tallies(db, last_id, &why) || !update_review(db, now_ms, last_id, &updated, &why) ||
                  (!updated && !rebuild_review(db, now_ms, &why))))
        return rollback(path);
    if (!exec_sql(db, "COMMIT", &why)) return rollback(path);
    return true;
}

bool last_answer_of(const MergeSource& source, std::int64_t* id, std::string* mark, std::string* error) {
    *id = 0;
    mark->clear();
    sqlite3* src = nullptr;
    struct Closer {
        sqlite3*& db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{src};
    Statement last, marked;
    if (sqlite3_open_v2(source.copy.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        !last.prepare(src, "SELECT coalesce(max(id), 0) FROM answer") ||
        sqlite3_step(last.stmt) != SQLITE_ROW || !marked.prepare(src, answer_mark_sql)) {
        *error = source.path + ": " + (src ? sqlite3_errmsg(src) : "cannot open");
        return false;
    }
    *id = sqlite3_column_int64(last.stmt, 0);
    sqlite3_bind_int64(marked.stmt, 1, *id);
    if (sqlite3_step(marked.stmt) == SQLITE_ROW) *mark = marked.column_text(0);
    else *id = 0;
    return true;
}

std::string merge_summary(const std::string& file, const MergeCounts& c) {
    auto n = [](std::int64_t k, const char* noun) {
        return std::to_string(k) + " " + noun + (k == 1 ? "" : "s");
    };
    std::string line = file + ": " + n(c.answers, "answer") + " and " + n(c.sessions, "session") +
                       " added, " + n(c.already, "answer") + " already there";
    if (c.renamed)
        line += "; " + n(c.renamed, "answer") +
                " recorded under the numbers of another device with the same id (a copied file) kept under a "
                "new id";
    return line;
}
