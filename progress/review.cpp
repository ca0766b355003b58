/*
 * Works out a form's next memory and due time after an answer, and reads the stored schedule to
 * list or count what is due. The pure functions on times and states are shared with the SQLite
 * store, which runs them when it records an answer and when it replays the whole history, so a
 * change to them alters both. The two queries follow one path: open the history for reading,
 * accept an absent one as an empty result, take the present from schedule_now, then step through
 * the review rows. SQLite errors while querying leave through fail, with the path in front.
 */
#include "review.h"

#include <algorithm>
#include <limits>

#include "history_db.h"

namespace {

constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;

// A clock set back counts from the history's last answer instead.
std::int64_t schedule_now(sqlite3* db, std::string_view program, std::int64_t now_ms) {
    Statement s;
    if (!s.prepare(db, "SELECT max(time) FROM answer WHERE program = ?1 AND time <= ?2")) return now_ms;
    s.text(1, program);
    // An answer dated two hours ahead moves the schedule's clock forward to it; one dated three
    // days ahead is past the limit and is ignored.
    sqlite3_bind_int64(s.stmt, 2, trusted_until(now_ms));
    // max() over no rows still returns one row, holding NULL, so the type tells an empty history
    // from a real time.
    if (sqlite3_step(s.stmt) == SQLITE_ROW && sqlite3_column_type(s.stmt, 0) != SQLITE_NULL)
        return std::max<std::int64_t>(now_ms, sqlite3_column_int64(s.stmt, 0));
    return now_ms;
}

// The form modes a session asks besides "": vosotros or vos forms.
std::string extra_mode(std::string_view session_mode) {
    // No row has mode "-", since review_mode_of yields only "", "vosotros" or "vos", so a plain
    // session matches just the rows with an empty mode. Passing "" instead would switch off the
    // mode filter in due_summary.
    return session_mode == "plain" ? std::string("-") : std::string(session_mode);
}

bool fail(const std::string& path, sqlite3* db, std::string* error) {
    *error = path + ": " + sqlite3_errmsg(db);
    return false;
}

}  // namespace

std::int64_t time_after(std::int64_t t, std::int64_t d) {
    constexpr std::int64_t last = std::numeric_limits<std::int64_t>::max();
    // Compares before adding, because signed overflow is undefined: with t five below the maximum
    // and d a day, the result is the maximum. Only a positive d is guarded this way.
    return d > 0 && t > last - d ? last : t + d;
}

std::int64_t trusted_until(std::int64_t now_ms) { return time_after(now_ms, day_ms); }

bool review_state_valid(const ReviewState& s, std::int64_t now_ms) {
    if (s.grade == 0) return s.memory.stability == 0 && s.memory.difficulty == 0;
    return s.grade >= 1 && s.grade <= 4 && fsrs_valid(s.memory) && s.memory.stability > 0 &&
           s.last_ms <= trusted_until(now_ms);
}

ReviewState review_after(const ReviewState& s, Grade g, std::int64_t now_ms) {
    // A never-reviewed state also passes review_state_valid, so the grade is tested separately.
    // The day count below divides integers before the cast: 47 hours give 1 day, not 2.
    const bool known = s.grade != 0 && review_state_valid(s, now_ms);
    // Whole days since the last review; 0 on its day (FSRS's short term).
    const double days = known && now_ms > s.last_ms ? static_cast<double>((now_ms - s.last_ms) / day_ms) : 0;
    const Memory m = fsrs_next(known ? s.memory : Memory{}, days, g);
    return {m, static_cast<int>(g), now_ms, time_after(now_ms, fsrs_interval_days(m.stability) * day_ms)};
}

std::string review_mode_of(const Answer& a) {
    // Only the fifth person splits by mode, and there every mode but "vos" counts as "vosotros".
    // replay_schedule has its own copy of this mapping, and the two must agree or a rebuild would
    // file forms under other keys.
    if (a.person != 5) return "";
    return a.mode == "vos" ? "vos" : "vosotros";
}

