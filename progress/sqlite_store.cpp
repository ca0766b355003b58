// The progress history in SQLite: one file per user, WAL mode, a busy
// timeout so that two programs running at once both record, every answer
// written in its own transaction as it is scored.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "progress.h"

namespace {

// Each entry takes the schema from version i to i + 1.
constexpr const char* migrations[] = {
    "CREATE TABLE session("
    "  id INTEGER PRIMARY KEY,"
    "  program TEXT NOT NULL,"
    "  started INTEGER NOT NULL,"  // ms since the epoch, UTC
    "  ended INTEGER,"
    "  score INTEGER,"
    "  answers INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE answer("
    "  id INTEGER PRIMARY KEY,"
    "  session INTEGER NOT NULL REFERENCES session(id),"
    "  time INTEGER NOT NULL,"
    "  program TEXT NOT NULL,"
    "  item TEXT NOT NULL,"
    "  grp TEXT NOT NULL,"
    "  tense TEXT NOT NULL DEFAULT '',"
    "  person INTEGER NOT NULL DEFAULT 0,"
    "  mode TEXT NOT NULL DEFAULT '',"
    "  form TEXT NOT NULL DEFAULT '',"
    "  tries INTEGER NOT NULL,"
    "  points INTEGER,"
    "  right INTEGER NOT NULL,"
    "  gave_up INTEGER NOT NULL);"
    "CREATE INDEX answer_by_program ON answer(program, time);",
};
constexpr int schema_version = static_cast<int>(std::size(migrations));

// Milliseconds to wait for another program's write before giving up on one.
constexpr int busy_timeout_ms = 500;

// mkdir -p for the folders above path, private to the user.
bool make_parent_folders(const std::string& path, std::string* error) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            *error = folder + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

class SqliteStore final : public ProgressStore {
public:
    SqliteStore(std::string_view program, const std::string& path, ProgressClock clock)
        : program_(program), path_(path), clock_(std::move(clock)) {
        open();
    }
    ~SqliteStore() override { sqlite3_close_v2(db_); }

    void begin_session() override {
        if (!db_) return;
        Statement s;
        if (!prepare(s, "INSERT INTO session(program, started) VALUES(?, ?)")) return;
        sqlite3_bind_text(s.stmt, 1, program_.data(), static_cast<int>(program_.size()), SQLITE_STATIC);
        sqlite3_bind_int64(s.stmt, 2, clock_());
        if (step_done(s)) session_ = sqlite3_last_insert_rowid(db_);
    }

    void record(const Answer& a) override {
        if (!db_) return;
        Statement s;
        if (!prepare(s,
                     "INSERT INTO answer(session, time, program, item, grp, tense, person, mode,"
                     " form, tries, points, right, gave_up) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)"))
            return;
        sqlite3_bind_int64(s.stmt, 1, session_);
        sqlite3_bind_int64(s.stmt, 2, clock_());
        bind_text(s, 3, program_);
        bind_text(s, 4, a.item);
        bind_text(s, 5, a.group);
        bind_text(s, 6, a.tense);
        sqlite3_bind_int(s.stmt, 7, a.person);
        bind_text(s, 8, a.mode);
        bind_text(s, 9, a.form);
        sqlite3_bind_int(s.stmt, 10, a.tries);
        if (a.points >= 0) sqlite3_bind_int(s.stmt, 11, a.points);
        sqlite3_bind_int(s.stmt, 12, a.right ? 1 : 0);
        sqlite3_bind_int(s.stmt, 13, a.gave_up ? 1 : 0);
        if (step_done(s)) ++answers_;
    }

    void end_session(int score) override {
        if (!db_ || session_ == 0) return;
        Statement s;
        if (!prepare(s, "UPDATE session SET ended = ?, score = ?, answers = ? WHERE id = ?")) return;
        sqlite3_bind_int64(s.stmt, 1, clock_());
        if (score >= 0) sqlite3_bind_int(s.stmt, 2, score);
        sqlite3_bind_int(s.stmt, 3, answers_);
        sqlite3_bind_int64(s.stmt, 4, session_);
        step_done(s);
    }

