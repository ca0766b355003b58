// The progress history in SQLite: one file per user, WAL mode, a busy
// timeout so that two programs running at once both record, every answer
// written in its own transaction as it is scored.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "history_db.h"
#include "progress.h"
#include "review.h"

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

    // Each try's text as typed, and the review schedule (rebuilt from the
    // answers after this step), with the indexes the reports read by.
    "CREATE TABLE typed("
    "  answer INTEGER NOT NULL REFERENCES answer(id),"
    "  try INTEGER NOT NULL,"  // 1, 2, ...
    "  text TEXT NOT NULL,"    // "" for Enter alone (given up)
    "  right INTEGER NOT NULL,"
    "  PRIMARY KEY (answer, try)) WITHOUT ROWID;"
    "CREATE TABLE review("
    "  program TEXT NOT NULL,"
    "  item TEXT NOT NULL,"
    "  tense TEXT NOT NULL,"
    "  person INTEGER NOT NULL,"
    "  mode TEXT NOT NULL,"  // the sessions that ask it: '', 'vosotros', 'vos'
    "  step INTEGER NOT NULL,"
    "  due INTEGER NOT NULL,"  // ms since the epoch, UTC
    "  PRIMARY KEY (program, item, tense, person, mode)) WITHOUT ROWID;"
    "CREATE INDEX review_by_due ON review(program, due);"
    "CREATE INDEX answer_by_group ON answer(program, grp, time, tries, right, gave_up);"
    "CREATE INDEX session_by_program ON session(program, started);",

    // What the reports read, kept as each answer is recorded: each form's
    // answers and misses, and each wrong answer typed with how often.  A
    // vos form of a vos session is a group of its own (as the drill's fifth
    // row shows it).
    "UPDATE answer SET grp = grp || ' vos'"
    "  WHERE mode = 'vos' AND person = 5 AND tense <> '' AND grp NOT LIKE '% vos';"
    "CREATE TABLE form_tally("
    "  program TEXT NOT NULL,"
    "  item TEXT NOT NULL,"
    "  grp TEXT NOT NULL,"
    "  form TEXT NOT NULL,"
    "  answers INTEGER NOT NULL,"
    "  misses INTEGER NOT NULL,"  // not right at the first try
    "  PRIMARY KEY (program, item, grp, form)) WITHOUT ROWID;"
    "CREATE INDEX form_tally_by_misses ON form_tally(program, misses DESC, answers, item);"
    "CREATE TABLE wrong_tally("
    "  program TEXT NOT NULL,"
    "  item TEXT NOT NULL,"
    "  grp TEXT NOT NULL,"
    "  form TEXT NOT NULL,"
    "  text TEXT NOT NULL,"
    "  times INTEGER NOT NULL,"
    "  PRIMARY KEY (program, item, grp, form, text)) WITHOUT ROWID;"
    "CREATE INDEX wrong_tally_by_times ON wrong_tally(program, times DESC, item);"
    "INSERT INTO form_tally SELECT program, item, grp, form, count(*),"
    "  sum(NOT (right AND NOT gave_up AND tries = 1)) FROM answer GROUP BY 1, 2, 3, 4;"
    "INSERT INTO wrong_tally SELECT a.program, a.item, a.grp, a.form, t.text, count(*)"
    "  FROM typed AS t JOIN answer AS a ON a.id = t.answer WHERE NOT t.right AND t.text <> ''"
    "  GROUP BY 1, 2, 3, 4, 5;",

    // The schedule of every answered form as FSRS models its memory
    // (fsrs.h), in place of the fixed steps of the misses; derived again
    // from every answer after this step.
    "DROP TABLE review;"
    "CREATE TABLE review("
    "  program TEXT NOT NULL,"
    "  item TEXT NOT NULL,"
    "  tense TEXT NOT NULL,"
    "  person INTEGER NOT NULL,"
    "  mode TEXT NOT NULL,"
    "  stability REAL NOT NULL,"   // days until recall falls to 90%
    "  difficulty REAL NOT NULL,"  // 1..10
    "  grade INTEGER NOT NULL,"    // the last review's: 1 again, 2 hard, 3 good, 4 easy
    "  last INTEGER NOT NULL,"     // the last review, ms since the epoch, UTC
    "  due INTEGER NOT NULL,"
    "  PRIMARY KEY (program, item, tense, person, mode)) WITHOUT ROWID;"
    "CREATE INDEX review_by_due ON review(program, due);",

    // The kind of slip of each wrong try (dalvoren's), and how often each
    // kind was made.  Nothing to fill: no earlier version knew them.
    "CREATE TABLE slip("
    "  answer INTEGER NOT NULL REFERENCES answer(id),"
    "  try INTEGER NOT NULL,"
    "  kind TEXT NOT NULL,"  // "accent", "another person", ...
    "  PRIMARY KEY (answer, try)) WITHOUT ROWID;"
    "CREATE TABLE slip_tally("
    "  program TEXT NOT NULL,"
    "  kind TEXT NOT NULL,"
    "  times INTEGER NOT NULL,"
    "  PRIMARY KEY (program, kind)) WITHOUT ROWID;",

    // Where each answer and session comes from: the device that recorded
    // it (this file's own, or one merged in) and its number there.  The
    // own device gets a random id; its name is set by the store.
    "CREATE TABLE device("
    "  id INTEGER PRIMARY KEY,"
    "  uuid TEXT NOT NULL UNIQUE,"  // 32 hex digits
    "  name TEXT NOT NULL,"
    "  own INTEGER NOT NULL DEFAULT 0,"  // 1: the device that writes this file
    "  copy_of TEXT);"                   // a clash's new id: the id it was found under
    "INSERT INTO device(id, uuid, name, own) VALUES(1, lower(hex(randomblob(16))), '', 1);"
    "ALTER TABLE answer ADD COLUMN device INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE answer ADD COLUMN seq INTEGER NOT NULL DEFAULT 0;"
    "UPDATE answer SET seq = id;"
    "CREATE UNIQUE INDEX answer_by_origin ON answer(device, seq);"
    "ALTER TABLE session ADD COLUMN device INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE session ADD COLUMN seq INTEGER NOT NULL DEFAULT 0;"
    "UPDATE session SET seq = id;"
    "CREATE UNIQUE INDEX session_by_origin ON session(device, seq);",

    // What the report reads of the schedule, kept with it rather than worked
    // out again from every answer: each form's grade before its last, its
    // reviews and misses and its last answer; and each answer's due time
    // before it (its form's, from its earlier answers).  Derived again from
    // every answer after this step.
    "DROP TABLE review;"
    "CREATE TABLE review("
    "  program TEXT NOT NULL,"
    "  item TEXT NOT NULL,"
    "  tense TEXT NOT NULL,"
    "  person INTEGER NOT NULL,"
    "  mode TEXT NOT NULL,"
    "  stability REAL NOT NULL,"
    "  difficulty REAL NOT NULL,"
    "  grade INTEGER NOT NULL,"
    "  last INTEGER NOT NULL,"
    "  due INTEGER NOT NULL,"
    "  previous INTEGER NOT NULL,"  // the grade of the review before the last, 0 none
    "  answers INTEGER NOT NULL,"   // its reviews
    "  misses INTEGER NOT NULL,"    // those not graded good
    "  answer INTEGER NOT NULL,"    // its last answer's id
    "  PRIMARY KEY (program, item, tense, person, mode)) WITHOUT ROWID;"
    "CREATE INDEX review_by_due ON review(program, due);"
    "CREATE TABLE answer_due("
    "  answer INTEGER PRIMARY KEY REFERENCES answer(id),"
    "  due INTEGER NOT NULL);",  // the form's, ms since the epoch, UTC; none at its first answer
};

// The slip a wrong answer "for" the form asked is not.
constexpr const char* another_person_slip = "another person";

// Milliseconds to wait for another program's write before giving up on one.
constexpr int busy_timeout_ms = 500;