bool due_forms(const std::string& path, std::string_view program, std::string_view mode, std::int64_t now_ms,
               std::vector<DueForm>* forms, std::string* error) {
    forms->clear();
    HistoryDb h;
    if (!open_history_for_reading(path, &h, error, now_ms)) return false;
    // No database here means no history yet, which is success with an empty list.
    if (!h.db) return true;
    const std::int64_t now = schedule_now(h.db, program, now_ms);
    Statement s;
    // If verb A has forms due at 5 and 9 and verb B one at 7, the order is A, A, B: vd ranks whole
    // verbs, not single rows. Sorting by item next keeps verbs with equal vd from interleaving.
    if (!s.prepare(h.db,
                   // One pass over the due rows: each verb's and each tense's most
                   // overdue form beside every row.
                   "SELECT item, tense, person, due FROM (SELECT item, tense, person, due,"
                   "  min(due) OVER (PARTITION BY item) AS vd, min(due) OVER (PARTITION BY item, tense) AS td"
                   "  FROM review WHERE program = ?1 AND due <= ?2 AND (mode = '' OR mode = ?3))"
                   " ORDER BY vd, item, td, tense, person"))
        return fail(path, h.db, error);
    s.text(1, program);
    sqlite3_bind_int64(s.stmt, 2, now);
    s.text(3, extra_mode(mode));
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
        forms->push_back({s.column_text(0), s.column_text(1), sqlite3_column_int(s.stmt, 2),
                          sqlite3_column_int64(s.stmt, 3)});
    // The loop also ends on an error, so only SQLITE_DONE is success; on failure the list may hold
    // the rows read so far.
    return rc == SQLITE_DONE || fail(path, h.db, error);
}

bool due_summary(const std::string& path, std::string_view program, std::string_view mode,
                 std::int64_t now_ms, DueSummary* summary, std::string* error, const FormCheck& drawable,
                 const std::vector<std::int64_t>& due_by) {
    *summary = {};
    // Sized before opening, so an absent history still gives one zero for each time asked.
    summary->due_by.assign(due_by.size(), 0);
    HistoryDb h;
    if (!open_history_for_reading(path, &h, error, now_ms)) return false;
    if (!h.db) return true;
    const std::int64_t now = schedule_now(h.db, program, now_ms);
    Statement s;
    if (!s.prepare(h.db,
                   "SELECT item, tense, person, mode, due, stability, difficulty, grade, last FROM review"
                   " WHERE program = ?1 AND (?2 = '' OR mode = '' OR mode = ?2)"))
        return fail(path, h.db, error);
    s.text(1, program);
    s.text(2, mode.empty() ? std::string() : extra_mode(mode));
    // A memory FSRS could not have written by now: a number of another
    // type or out of its bounds.
    const std::int64_t until = trusted_until(now_ms);
    // Types are checked before values because SQLite silently converts: a text such as "abc" would
    // read as 0.
    auto damaged = [&] {
        auto number = [&](int c) {
            const int t = sqlite3_column_type(s.stmt, c);
            return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
        };
        if (!number(5) || !number(6) || sqlite3_column_type(s.stmt, 7) != SQLITE_INTEGER ||
            sqlite3_column_type(s.stmt, 8) != SQLITE_INTEGER)
            return true;
        const double stability = sqlite3_column_double(s.stmt, 5),
                     difficulty = sqlite3_column_double(s.stmt, 6);
        // Read as 64 bits so that a huge value cannot wrap into range: 4294967297 read as an int
        // would be 1.
        const std::int64_t grade = sqlite3_column_int64(s.stmt, 7);
        return !(stability >= fsrs_min_stability && stability <= fsrs_max_stability && difficulty >= 1 &&
                 difficulty <= 10 && grade >= 1 && grade <= 4 && sqlite3_column_int64(s.stmt, 8) <= until);
    };
    // The texts in buffers kept from row to row.
    std::string item, tense;
    auto assign = [&](std::string& to, int column) {
        // The text is fetched before its byte count, so the count is that of the UTF-8 form; NULL
        // becomes an empty string.
        const unsigned char* t = sqlite3_column_text(s.stmt, column);
        to.assign(t ? reinterpret_cast<const char*>(t) : "",
                  t ? static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, column)) : 0);
    };
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        // Counted ahead of the drawable test, so refused rows are included.
        summary->damaged += damaged();
        if (drawable) {
            assign(item, 0);
            assign(tense, 1);
            if (!drawable(item, tense, sqlite3_column_int(s.stmt, 2))) {
                ++summary->skipped;
                continue;
            }
        }
        const std::int64_t due = sqlite3_column_int64(s.stmt, 4);
        if (sqlite3_column_type(s.stmt, 4) != SQLITE_INTEGER) continue;  // damaged: never due
        ++(sqlite3_column_double(s.stmt, 5) >= known_days ? summary->known : summary->learning);
        // A forecast time already past counts as now. With now 100 and times 50 and 200, a form
        // due at 80 adds to both and one due at 150 only to the second.
        for (std::size_t i = 0; i < due_by.size(); ++i) summary->due_by[i] += due <= std::max(now, due_by[i]);
        if (due <= now) {
            ++summary->due;
            const std::string m = s.column_text(3);
            // Any other mode falls to due_plain, so the three counts add up to due.
            ++(m == "vos" ? summary->due_vos : m == "vosotros" ? summary->due_vosotros : summary->due_plain);
        } else if (summary->next_ms < 0 || due < summary->next_ms) {
            summary->next_ms = due;
        }
    }
    return rc == SQLITE_DONE || fail(path, h.db, error);
}