    std::string error() const override { return error_; }

private:
    void fail(const std::string& what) {
        if (error_.empty()) error_ = path_ + ": " + what;
    }
    void fail_db() { fail(sqlite3_errmsg(db_)); }

    // Opening: nothing is written to a file that is not this program's
    // database, or whose schema is newer than this program knows.
    void open() {
        std::string why;
        if (path_.empty()) return fail("no HOME or XDG_DATA_HOME to keep it in");
        if (!make_parent_folders(path_, &why)) return fail(why);
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
        if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            fail(db_ ? sqlite3_errmsg(db_) : "cannot open");
            return close();
        }
        sqlite3_busy_timeout(db_, busy_timeout_ms);
        int version = 0;
        if (!read_version(&version)) return close();
        if (version > schema_version) {
            fail("its schema (version " + std::to_string(version) + ") is newer than this program's (" +
                 std::to_string(schema_version) + "); nothing recorded");
            return close();
        }
        if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
            !migrate(version))
            return close();
    }

    void close() {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    bool read_version(int* version) {
        Statement s;
        if (!prepare(s, "PRAGMA user_version")) return false;
        if (sqlite3_step(s.stmt) != SQLITE_ROW) {
            fail_db();
            return false;
        }
        *version = sqlite3_column_int(s.stmt, 0);
        return true;
    }

    bool migrate(int version) {
        if (version == schema_version) return true;
        if (!exec("BEGIN IMMEDIATE")) return false;
        // Another program may have migrated meanwhile.
        if (!read_version(&version)) return exec("ROLLBACK"), false;
        for (int v = version; v < schema_version; ++v)
            if (!exec(migrations[v])) return exec("ROLLBACK"), false;
        if (version < schema_version &&
            !exec("PRAGMA user_version = " + std::to_string(schema_version)))
            return exec("ROLLBACK"), false;
        return exec("COMMIT");
    }

    bool exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
        fail(message ? message : sqlite3_errmsg(db_));
        sqlite3_free(message);
        return false;
    }

    bool prepare(Statement& s, const char* sql) {
        if (sqlite3_prepare_v2(db_, sql, -1, &s.stmt, nullptr) == SQLITE_OK) return true;
        fail_db();
        return false;
    }

    bool step_done(Statement& s) {
        if (sqlite3_step(s.stmt) == SQLITE_DONE) return true;
        fail_db();
        return false;
    }

    static void bind_text(Statement& s, int i, std::string_view t) {
        sqlite3_bind_text(s.stmt, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }

    std::string program_;
    std::string path_;
    ProgressClock clock_;
    sqlite3* db_ = nullptr;
    std::int64_t session_ = 0;
    int answers_ = 0;
    std::string error_;
};

// Opens an existing path for the reports; *db is null for a missing file,
// which is never created.  Read-write where it may be, so that closing the
// last connection checkpoints the WAL and removes the -wal and -shm files
// (a read-only connection to a WAL database leaves them behind); read-only
// where it may not.  The reports only read.
bool open_for_reading(const std::string& path, sqlite3** db, std::string* error) {
    *db = nullptr;
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? true : (*error = path + ": " + std::strerror(errno), false);
    std::string why = "cannot open";
    for (const int flags : {SQLITE_OPEN_READWRITE, SQLITE_OPEN_READONLY}) {
        if (sqlite3_open_v2(path.c_str(), db, flags, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(*db, busy_timeout_ms);
            return true;
        }
        if (*db) why = sqlite3_errmsg(*db);
        sqlite3_close_v2(*db);
        *db = nullptr;
    }
    *error = path + ": " + why;
    return false;
}

std::string column_text(sqlite3_stmt* s, int i) {
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// Runs sql (with program bound to ?1 when it has a parameter) and hands each
// row to take.  A database without the tables yet is an empty history.
template <typename Take>
bool read_rows(const std::string& path, const char* sql, std::string_view program, Take take,
               std::string* error) {
    sqlite3* db = nullptr;
    if (!open_for_reading(path, &db, error)) return false;
    if (!db) return true;
    bool ok = true;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        // A fresh file that has no schema yet holds no history.
        ok = message.find("no such table") != std::string::npos;
        if (!ok) *error = path + ": " + message;
    } else {
        sqlite3_bind_text(s, 1, program.data(), static_cast<int>(program.size()), SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) take(s);
        if (rc != SQLITE_DONE) {
            *error = path + ": " + sqlite3_errmsg(db);
            ok = false;
        }
    }
    sqlite3_finalize(s);
    sqlite3_close_v2(db);
    return ok;
}

}  // namespace