// mkdir -p for the folders above path, private to the user.
bool make_parent_folders(const std::string& path, std::string* error) {
    // The search starts at 1 to step over the leading slash of an absolute path. For
    // "/a/b/c.sqlite" it makes "/a", then "/a/b"; the file name has no slash after it and is left
    // to SQLite.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        // A folder that exists already counts as success and keeps the mode it has; 0700 applies
        // to the ones made here.
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            *error = folder + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}


// The same rule is written out in SQL twice, in the migration that fills form_tally and as
// first_try_sql in the reports. A change here must be made there too, or the stored tallies and
// the 30-day counts will disagree.
bool first_try(int tries, bool right, bool gave_up) { return right && !gave_up && tries == 1; }

}  // namespace

// Runs one or several statements separated by semicolons. sqlite3_exec stops at the first failure
// and keeps what ran before it, so a caller that needs all or nothing must hold a transaction
// around the call.
bool exec_sql(sqlite3* db, const std::string& sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

ReviewState review_state_of(sqlite3_stmt* s) {
    for (int c = 0; c < 4; ++c) {
        const int type = sqlite3_column_type(s, c);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return {{-1, -1}, -1, 0, 0};
    }
    const std::int64_t grade = sqlite3_column_int64(s, 2);
    return {{sqlite3_column_double(s, 0), sqlite3_column_double(s, 1)},
            grade >= 0 && grade <= 4 ? static_cast<int>(grade) : -1,
            sqlite3_column_int64(s, 3),
            0};
}

namespace {

// Binds stability, difficulty, grade, last and due from parameter first.
void bind_review_state(sqlite3_stmt* s, int first, const ReviewState& r) {
    sqlite3_bind_double(s, first, r.memory.stability);
    sqlite3_bind_double(s, first + 1, r.memory.difficulty);
    sqlite3_bind_int(s, first + 2, r.grade);
    sqlite3_bind_int64(s, first + 3, r.last_ms);
    sqlite3_bind_int64(s, first + 4, r.due_ms);
}

// What a form's row keeps besides its memory: the grade of the review
// before the last (0: none), its reviews, those not graded good, and its
// last answer's id.
struct ReviewCounts {
    int previous = 0;
    std::int64_t answers = 0, misses = 0, answer = 0;

    // After an answer with id graded g, the form's state before it being before.
    ReviewCounts after(const ReviewState& before, Grade g, std::int64_t id) const {
        return {before.grade, answers + 1, misses + (g != Grade::good), id};
    }
};

constexpr const char* get_review_sql =
    "SELECT stability, difficulty, grade, last, due, previous, answers, misses FROM review"
    " WHERE program = ?1 AND item = ?2 AND tense = ?3 AND person = ?4 AND mode = ?5";

// One form's row through get (get_review_sql): SQLITE_ROW with its state and
// counts (a damaged count as none), SQLITE_DONE when it has none, or
// SQLite's error.
int get_review(Statement& get, std::string_view program, std::string_view item, std::string_view tense,
               int person, std::string_view mode, ReviewState* state, ReviewCounts* counts) {
    sqlite3_reset(get.stmt);
    get.text(1, program);
    get.text(2, item);
    get.text(3, tense);
    sqlite3_bind_int(get.stmt, 4, person);
    get.text(5, mode);
    const int rc = sqlite3_step(get.stmt);
    if (rc != SQLITE_ROW) return rc;
    *state = review_state_of(get.stmt);
    state->due_ms = sqlite3_column_int64(get.stmt, 4);
    auto count = [&](int c) {
        return sqlite3_column_type(get.stmt, c) == SQLITE_INTEGER
                   ? std::max<std::int64_t>(0, sqlite3_column_int64(get.stmt, c))
                   : 0;
    };
    *counts = {count(5) <= 4 ? static_cast<int>(count(5)) : 0, count(6), count(7), 0};
    return rc;
}

constexpr const char* put_review_sql =
    "INSERT OR REPLACE INTO review VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
constexpr const char* put_answer_due_sql = "INSERT OR REPLACE INTO answer_due VALUES(?1, ?2)";

// One form's row through put (put_review_sql).
bool put_review(Statement& put, std::string_view program, std::string_view item, std::string_view tense,
                int person, std::string_view mode, const ReviewState& state, const ReviewCounts& counts) {
    sqlite3_reset(put.stmt);
    put.text(1, program);
    put.text(2, item);
    put.text(3, tense);
    sqlite3_bind_int(put.stmt, 4, person);
    put.text(5, mode);
    bind_review_state(put.stmt, 6, state);
    sqlite3_bind_int(put.stmt, 11, counts.previous);
    sqlite3_bind_int64(put.stmt, 12, counts.answers);
    sqlite3_bind_int64(put.stmt, 13, counts.misses);
    sqlite3_bind_int64(put.stmt, 14, counts.answer);
    return sqlite3_step(put.stmt) == SQLITE_DONE;
}

// An answer's form's due time before it, through put (put_answer_due_sql).
bool put_answer_due(Statement& put, std::int64_t answer, std::int64_t due) {
    sqlite3_reset(put.stmt);
    sqlite3_bind_int64(put.stmt, 1, answer);
    sqlite3_bind_int64(put.stmt, 2, due);
    return sqlite3_step(put.stmt) == SQLITE_DONE;
}

class SqliteStore final : public ProgressStore {
public:
    SqliteStore(std::string_view program, const std::string& path, ProgressClock clock)
        : program_(program), path_(path), clock_(std::move(clock)) {
        // A failure to open throws nothing here; it leaves db_ null and the reason in error_.
        open();
    }
    ~SqliteStore() override { sqlite3_close_v2(db_); }

    void begin_session() override {
        if (!db_) return;
        Statement s;
        if (!prepare(s,
                     "INSERT INTO session(program, started, device, seq) VALUES(?1, ?2, ?3,"
                     " (SELECT coalesce(max(seq), 0) + 1 FROM session WHERE device = ?3))"))
            return;
        s.text(1, program_);
        sqlite3_bind_int64(s.stmt, 2, clock_());
        sqlite3_bind_int64(s.stmt, 3, device_);
        if (step_done(s)) session_ = sqlite3_last_insert_rowid(db_);
    }

    // The answer, its tries and its place in the schedule: one transaction.
    void record(const Answer& a) override {
        if (!db_) return;
        // The clock is read once, so the answer row and the schedule work from the same moment.
        const std::int64_t now = clock_();
        // IMMEDIATE takes the write lock at the start, where the busy timeout can wait for it. A
        // plain BEGIN would start as a reader and could be refused when it later turned into a
        // writer.
        if (!exec("BEGIN IMMEDIATE")) return;
        // The order matters: insert_tries asks for the rowid that insert_answer has just made. The
        // chain stops at the first failure, so COMMIT is reached with all four parts written or
        // not at all.
        if (insert_answer(a, now) && insert_tries(a) && tally(a) && schedule(a, now) && exec("COMMIT")) {
            // The counters in memory move after COMMIT has succeeded, so they match what the file
            // holds.
            ++answers_;
            latest_ = std::max(latest_, now);
            return;
        }
        // The result is ignored: the first failure is already in error_, and SQLite may have ended
        // the transaction itself after some errors, in which case there is nothing left to roll
        // back.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    void end_session(int score) override {
        if (!db_ || session_ == 0) return;
        Statement s;
        if (!prepare(s, "UPDATE session SET ended = ?, score = ?, answers = ? WHERE id = ?")) return;
        sqlite3_bind_int64(s.stmt, 1, clock_());
        // A negative score means none. The parameter is then left unbound, which SQLite stores as
        // NULL, and read_session_rows turns NULL back into -1.
        if (score >= 0) sqlite3_bind_int(s.stmt, 2, score);
        sqlite3_bind_int(s.stmt, 3, answers_);
        sqlite3_bind_int64(s.stmt, 4, session_);
        step_done(s);
    }

    std::string error() const override { return error_; }

private:
    void fail(const std::string& what) {
        // The first failure is kept, since later ones are often just its consequences. An empty
        // path_ gets no prefix.
        if (error_.empty()) error_ = path_.empty() ? what : path_ + ": " + what;
    }
    void fail_db() { fail(sqlite3_errmsg(db_)); }

    bool insert_answer(const Answer& a, std::int64_t now) {
        Statement s;
        if (!prepare(s,
                     "INSERT INTO answer(session, time, program, item, grp, tense, person, mode,"
                     " form, tries, points, right, gave_up, device, seq) VALUES(?1, ?2, ?3, ?4, ?5, ?6,"
                     " ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14,"
                     " (SELECT coalesce(max(seq), 0) + 1 FROM answer WHERE device = ?14))"))
            return false;
        sqlite3_bind_int64(s.stmt, 14, device_);
        sqlite3_bind_int64(s.stmt, 1, session_);
        sqlite3_bind_int64(s.stmt, 2, now);
        s.text(3, program_);
        s.text(4, a.item);
        s.text(5, a.group);
        s.text(6, a.tense);
        sqlite3_bind_int(s.stmt, 7, a.person);
        s.text(8, a.mode);
        s.text(9, a.form);
        sqlite3_bind_int(s.stmt, 10, a.tries);
        if (a.points >= 0) sqlite3_bind_int(s.stmt, 11, a.points);
        sqlite3_bind_int(s.stmt, 12, a.right ? 1 : 0);
        sqlite3_bind_int(s.stmt, 13, a.gave_up ? 1 : 0);
        if (!step_done(s)) return false;
        answer_id_ = sqlite3_last_insert_rowid(db_);
        return true;
    }

    bool insert_tries(const Answer& a) {
        if (a.typed.empty()) return true;
        const std::int64_t id = answer_id_;
        Statement s;
        if (!prepare(s, "INSERT INTO typed(answer, try, text, right) VALUES(?, ?, ?, ?)")) return false;
        for (std::size_t i = 0; i < a.typed.size(); ++i) {
            sqlite3_reset(s.stmt);
            sqlite3_bind_int64(s.stmt, 1, id);
            sqlite3_bind_int(s.stmt, 2, static_cast<int>(i + 1));
            s.text(3, a.typed[i]);
            sqlite3_bind_int(s.stmt, 4, a.right && i + 1 == a.typed.size() ? 1 : 0);
            if (!step_done(s)) return false;
        }
        if (a.slips.empty()) return true;
        Statement k;
        if (!prepare(k, "INSERT INTO slip(answer, try, kind) VALUES(?, ?, ?)")) return false;
        Statement t;
        if (!prepare(t,
                     "INSERT INTO slip_tally VALUES(?1, ?2, 1) ON CONFLICT DO UPDATE SET times = times + 1"))
            return false;
        for (std::size_t i = 0; i < a.slips.size() && i < a.typed.size(); ++i) {
            if (a.slips[i].empty()) continue;
            sqlite3_reset(k.stmt);
            sqlite3_bind_int64(k.stmt, 1, id);
            sqlite3_bind_int(k.stmt, 2, static_cast<int>(i + 1));
            k.text(3, a.slips[i]);
            sqlite3_reset(t.stmt);
            t.text(1, program_);
            t.text(2, a.slips[i]);
            if (!step_done(k) || !step_done(t)) return false;
        }
        return true;
    }

    // The reports' counts of this form and of its wrong answers.
    bool tally(const Answer& a) {
        Statement f;
        if (!prepare(f,
                     "INSERT INTO form_tally VALUES(?1, ?2, ?3, ?4, 1, ?5) ON CONFLICT DO UPDATE"
                     " SET answers = answers + 1, misses = misses + ?5"))
            return false;
        f.text(1, program_);
        f.text(2, a.item);
        f.text(3, a.group);
        f.text(4, a.form);
        sqlite3_bind_int(f.stmt, 5, first_try(a.tries, a.right, a.gave_up) ? 0 : 1);
        if (!step_done(f)) return false;
        Statement w;
        if (!prepare(w,
                     "INSERT INTO wrong_tally VALUES(?1, ?2, ?3, ?4, ?5, 1) ON CONFLICT DO UPDATE"
                     " SET times = times + 1"))
            return false;
        for (std::size_t i = 0; i < a.typed.size(); ++i) {
            if (a.typed[i].empty() || (a.right && i + 1 == a.typed.size())) continue;
            // Another person's form is a slip of the form asked, not a wrong answer for it.
            if (i < a.slips.size() && a.slips[i] == another_person_slip) continue;
            sqlite3_reset(w.stmt);
            w.text(1, program_);
            w.text(2, a.item);
            w.text(3, a.group);
            w.text(4, a.form);
            w.text(5, a.typed[i]);
            if (!step_done(w)) return false;
        }
        return true;
    }

    // A form's memory and due time after this answer (dalvoren's forms only).
    bool schedule(const Answer& a, std::int64_t now) {
        if (a.tense.empty()) return true;
        const std::string mode = review_mode_of(a);
        Statement get;
        if (!prepare(get, get_review_sql)) return false;
        ReviewState before;
        ReviewCounts counts;
        if (const int rc = get_review(get, program_, a.item, a.tense, a.person, mode, &before, &counts);
            rc != SQLITE_ROW && rc != SQLITE_DONE) {
            fail_db();
            return false;
        }
        const Grade grade = review_grade(a);
        const std::int64_t at = std::max(now, latest_);
        const ReviewState after = review_after(before, grade, at);
        // A damaged memory starts afresh (review_after): no due time to have missed.
        const bool known = before.grade != 0 && review_state_valid(before, at);
        if (!known) before.grade = 0;
        Statement put, due;
        if (!prepare(put, put_review_sql) || !prepare(due, put_answer_due_sql)) return false;
        if (!put_review(put, program_, a.item, a.tense, a.person, mode, after,
                        counts.after(before, grade, answer_id_)) ||
            (known && !put_answer_due(due, answer_id_, before.due_ms))) {
            fail_db();
            return false;
        }
        return true;
    }

    // Opening: nothing is written to a file that is not this history, or
    // whose schema is newer than this program knows.
    void open() {
        std::string why;
        if (path_.empty()) return fail("no HOME or XDG_DATA_HOME to keep it in");
        if (!open_history_for_writing(path_, clock_(), "; nothing recorded", &db_, &device_, &why)) {
            fail(why);
            return close();
        }
        if (!read_latest()) return close();
    }

    void close() {
        sqlite3_close_v2(db_);
        // The other methods test db_ for null, so clearing it is what turns recording off.
        db_ = nullptr;
    }

    bool read_latest() {
        Statement s;
        if (!prepare(s, "SELECT coalesce(max(time), 0) FROM answer WHERE program = ?1 AND time <= ?2"))
            return false;
        s.text(1, program_);
        sqlite3_bind_int64(s.stmt, 2, trusted_until(clock_()));
        if (sqlite3_step(s.stmt) != SQLITE_ROW) return fail_db(), false;
        latest_ = sqlite3_column_int64(s.stmt, 0);
        return true;
    }

    bool exec(const std::string& sql) {
        std::string why;
        if (exec_sql(db_, sql, &why)) return true;
        fail(why);
        return false;
    }

    bool prepare(Statement& s, const char* sql) {
        if (s.prepare(db_, sql)) return true;
        fail_db();
        return false;
    }

    // For statements that return no rows: a row coming back would be treated as a failure, so a
    // SELECT must be stepped directly.
    bool step_done(Statement& s) {
        if (sqlite3_step(s.stmt) == SQLITE_DONE) return true;
        fail_db();
        return false;
    }

    std::string program_;
    std::string path_;
    ProgressClock clock_;
    sqlite3* db_ = nullptr;
    std::int64_t device_ = 1;  // this file's own device, in the device table
    std::int64_t session_ = 0;
    std::int64_t latest_ = 0;     // the program's last answer: the schedule's clock never goes back
    std::int64_t answer_id_ = 0;  // the answer being recorded
    // Answers committed by this object; end_session writes the number into the session row.
    int answers_ = 0;
    std::string error_;
};

// The tables each schema version has (those of version 1, then 2).
constexpr const char* known_tables[] = {"answer",      "session", "review",     "typed",  "form_tally",
                                        "wrong_tally", "slip",    "slip_tally", "device", "answer_due"};
constexpr std::size_t tables_of_version[] = {0, 2, 4, 6, 6, 8, 9, 10};
// The columns the program reads and writes in each, as known_tables lists them.
constexpr const char* known_columns[][15] = {
    {"id", "session", "time", "program", "item", "grp", "tense", "person", "mode", "form", "tries", "points",
     "right", "gave_up"},
    {"id", "program", "started", "ended", "score", "answers"},
    {"program", "item", "tense", "person", "mode", "due"},
    {"answer", "try", "text", "right"},
    {"program", "item", "grp", "form", "answers", "misses"},
    {"program", "item", "grp", "form", "text", "times"},
    {"answer", "try", "kind"},
    {"program", "kind", "times"},
    {"id", "uuid", "name", "own", "copy_of"},
    {"answer", "due"},
};
static_assert(std::size(known_columns) == std::size(known_tables));

bool has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The first column table lacks, or empty.
std::string missing_column(sqlite3* db, std::size_t table, int version) {
    Statement s;
    if (!s.prepare(db, "SELECT name FROM pragma_table_info(?1)")) return "?";
    s.text(1, known_tables[table]);
    std::vector<std::string> columns;
    while (sqlite3_step(s.stmt) == SQLITE_ROW) columns.push_back(s.column_text(0));
    for (const char* column : known_columns[table])
        if (column && !has(columns, column)) return column;
    // The schedule's memory, since version 4.
    if (version >= 4 && known_tables[table] == std::string_view("review"))
        for (const char* column : {"stability", "difficulty", "grade", "last"})
            if (!has(columns, column)) return column;
    // What the report reads of it, since version 7.
    if (version >= 7 && known_tables[table] == std::string_view("review"))
        for (const char* column : {"previous", "answers", "misses", "answer"})
            if (!has(columns, column)) return column;
    // Where each answer and session comes from, since version 6.
    if (version >= 6 && (known_tables[table] == std::string_view("answer") ||
                         known_tables[table] == std::string_view("session")))
        for (const char* column : {"device", "seq"})
            if (!has(columns, column)) return column;
    return {};
}
static_assert(std::size(tables_of_version) == std::size(migrations) + 1);


// A path as an SQLite URI that opens it read-only and immutable.
std::string immutable_uri(const std::string& path) {
    std::string uri = "file:";
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : path) {
        // Other bytes are percent-coded, because '?', '#' and '%' have a meaning of their own in a
        // URI. A space, 0x20, becomes "%20": the high four bits pick '2' and the low four pick
        // '0'.
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    // immutable=1 tells SQLite that the file will not change, so it takes no locks and needs no
    // -wal or -shm file beside it.
    return uri + "?mode=ro&immutable=1";
}

// Runs sql (with program bound to ?1) and hands each row to take.
template <typename Take>
bool read_rows(const std::string& path, const char* sql, std::string_view program, Take take,
               std::string* error) {
    HistoryDb h;
    if (!open_history_for_reading(path, &h, error)) return false;
    // A null connection after a successful open means there is no history yet. That is an empty
    // result, not an error, and take is not called.
    if (!h.db) return true;
    Statement s;
    if (!s.prepare(h.db, sql)) {
        *error = path + ": " + sqlite3_errmsg(h.db);
        return false;
    }
    s.text(1, program);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) take(s);
    if (rc != SQLITE_DONE) {
        *error = path + ": " + sqlite3_errmsg(h.db);
        return false;
    }
    return true;
}

// Whether path's WAL file holds anything beyond its header.
bool wal_has_frames(const std::string& path) {
    struct stat st {};
    return stat((path + "-wal").c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 32;
}

bool copy_file(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) return false;
    std::FILE* out = std::fopen(to.c_str(), "wb");
    bool ok = out != nullptr;
    char buf[1 << 16];
    for (std::size_t n; ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
        ok = std::fwrite(buf, 1, n, out) == n;
    ok = ok && !std::ferror(in);
    std::fclose(in);
    if (out && std::fclose(out) != 0) ok = false;
    return ok;
}

// The file and its WAL copied to a private folder under $TMPDIR and opened
// there read-only, so that SQLite reads the WAL as the writer left it.
bool read_private_copy(const std::string& path, HistoryDb* h, std::string* why) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/drill-history-XXXXXX";
    if (!mkdtemp(folder.data())) {
        *why = std::string("cannot copy its WAL file to read it: ") + std::strerror(errno);
        return false;
    }
    h->copy_folder = folder;
    const std::string copy = folder + "/progress.sqlite";
    if (!copy_file(path, copy) || !copy_file(path + "-wal", copy + "-wal")) {
        *why = std::string("cannot copy its WAL file to read it: ") + std::strerror(errno);
        h->close();
        return false;
    }
    if (sqlite3_open_v2(copy.c_str(), &h->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        *why = sqlite3_errmsg(h->db);
        h->close();
        return false;
    }
    return true;
}

}  // namespace

const int history_schema_version = static_cast<int>(std::size(migrations));

void HistoryDb::close() {
    sqlite3_close_v2(db);
    db = nullptr;
    if (copy_folder.empty()) return;
    for (const char* suffix : {"", "-wal", "-shm"})
        unlink((copy_folder + "/progress.sqlite" + suffix).c_str());
    rmdir(copy_folder.c_str());
    copy_folder.clear();
}

bool check_history(sqlite3* db, int* version, std::string* why) {
    Statement v;
    if (!v.prepare(db, "PRAGMA user_version") || sqlite3_step(v.stmt) != SQLITE_ROW) {
        *why = sqlite3_errmsg(db);
        return false;
    }
    *version = sqlite3_column_int(v.stmt, 0);
    if (*version > history_schema_version) {
        *why = "its schema (version " + std::to_string(*version) + ") is newer than this program's (" +
               std::to_string(history_schema_version) + ")";
        return false;
    }
    Statement t;
    if (*version < 0 || !t.prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table'")) {
        if (*version < 0) {
            *why = "not a progress history (an SQLite database of another kind); left as it was";
            return false;
        }
        *why = sqlite3_errmsg(db);
        return false;
    }
    std::vector<std::string> tables;
    int rc;
    while ((rc = sqlite3_step(t.stmt)) == SQLITE_ROW) tables.push_back(t.column_text(0));
    if (rc != SQLITE_DONE) {
        *why = sqlite3_errmsg(db);
        return false;
    }
    // Another program's database: tables this history does not have, or
    // a version without the tables it needs.
    bool ours = true;
    for (const std::string& name : tables)
        ours = ours &&
               (name.starts_with("sqlite_") ||  // SQLite's own (sqlite_stat1 after ANALYZE)
                std::find(std::begin(known_tables), std::end(known_tables), name) != std::end(known_tables));
    for (std::size_t i = 0; i < tables_of_version[*version]; ++i) ours = ours && has(tables, known_tables[i]);
    if (*version == 0)
        ours = ours && std::all_of(tables.begin(), tables.end(),
                                   [](const std::string& n) { return n.starts_with("sqlite_"); });
    if (!ours) {
        *why = "not a progress history (an SQLite database of another kind); left as it was";
        return false;
    }
    for (std::size_t i = 0; i < tables_of_version[*version]; ++i) {
        if (const std::string column = missing_column(db, i, *version); !column.empty()) {
            *why = std::string("not a progress history (its table ") + known_tables[i] + " has no column " +
                   column + "); left as it was";
            return false;
        }
    }
    return true;
}

namespace {

// The answers of one program from one device, in the order it recorded
// them, each with the latest time the device had recorded by then.
struct AnswerStream {
    Statement s;
    std::size_t device = 0;  // in the order of the devices' ids
    bool has_uuid = false;
    std::string uuid;
    std::int64_t at = std::numeric_limits<std::int64_t>::min();
    bool row = false;
    bool next(std::string* error, sqlite3* db) {
        const int rc = sqlite3_step(s.stmt);
        row = rc == SQLITE_ROW;
        if (row) at = std::max<std::int64_t>(at, sqlite3_column_int64(s.stmt, 8));
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
        *error = sqlite3_errmsg(db);
        return false;
    }
    // Whether this row comes before o's: by that time, the device's id
    // (none first), the number on the device.
    bool before(const AnswerStream& o) const {
        if (at != o.at) return at < o.at;
        if (has_uuid != o.has_uuid) return !has_uuid;
        if (int c = uuid.compare(o.uuid)) return c < 0;
        const std::int64_t seq = sqlite3_column_int64(s.stmt, 9), oseq = sqlite3_column_int64(o.s.stmt, 9);
        if (seq != oseq) return seq < oseq;
        return device < o.device;
    }
};

// A value as SQLite kept it (an integer, a text, even a null in a
// damaged file), to bind again.
struct Value {
    sqlite3_value* v = nullptr;
    explicit Value(sqlite3_value* from) : v(sqlite3_value_dup(from)) {}
    Value(Value&& o) noexcept : v(o.v) { o.v = nullptr; }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    ~Value() { sqlite3_value_free(v); }
};

// Each value of column (an indexed one) in answer, in order: one index
// look-up for each, not a pass over the answers.
bool values_of(sqlite3* db, const char* column, std::vector<Value>* values, std::string* error) {
    const std::string c = column;
    Statement first, after_null, after;
    if (!first.prepare(db, ("SELECT " + c + " FROM answer ORDER BY " + c + " LIMIT 1").c_str()) ||
        !after_null.prepare(
            db, ("SELECT " + c + " FROM answer WHERE " + c + " IS NOT NULL ORDER BY " + c + " LIMIT 1")
                    .c_str()) ||
        !after.prepare(
            db, ("SELECT " + c + " FROM answer WHERE " + c + " > ?1 ORDER BY " + c + " LIMIT 1").c_str())) {
        *error = sqlite3_errmsg(db);
        return false;
    }
    for (Statement* s = &first;;) {
        const int rc = sqlite3_step(s->stmt);
        if (rc == SQLITE_DONE) return true;
        if (rc != SQLITE_ROW || !values->emplace_back(sqlite3_column_value(s->stmt, 0)).v) {
            *error = sqlite3_errmsg(db);
            return false;
        }
        if (sqlite3_value_type(values->back().v) == SQLITE_NULL) {
            s = &after_null;
        } else {
            s = &after;
            sqlite3_reset(after.stmt);
            sqlite3_bind_value(after.stmt, 1, values->back().v);
        }
    }
}

// A form's key from its parts' numbers.
struct FormKey {
    std::uint32_t program, item, tense;
    int person;
    int mode;  // 0 '', 1 vosotros, 2 vos
    bool operator==(const FormKey&) const = default;
};

// The forms' numbers by key, in one flat table (open addressing, kept at
// most half full): a look-up touches one place in memory, not a chain.
class FormNumbers {
public:
    // The key's number, and whether it is new (given the number next).
    std::pair<std::uint32_t, bool> find_or_add(const FormKey& k, std::uint32_t next) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        for (std::size_t mask = slots_.size() - 1, i = hash(k) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.number == none) {
                s = {k, next};
                ++used_;
                return {next, true};
            }
            if (s.key == k) return {s.number, false};
        }
    }

private:
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    struct Slot {
        FormKey key{};
        std::uint32_t number = none;
    };
    static std::size_t hash(const FormKey& k) {
        std::uint64_t h = 0x9E3779B97F4A7C15ULL;
        for (const std::uint64_t v :
             {std::uint64_t{k.program}, std::uint64_t{k.item}, std::uint64_t{k.tense},
              std::uint64_t{static_cast<std::uint32_t>(k.person)}, static_cast<std::uint64_t>(k.mode)}) {
            h = (h ^ v) * 0xBF58476D1CE4E5B9ULL;
            h ^= h >> 31;
        }
        return static_cast<std::size_t>(h);
    }
    void grow() {
        std::vector<Slot> old(slots_.empty() ? 1024 : 2 * slots_.size());
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.number == none) continue;
            std::size_t i = hash(s.key) & mask;
            while (slots_[i].number != none) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// Texts by number, each kept once; the last one asked for at hand (a
// verb's answers mostly follow one another).
struct Names {
    std::unordered_map<std::string, std::uint32_t> ids;
    std::string key;
    std::uint32_t last = 0;
    std::uint32_t of(std::string_view t) {
        if (!ids.empty() && t == key) return last;
        key.assign(t);
        auto [at, added] = ids.try_emplace(key, static_cast<std::uint32_t>(ids.size()));
        return last = at->second;
    }
};

// Whether every wrong try of the answer aliased a was only an accent away
// (its grade hard, review_grade), in SQL over its recorded slips.
std::string every_slip_an_accent_sql(const char* a) {
    const std::string id = std::string(a) + ".id", tries = std::string(a) + ".tries";
    return "(" + tries + " > 1 AND (SELECT count(*) FROM slip WHERE answer = " + id + " AND try < " + tries +
           " AND kind = 'accent') = " + tries + " - 1)";
}

std::string_view column_view(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    return t ? std::string_view(reinterpret_cast<const char*>(t),
                                static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
             : std::string_view();
}

// An answer the schedule uses, with its form's state before and after it.
struct ScheduledAnswer {
    std::string program;
    std::string_view item, tense;  // as recorded, valid during the visit
    int person = 0;
    std::string mode;  // the sessions that ask it, as review_mode_of
    ReviewState after;
    std::int64_t id = 0;  // the answer's row
    // The form's number, from 0 in the order of the forms' first answers
    // (first: this is its first), and its state before this answer.
    std::size_t form_index = 0;
    bool first = false;
    ReviewState before;
};

// Every answer the schedule uses, a program's after another's, in time
// order, through the schedule as the store works it out: each device's
// answers in the order it recorded them, each at the latest time its
// device had recorded by then (a clock set back counts from there), the
// devices' answers interleaved by those times (then by the device's id,
// then its number), so nothing is sorted.  Answers dated more than a day
// after now_ms are damaged: kept, not used.
bool replay_schedule(sqlite3* db, std::int64_t now_ms,
                     const std::function<void(const ScheduledAnswer&)>& visit, std::string* error) {
    std::vector<Value> programs;
    if (!values_of(db, "program", &programs, error)) return false;
    // The devices: an older file read as it is has one, behind a view.
    std::vector<Value> devices;
    {
        Statement v;
        if (!v.prepare(db, "SELECT 1 FROM sqlite_temp_master WHERE name = 'answer' AND type = 'view'")) {
            *error = sqlite3_errmsg(db);
            return false;
        }
        if (sqlite3_step(v.stmt) == SQLITE_ROW) {
            Statement one;
            if (!one.prepare(db, "SELECT 1") || sqlite3_step(one.stmt) != SQLITE_ROW) {
                *error = sqlite3_errmsg(db);
                return false;
            }
            devices.emplace_back(sqlite3_column_value(one.stmt, 0));
        } else if (!values_of(db, "device", &devices, error)) {
            return false;
        }
    }
    Statement uuid;
    if (!uuid.prepare(db, "SELECT uuid FROM device WHERE id = ?1")) {
        *error = sqlite3_errmsg(db);
        return false;
    }
    Names program_ids, items, tenses;
    FormNumbers form_numbers;
    std::vector<ReviewState> states;
    ScheduledAnswer r;
    const std::int64_t until = trusted_until(now_ms);
    for (const Value& program_value : programs) {
        const unsigned char* program_text = sqlite3_value_text(program_value.v);
        const std::string p = program_text ? reinterpret_cast<const char*>(program_text) : "";
        std::vector<AnswerStream> streams(devices.size());
        for (std::size_t i = 0; i < devices.size(); ++i) {
            AnswerStream& d = streams[i];
            d.device = i;
            sqlite3_reset(uuid.stmt);
            sqlite3_bind_value(uuid.stmt, 1, devices[i].v);
            if (sqlite3_step(uuid.stmt) == SQLITE_ROW && sqlite3_column_type(uuid.stmt, 0) != SQLITE_NULL) {
                d.has_uuid = true;
                d.uuid = uuid.column_text(0);
            }
            // By the device's numbers (its index), not by time: the program
            // and the time only filter.
            if (!d.s.prepare(db, ("SELECT a.id, a.item, a.tense, a.person, a.mode, a.tries, a.right,"
                                  " a.gave_up, a.time, a.seq, " +
                                  every_slip_an_accent_sql("a") +
                                  " FROM answer AS a WHERE a.device IS ?1 AND +a.program IS ?2 AND"
                                  " a.tense <> '' AND +a.time <= ?3 ORDER BY a.seq")
                                     .c_str())) {
                *error = sqlite3_errmsg(db);
                return false;
            }
            sqlite3_bind_value(d.s.stmt, 1, devices[i].v);
            sqlite3_bind_value(d.s.stmt, 2, program_value.v);
            sqlite3_bind_int64(d.s.stmt, 3, until);
            if (!d.next(error, db)) return false;
        }
        r.program = p;
        const std::uint32_t program_id = program_ids.of(p);
        for (;;) {
            AnswerStream* next = nullptr;
            for (AnswerStream& d : streams)
                if (d.row && (!next || d.before(*next))) next = &d;
            if (!next) break;
            sqlite3_stmt* s = next->s.stmt;
            r.id = sqlite3_column_int64(s, 0);
            r.person = sqlite3_column_int(s, 3);
            const unsigned char* mode = sqlite3_column_text(s, 4);
            const bool vos = mode && sqlite3_column_bytes(s, 4) == 3 && std::memcmp(mode, "vos", 3) == 0;
            const int mode_code = r.person != 5 ? 0 : vos ? 2 : 1;
            static const char* const mode_names[] = {"", "vosotros", "vos"};
            r.mode = mode_names[mode_code];
            r.item = column_view(s, 1);
            r.tense = column_view(s, 2);
            const FormKey key{program_id, items.of(r.item), tenses.of(r.tense), r.person, mode_code};
            const auto [number, added] =
                form_numbers.find_or_add(key, static_cast<std::uint32_t>(states.size()));
            if (added) states.emplace_back();
            r.form_index = number;
            r.first = added;
            ReviewState& state = states[r.form_index];
            r.before = state;
            state = review_after(state,
                                 review_grade(sqlite3_column_int(s, 5), sqlite3_column_int(s, 6) != 0,
                                              sqlite3_column_int(s, 7) != 0, sqlite3_column_int(s, 10) != 0),
                                 std::max<std::int64_t>(state.last_ms, next->at));
            r.after = state;
            visit(r);
            if (!next->next(error, db)) return false;
        }
    }
    return true;
}

}  // namespace

bool rebuild_review(sqlite3* db, std::int64_t now_ms, std::string* error) {
    if (!exec_sql(db, "DELETE FROM review; DELETE FROM answer_due", error)) return false;
    struct Form {
        std::string program, item, tense, mode;
        int person = 0;
        ReviewState state;
        ReviewCounts counts;
    };
    std::vector<Form> forms;
    Statement put, due;
    if (!put.prepare(db, put_review_sql) || !due.prepare(db, put_answer_due_sql)) {
        *error = sqlite3_errmsg(db);
        return false;
    }
    bool put_failed = false;
    if (!replay_schedule(
            db, now_ms,
            [&](const ScheduledAnswer& r) {
                if (r.first)
                    forms.push_back(
                        {r.program, std::string(r.item), std::string(r.tense), r.mode, r.person, {}, {}});
                else if (!put_failed) put_failed = !put_answer_due(due, r.id, r.before.due_ms);
                Form& f = forms[r.form_index];
                f.state = r.after;
                f.counts = f.counts.after(r.before, static_cast<Grade>(r.after.grade), r.id);
            },
            error))
        return false;
    for (const Form& f : forms)
        if (put_failed || !put_review(put, f.program, f.item, f.tense, f.person, f.mode, f.state, f.counts)) {
            *error = sqlite3_errmsg(db);
            return false;
        }
    return true;
}

bool update_review(sqlite3* db, std::int64_t now_ms, std::int64_t after_id, bool* updated,
                   std::string* error) {
    *updated = false;
    auto failed = [&] {
        *error = sqlite3_errmsg(db);
        return false;
    };
    const std::int64_t trusted = trusted_until(now_ms);
    // The order of the older answers is kept only when each device's new
    // answers come after its older ones, and no older answer waits for the
    // clock to be trusted (the full rebuild would take it in now).
    Statement order;
    if (!order.prepare(
            db,
            "SELECT 1 FROM (SELECT device, program, min(seq) AS first FROM answer WHERE id > ?1"
            "  GROUP BY 1, 2) AS n"
            " WHERE EXISTS (SELECT 1 FROM answer AS o WHERE o.device = n.device AND o.seq >= n.first"
            "  AND o.id <= ?1)"
            "  OR EXISTS (SELECT 1 FROM answer AS o WHERE o.program = n.program AND o.time > ?2"
            "  AND o.id <= ?1 AND o.tense <> '')"))
        return failed();
    sqlite3_bind_int64(order.stmt, 1, after_id);
    sqlite3_bind_int64(order.stmt, 2, trusted);
    if (const int rc = sqlite3_step(order.stmt); rc == SQLITE_ROW) return true;
    else if (rc != SQLITE_DONE) return failed();
    // The new answers in time order, as replay_schedule takes them.
    Statement s;
    if (!s.prepare(
            db,
            (std::string() +
             // Each new answer's time counted from the latest of its device
             // before it: its older answers' latest (the latest time first,
             // down to one of the device's) and the new ones' before it.
             "WITH g AS (SELECT device, program FROM answer WHERE id > ?1 GROUP BY 1, 2),"
             " base AS MATERIALIZED (SELECT g.device, g.program, (SELECT o.time FROM answer AS o INDEXED BY"
             "  answer_by_program WHERE o.program = g.program AND o.time <= ?2 AND o.device = g.device"
             "  AND o.id <= ?1 AND o.tense <> '' ORDER BY o.time DESC LIMIT 1) AS last FROM g)"
             " SELECT n.program, n.item, n.tense, n.person, n.mode, n.tries, n.right, n.gave_up,"
             " max(n.run, coalesce(base.last, n.run)) AS at, " +
             every_slip_an_accent_sql("n") +
             ", n.id FROM ("
             "  SELECT a.id, a.program, a.item, a.tense, a.person, a.mode, a.tries, a.right, a.gave_up,"
             "   a.seq, a.device,"
             "   max(a.time) OVER (PARTITION BY a.device, a.program ORDER BY a.seq"
             "   ROWS UNBOUNDED PRECEDING) AS run"
             "  FROM answer AS a WHERE a.id > ?1 AND a.tense <> '' AND a.time <= ?2) AS n"
             " JOIN base ON base.device = n.device AND base.program = n.program"
             " LEFT JOIN device AS d ON d.id = n.device ORDER BY at, d.uuid, n.seq")
                .c_str()))
        return failed();
    sqlite3_bind_int64(s.stmt, 1, after_id);
    sqlite3_bind_int64(s.stmt, 2, trusted);
    Statement get, put;
    if (!get.prepare(db, get_review_sql) || !put.prepare(db, put_review_sql)) return failed();
    using Key = std::tuple<std::string, std::string, std::string, int, std::string>;
    struct Form {
        ReviewState state;
        ReviewCounts counts;
    };
    std::map<Key, Form> forms;
    std::vector<std::pair<std::int64_t, std::int64_t>> dues;  // each new answer's form's due before it
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        Answer a;
        a.person = sqlite3_column_int(s.stmt, 3);
        a.mode = s.column_text(4);
        const std::int64_t at = sqlite3_column_int64(s.stmt, 8);
        Key key{s.column_text(0), s.column_text(1), s.column_text(2), a.person, review_mode_of(a)};
        auto found = forms.find(key);
        if (found == forms.end()) {
            // The form's state as its older answers left it; the new answer
            // must come after every one of them.
            Form before;
            if (const int g = get_review(get, std::get<0>(key), std::get<1>(key), std::get<2>(key), a.person,
                                         std::get<4>(key), &before.state, &before.counts);
                g == SQLITE_ROW) {
                if (!review_state_valid(before.state, now_ms) || before.state.grade == 0 ||
                    before.state.last_ms >= at)
                    return true;
            } else if (g != SQLITE_DONE) {
                return failed();
            }
            found = forms.emplace(std::move(key), before).first;
        }
        Form& f = found->second;
        const std::int64_t id = sqlite3_column_int64(s.stmt, 10);
        const Grade grade =
            review_grade(sqlite3_column_int(s.stmt, 5), sqlite3_column_int(s.stmt, 6) != 0,
                         sqlite3_column_int(s.stmt, 7) != 0, sqlite3_column_int(s.stmt, 9) != 0);
        if (f.state.grade != 0) dues.emplace_back(id, f.state.due_ms);
        f.counts = f.counts.after(f.state, grade, id);
        f.state = review_after(f.state, grade, std::max<std::int64_t>(f.state.last_ms, at));
    }
    if (rc != SQLITE_DONE) return failed();
    for (const auto& [key, f] : forms)
        if (!put_review(put, std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key),
                        std::get<4>(key), f.state, f.counts))
            return failed();
    Statement due;
    if (!due.prepare(db, put_answer_due_sql)) return failed();
    for (const auto& [id, at] : dues)
        if (!put_answer_due(due, id, at)) return failed();
    *updated = true;
    return true;
}