std::int64_t progress_system_now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string progress_path() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data && data[0] == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    return base + "/spanish-drills/progress.sqlite";
}

bool progress_setting(const char* value, bool* on, std::string* error) {
    const std::string_view v = value ? value : "";
    if (v.empty() || v == "on") {
        *on = true;
    } else if (v == "off") {
        *on = false;
    } else {
        *error = "DRILL_PROGRESS must be 'on' or 'off'";
        return false;
    }
    return true;
}

std::unique_ptr<ProgressStore> open_sqlite_store(std::string_view program, const std::string& path,
                                                 ProgressClock clock) {
    return std::make_unique<SqliteStore>(program, path, std::move(clock));
}

std::unique_ptr<ProgressStore> open_progress_store(std::string_view program) {
    bool on = true;
    std::string ignored;
    progress_setting(std::getenv("DRILL_PROGRESS"), &on, &ignored);
    if (!on) return std::make_unique<NullStore>();
    return open_sqlite_store(program, progress_path());
}

bool read_answers(const std::string& path, std::string_view program, std::vector<AnswerRow>* rows,
                  std::string* error) {
    rows->clear();
    const char* sql =
        "SELECT time, session, item, grp, tense, person, mode, form, tries, points, right, gave_up"
        " FROM answer WHERE ?1 = '' OR program = ?1 ORDER BY time, id";
    return read_rows(
        path, sql, program,
        [&](sqlite3_stmt* s) {
            AnswerRow r;
            r.time_ms = sqlite3_column_int64(s, 0);
            r.session = sqlite3_column_int64(s, 1);
            r.answer.item = column_text(s, 2);
            r.answer.group = column_text(s, 3);
            r.answer.tense = column_text(s, 4);
            r.answer.person = sqlite3_column_int(s, 5);
            r.answer.mode = column_text(s, 6);
            r.answer.form = column_text(s, 7);
            r.answer.tries = sqlite3_column_int(s, 8);
            r.answer.points = sqlite3_column_type(s, 9) == SQLITE_NULL ? -1 : sqlite3_column_int(s, 9);
            r.answer.right = sqlite3_column_int(s, 10) != 0;
            r.answer.gave_up = sqlite3_column_int(s, 11) != 0;
            rows->push_back(std::move(r));
        },
        error);
}

bool read_session_rows(const std::string& path, std::string_view program,
                       std::vector<SessionRow>* sessions, std::string* error) {
    sessions->clear();
    const char* sql =
        "SELECT id, started, ended, score, answers FROM session"
        " WHERE ?1 = '' OR program = ?1 ORDER BY started, id";
    return read_rows(
        path, sql, program,
        [&](sqlite3_stmt* s) {
            SessionRow r;
            r.id = sqlite3_column_int64(s, 0);
            r.started_ms = sqlite3_column_int64(s, 1);
            r.ended_ms = sqlite3_column_type(s, 2) == SQLITE_NULL ? -1 : sqlite3_column_int64(s, 2);
            r.score = sqlite3_column_type(s, 3) == SQLITE_NULL ? -1 : sqlite3_column_int(s, 3);
            r.answers = sqlite3_column_int(s, 4);
            sessions->push_back(r);
        },
        error);
}