bool open_history_for_writing(const std::string& path, std::int64_t now_ms, const char* refused, sqlite3** db,
                              std::int64_t* device, std::string* error) {
    *db = nullptr;
    if (!make_parent_folders(path, error)) return false;
    if (struct stat st{}; lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        *error = std::string("not a regular file") + refused;
        return false;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    auto failed = [&](const std::string& why) {
        *error = why;
        sqlite3_close_v2(*db);
        *db = nullptr;
        return false;
    };
    if (sqlite3_open_v2(path.c_str(), db, flags, nullptr) != SQLITE_OK)
        return failed(*db ? sqlite3_errmsg(*db) : "cannot open");
    sqlite3_busy_timeout(*db, busy_timeout_ms);
    int version = 0;
    std::string why;
    if (!check_history(*db, &version, &why)) return failed(why + refused);
    const char* journal = history_journal_mode(path);
    if (!exec_sql(*db, std::string("PRAGMA journal_mode=") + journal, &why) ||
        !exec_sql(*db, "PRAGMA synchronous=NORMAL", &why))
        return failed(why);
    // Inside one write transaction, so that two programs starting at once
    // upgrade it once.
    bool asked = false;
    const std::string name = progress_device_name(&asked);
    if (!upgrade_history(*db, now_ms, name, asked, &why)) return failed(why);
    Statement s;
    if (!s.prepare(*db, "SELECT id FROM device WHERE own = 1 ORDER BY id LIMIT 1"))
        return failed(sqlite3_errmsg(*db));
    if (sqlite3_step(s.stmt) != SQLITE_ROW) return failed("no device of its own in it");
    *device = sqlite3_column_int64(s.stmt, 0);
    return true;
}

bool rebuild_tallies(sqlite3* db, std::string* error) {
    return exec_sql(db,
                    "DELETE FROM form_tally; DELETE FROM wrong_tally; DELETE FROM slip_tally;"
                    "INSERT INTO form_tally SELECT program, item, grp, form, count(*),"
                    "  sum(NOT (right AND NOT gave_up AND tries = 1)) FROM answer GROUP BY 1, 2, 3, 4;"
                    "INSERT INTO wrong_tally SELECT a.program, a.item, a.grp, a.form, t.text, count(*)"
                    "  FROM typed AS t JOIN answer AS a ON a.id = t.answer WHERE NOT t.right AND t.text <> ''"
                    "  AND NOT EXISTS (SELECT 1 FROM slip AS s WHERE s.answer = t.answer AND s.try = t.try"
                    "   AND s.kind = '" +
                        std::string(another_person_slip) +
                        "')"
                        "  GROUP BY 1, 2, 3, 4, 5;"
                        "INSERT INTO slip_tally SELECT a.program, s.kind, count(*)"
                        "  FROM slip AS s JOIN answer AS a ON a.id = s.answer GROUP BY 1, 2;",
                    error);
}

bool add_tallies(sqlite3* db, std::int64_t after_id, std::string* error) {
    const std::string after = std::to_string(after_id);
    return exec_sql(
        db,
        "INSERT INTO form_tally SELECT program, item, grp, form, count(*),"
        "  sum(NOT (right AND NOT gave_up AND tries = 1)) FROM answer WHERE id > " +
            after +
            " GROUP BY 1, 2, 3, 4"
            " ON CONFLICT DO UPDATE SET answers = answers + excluded.answers,"
            " misses = misses + excluded.misses;"
            "INSERT INTO wrong_tally SELECT a.program, a.item, a.grp, a.form, t.text, count(*)"
            "  FROM typed AS t JOIN answer AS a ON a.id = t.answer WHERE t.answer > " +
            after +
            " AND NOT t.right AND t.text <> ''"
            "  AND NOT EXISTS (SELECT 1 FROM slip AS s WHERE s.answer = t.answer AND s.try = t.try"
            "   AND s.kind = '" +
            std::string(another_person_slip) +
            "')"
            "  GROUP BY 1, 2, 3, 4, 5 ON CONFLICT DO UPDATE SET times = times + excluded.times;"
            "INSERT INTO slip_tally SELECT a.program, s.kind, count(*)"
            "  FROM slip AS s JOIN answer AS a ON a.id = s.answer WHERE s.answer > " +
            after + " GROUP BY 1, 2 ON CONFLICT DO UPDATE SET times = times + excluded.times;",
        error);
}

bool upgrade_history(sqlite3* db, std::int64_t now_ms, const std::string& device_name, bool rename,
                     std::string* error, bool schedule) {
    auto rollback = [&] {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (!exec_sql(db, "BEGIN IMMEDIATE", error)) return false;
    // The check again inside the transaction: another program may have upgraded it.
    int version = 0;
    if (!check_history(db, &version, error)) return rollback();
    for (int v = version; v < history_schema_version; ++v)
        if (!exec_sql(db, migrations[v], error)) return rollback();
    // The schedule derived again where the upgrade made its tables anew.
    if (schedule && version < 7 && !rebuild_review(db, now_ms, error)) return rollback();
    if (version < history_schema_version &&
        !exec_sql(db, "PRAGMA user_version = " + std::to_string(history_schema_version), error))
        return rollback();
    // The own device's name: given when it has none, or when one is asked for.
    if (!device_name.empty()) {
        Statement n;
        if (!n.prepare(db,
                       "UPDATE device SET name = ?1 WHERE own = 1 AND (name = '' OR (?2 AND name <> ?1))")) {
            *error = sqlite3_errmsg(db);
            return rollback();
        }
        n.text(1, device_name);
        sqlite3_bind_int(n.stmt, 2, rename ? 1 : 0);
        if (sqlite3_step(n.stmt) != SQLITE_DONE) {
            *error = sqlite3_errmsg(db);
            return rollback();
        }
    }
    return exec_sql(db, "COMMIT", error) || rollback();
}

const char* history_journal_mode(const std::string& path) {
    const std::string folder = progress_sync_folder();
    return !folder.empty() && path.starts_with(folder + "/") ? "DELETE" : "WAL";
}

std::string progress_sync_folder() {
    const char* folder = std::getenv("DRILL_SYNC_DIR");
    if (!folder || folder[0] != '/') return {};
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    return f;
}

std::string progress_device_name(bool* asked) {
    constexpr std::size_t longest = 64;  // bytes, cut at a character's start
    std::string name;
    if (asked) *asked = false;
#ifdef __EMSCRIPTEN__
    name = "this browser";
#else
    if (const char* given = std::getenv("DRILL_DEVICE_NAME"); given && *given) {
        name = given;
        if (asked) *asked = true;
    } else {
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) == 0) name = host;
    }
#endif
    if (name.size() > longest) {
        std::size_t cut = longest;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return name;
}

// Read-write where it may be, so that closing the last connection
// checkpoints the WAL and removes the -wal and -shm files (a read-only
// connection to a WAL database leaves them behind); read-only where it may
// not; immutable where even that cannot open it (a WAL file in a folder
// that cannot be written).  Nothing is written to the file either way: an
// older schema gets its missing tables as temporary ones.
bool open_history_for_reading(const std::string& path, HistoryDb* h, std::string* error,
                              std::int64_t now_ms) {
    h->close();
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    // A FIFO or a device would hang or read as something else.
    if (!S_ISREG(st.st_mode)) {
        *error = path + ": not a regular file";
        return false;
    }
    std::string why = "cannot open";
    int version = -1;
    const std::string uri = immutable_uri(path);
    struct Way {
        const char* name;
        int flags;
    };
    // One thread uses a report's connection: no mutex taken at each call.
    const Way ways[] = {{path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX},
                        {path.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX},
                        {uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX}};
    for (const Way& way : ways) {
        // An immutable file leaves out its WAL: one with answers in it is
        // read from a private copy of both files instead.
        if (way.name == uri.c_str() && wal_has_frames(path)) {
            if (!read_private_copy(path, h, &why)) break;
            if (check_history(h->db, &version, &why)) break;
            h->close();
            continue;
        }
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(way.name, &db, way.flags, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, busy_timeout_ms);
            if (check_history(db, &version, &why)) {
                h->db = db;
                break;
            }
            // This history's refusals hold whichever way the file is opened.
            if (version > history_schema_version || why.starts_with("not a progress history")) {
                sqlite3_close_v2(db);
                *error = path + ": " + why;
                return false;
            }
        } else if (db) {
            why = sqlite3_errmsg(db);
        }
        sqlite3_close_v2(db);
    }
    if (!h->db) {
        *error = path + ": " + why;
        return false;
    }
    if (version == 0) {  // no history in it yet
        h->close();
        return true;
    }
    for (int v = version; v < history_schema_version; ++v) {
        if (v == 0) continue;
        std::string sql = migrations[v];
        // The same tables, temporary (CREATE TABLE x -> CREATE TEMP TABLE x),
        // filled as the upgrade fills them; no index, no change to a row.
        std::string temp;
        for (std::size_t at = 0; at < sql.size();) {
            const std::size_t end = sql.find(';', at);
            std::string statement = sql.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? sql.size() : end + 1;
            if (statement.starts_with("CREATE TABLE"))
                temp += "CREATE TEMP TABLE" + statement.substr(12) + ";";
            // A table an upgrade makes anew: the temporary one made before it, never the file's.
            if (statement.starts_with("DROP TABLE "))
                temp += "DROP TABLE IF EXISTS temp." + statement.substr(11) + ";";
            // The device of a file read as it is stays unknown: no id made up at each read.
            if (statement.starts_with("INSERT INTO") && !statement.starts_with("INSERT INTO device"))
                temp += statement + ";";
        }
        // The columns version 6 adds (ALTER TABLE has no temporary form): a
        // temporary view in front of each table, as the upgrade fills them.
        if (v == 5)
            temp +=
                "CREATE TEMP VIEW answer AS SELECT *, 1 AS device, id AS seq FROM main.answer;"
                "CREATE TEMP VIEW session AS SELECT *, 1 AS device, id AS seq FROM main.session;";
        if (!exec_sql(h->db, temp, &why)) {
            *error = path + ": " + why;
            return false;
        }
    }
    if (version < 7 && !rebuild_review(h->db, now_ms, &why)) {
        *error = path + ": " + why;
        return false;
    }
    return true;
}

std::int64_t progress_system_now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string progress_path() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative XDG_DATA_HOME is ignored and HOME is tried next. With HOME=/home/u the result is
    // /home/u/.local/share/spanish-drills/progress.sqlite.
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
    // Unset and empty both mean on. With any other word than on or off, *on is left as it was.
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

// Returns a store even if the file could not be opened; the caller learns of that from error().
std::unique_ptr<ProgressStore> open_sqlite_store(std::string_view program, const std::string& path,
                                                 ProgressClock clock) {
    return std::make_unique<SqliteStore>(program, path, std::move(clock));
}

bool read_answers(const std::string& path, std::string_view program, std::vector<AnswerRow>* rows,
                  std::string* error) {
    rows->clear();
    const char* sql =
        "SELECT time, session, item, grp, tense, person, mode, form, tries, points, right, gave_up,"
        " (SELECT group_concat(text, char(31)) FROM (SELECT text FROM typed WHERE answer = a.id ORDER BY "
        "try)),"
        " (SELECT count(*) FROM typed WHERE answer = a.id),"
        " (SELECT group_concat(try || char(30) || kind, char(31)) FROM slip WHERE answer = a.id)"
        " FROM answer AS a WHERE ?1 = '' OR program = ?1 ORDER BY time, id";
    return read_rows(
        path, sql, program,
        [&](const Statement& s) {
            AnswerRow r;
            r.time_ms = sqlite3_column_int64(s.stmt, 0);
            r.session = sqlite3_column_int64(s.stmt, 1);
            r.answer.item = s.column_text(2);
            r.answer.group = s.column_text(3);
            r.answer.tense = s.column_text(4);
            r.answer.person = sqlite3_column_int(s.stmt, 5);
            r.answer.mode = s.column_text(6);
            r.answer.form = s.column_text(7);
            r.answer.tries = sqlite3_column_int(s.stmt, 8);
            r.answer.points =
                sqlite3_column_type(s.stmt, 9) == SQLITE_NULL ? -1 : sqlite3_column_int(s.stmt, 9);
            r.answer.right = sqlite3_column_int(s.stmt, 10) != 0;
            r.answer.gave_up = sqlite3_column_int(s.stmt, 11) != 0;
            const std::string typed = s.column_text(12);
            for (std::size_t at = 0, n = 0; n < static_cast<std::size_t>(sqlite3_column_int(s.stmt, 13));
                 ++n) {
                const std::size_t end = typed.find('\x1f', at);
                r.answer.typed.push_back(
                    typed.substr(at, end == std::string::npos ? std::string::npos : end - at));
                at = end == std::string::npos ? typed.size() : end + 1;
            }
            // Each slip as its try and kind; none known, none listed.
            const std::string slips = s.column_text(14);
            for (std::size_t at = 0; at < slips.size();) {
                std::size_t end = slips.find('\x1f', at);
                if (end == std::string::npos) end = slips.size();
                const std::string one = slips.substr(at, end - at);
                at = end + 1;
                const std::size_t mark = one.find('\x1e');
                if (mark == std::string::npos) continue;
                const long n = std::strtol(one.c_str(), nullptr, 10);
                if (n < 1 || n > static_cast<long>(r.answer.typed.size())) continue;
                r.answer.slips.resize(r.answer.typed.size());
                r.answer.slips[static_cast<std::size_t>(n - 1)] = one.substr(mark + 1);
            }
            rows->push_back(std::move(r));
        },
        error);
}

bool read_session_rows(const std::string& path, std::string_view program, std::vector<SessionRow>* sessions,
                       std::string* error) {
    sessions->clear();
    const char* sql =
        "SELECT id, started, ended, score, answers FROM session"
        " WHERE ?1 = '' OR program = ?1 ORDER BY started, id";
    return read_rows(
        path, sql, program,
        [&](const Statement& s) {
            SessionRow r;
            r.id = sqlite3_column_int64(s.stmt, 0);
            r.started_ms = sqlite3_column_int64(s.stmt, 1);
            r.ended_ms = sqlite3_column_type(s.stmt, 2) == SQLITE_NULL ? -1 : sqlite3_column_int64(s.stmt, 2);
            r.score = sqlite3_column_type(s.stmt, 3) == SQLITE_NULL ? -1 : sqlite3_column_int(s.stmt, 3);
            r.answers = sqlite3_column_int(s.stmt, 4);
            sessions->push_back(r);
        },
        error);
}
