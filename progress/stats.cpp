#include "stats.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>

#include "history_db.h"
#include "printable.h"
#include "review.h"

namespace {

constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;
constexpr int recent_days = 30;
constexpr int chart_days = 14;
constexpr int chart_weeks = 8;
constexpr int most_missed = 10;
constexpr std::size_t weak_forms = 8;
constexpr int wrong_answers = 10;

// Right at the first try, in SQL over the answer table.
constexpr const char* first_try_sql = "(right AND NOT gave_up AND tries = 1)";

// Text from the history as the terminal may show it: control characters
// and invalid UTF-8 escaped (\x1b), never sent as they are.
std::string shown(std::string_view s) { return printable(s, std::string::npos); }

// Forms the plural by adding "s", so it suits nouns such as "answer" or "form": "1 answer", "0
// answers".
std::string count(std::int64_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// Groups in the requested order, then the rest by name with numbers read
// as numbers ("2-10" before "11-20").
bool natural_less(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            if (ei - i != ej - j) return ei - i < ej - j;
            if (int c = a.compare(i, ei - i, b, j, ej - j)) return c < 0;
            i = ei, j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i, ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

std::tm local_tm(std::int64_t ms) {
    // Seconds rounded down, for any ms (a damaged time too).
    const std::time_t t = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string local_format(std::int64_t ms, const char* format) {
    const std::tm tm = local_tm(ms);
    // The format must fit in 32 bytes with its terminator, as strftime leaves the buffer's
    // contents unspecified otherwise. The longest one used here takes 16 characters.
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// Local midnight of the day ms falls on, days_back days earlier.
std::int64_t local_midnight(std::int64_t ms, int days_back) {
    std::tm tm = local_tm(ms);
    tm.tm_mday -= days_back;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    // Held at the ends of the range rather than overflowing (a damaged time).
    const std::int64_t seconds = std::mktime(&tm);
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max() / 1000;
    return std::clamp(seconds, -most, most) * 1000;
}

// Local midnights, the last one kept: the times asked for mostly follow
// one another, so few need the time zone's rules.
struct Midnights {
    std::int64_t before = 0, from = 1, to = 0;  // the day [from, to) last asked, and the one before
    std::int64_t of(std::int64_t ms) {
        if (ms < from || ms >= to) {
            from = local_midnight(ms, 0);
            to = local_midnight(ms, -1);
            before = local_midnight(ms, 1);
            if (to <= from) to = from + 1;  // a broken zone: one ms a day rather than none
        }
        return from;
    }
    // The start of the day before ms's.
    std::int64_t day_before(std::int64_t ms) { return of(ms), before; }
};

// A form to practise: missed at its last review, or still learning and
// missed at one of its last two.
struct WeakForm {
    std::string item, tense, group, form;
    int person = 0;
    int grade = 0;  // the last review's
    double stability = 0;
    int misses = 0, answers = 0;  // not right at the first try, of all
};

// What the schedule says now, read from what the store keeps with it: the
// forms to practise (those the drill asks, the first weak_forms), and the
// streak of local days on which the day's due forms were all done (-1: no
// form under review).
struct ScheduleReport {
    std::vector<WeakForm> weak;
    std::int64_t streak = -1;
};

struct Query {
    sqlite3* db;
    const std::string& path;
    std::string* error;
    Statement s;
    Query(sqlite3* d, const std::string& p, std::string* e, const std::string& sql)
        : db(d), path(p), error(e) {
        if (!s.prepare(db, sql.c_str())) fail();
    }
    bool ok = true;
    void fail() {
        if (ok) *error = path + ": " + sqlite3_errmsg(db);
        ok = false;
    }
    Query& text(int i, std::string_view t) {
        if (ok) s.text(i, t);
        return *this;
    }
    Query& int64(int i, std::int64_t v) {
        if (ok) sqlite3_bind_int64(s.stmt, i, v);
        return *this;
    }
    Query& real(int i, double v) {
        if (ok) sqlite3_bind_double(s.stmt, i, v);
        return *this;
    }
    // The next row, false at the end or on a failure.
    bool row() {
        if (!ok) return false;
        const int rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    std::int64_t i(int c) const { return sqlite3_column_int64(s.stmt, c); }
    bool is_int(int c) const { return sqlite3_column_type(s.stmt, c) == SQLITE_INTEGER; }
    std::string t(int c) const { return s.column_text(c); }
};

bool schedule_report(sqlite3* db, const StatsRequest& q, ScheduleReport* report, std::string* error) {
    const int again = static_cast<int>(Grade::again), good = static_cast<int>(Grade::good);
    // The forms missed at their last review, or still learning and missed
    // at one of their last two: those last missed first, then by their share
    // of misses, the least stable first.
    Query weak(db, q.path, error,
               "SELECT r.stability, r.difficulty, r.grade, r.last, r.item, r.tense, r.person, r.misses,"
               " r.answers, a.grp, a.form FROM review AS r LEFT JOIN answer AS a ON a.id = r.answer"
               " WHERE r.program = ?1 AND r.answers > 0 AND (r.grade = ?2 OR (r.stability < ?3"
               "  AND (r.grade <> ?4 OR (r.previous <> 0 AND r.previous <> ?4))))"
               " ORDER BY r.grade = ?2 DESC, CAST(r.misses AS REAL) / r.answers DESC, r.stability,"
               " r.item, r.tense, r.person, CASE r.mode WHEN '' THEN 0 WHEN 'vosotros' THEN 1 ELSE 2 END");
    weak.text(1, q.program).int64(2, again).real(3, known_days).int64(4, good);
    while (report->weak.size() < weak_forms && weak.row()) {
        // A memory FSRS could not have written (a damaged file) is not used.
        const ReviewState state = review_state_of(weak.s.stmt);
        const std::int64_t misses = weak.i(7), answers = weak.i(8);
        if (!review_state_valid(state, q.now_ms) || misses < 0 || misses > answers ||
            answers > std::numeric_limits<int>::max())
            continue;
        const std::string item = weak.t(4), tense = weak.t(5);
        const int person = static_cast<int>(weak.i(6));
        if (q.form_drawable ? !q.form_drawable(item, tense, person) : q.drawable && !q.drawable(item))
            continue;
        report->weak.push_back({item, tense, weak.t(9), weak.t(10), person, state.grade,
                                state.memory.stability, static_cast<int>(misses), static_cast<int>(answers)});
    }
    if (!weak.ok) return false;

    // A day's due forms are those due at its start: the day is left undone
    // when one of them is not answered by its end.  Today is undone while a
    // form is due since before it; yesterday was when one still is due since
    // before that, and the streak is none.
    Query forms(
        db, q.path, error,
        "SELECT count(*), min(due) FILTER (WHERE typeof(due) = 'integer') FROM review WHERE program = ?1");
    if (!forms.text(1, q.program).row()) return forms.ok;
    if (forms.i(0) == 0) return true;
    const bool any_due = forms.is_int(1);
    const std::int64_t first_due = forms.i(1);
    const std::int64_t today = local_midnight(q.now_ms, 0);
    const bool today_undone = any_due && first_due < today;
    report->streak = 0;
    if (any_due && first_due < local_midnight(q.now_ms, 1)) return true;
    // The days practised, back from the latest answer to the latest one whose
    // form had been due since before the day before it (that day undone).
    Query back(db, q.path, error,
               "SELECT a.time, d.due FROM answer AS a LEFT JOIN answer_due AS d ON d.answer = a.id"
               " WHERE a.program = ?1 AND a.time <= ?2 AND a.tense <> '' ORDER BY a.time DESC");
    back.text(1, q.program).int64(2, trusted_until(q.now_ms));
    Midnights midnights;
    std::int64_t last_day = std::numeric_limits<std::int64_t>::max();
    while (back.row()) {
        const std::int64_t time = back.i(0);
        if (const std::int64_t day = midnights.of(time); day != last_day) {
            report->streak += day < today || (day == today && !today_undone);
            last_day = day;
        }
        if (back.is_int(1) && back.i(1) < midnights.day_before(std::min(time, today))) break;
    }
    return back.ok;
}

// The columns a UTF-8 text takes: its characters, not its bytes.
std::size_t shown_width(const std::string& utf8) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so "é", two bytes long,
    // counts as one column.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

std::string padded(const std::string& utf8, std::size_t width) {
    const std::size_t w = shown_width(utf8);
    // Text wider than the column is returned whole, not cut.
    return w >= width ? utf8 : utf8 + std::string(width - w, ' ');
}

std::string bar(std::int64_t n, std::int64_t most, int longest) {
    // Rounds up, so a count above zero shows at least one block: 1 of 100 with 30 blocks gives (30
    // + 99) / 100 = 1, and 50 of 100 gives 15. A maximum of 0 gives an empty bar and avoids a
    // division by zero.
    const std::int64_t blocks = most > 0 ? (n * longest + most - 1) / most : 0;
    std::string out;
    for (std::int64_t i = 0; i < blocks; ++i) out += "\u2588";  // █
    return out;
}

std::string csv_field(const std::string& s) {
    // Quotes go around a field just when it holds a comma, a quote or a line break. Quotes inside
    // are doubled, so a"b becomes "a""b".
    if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The report's text, written as it goes; the first failure kept.
struct Out {
    std::FILE* file;
    bool failed = false;
    int error_number = 0;
    void line(const std::string& s) {
        if (failed) return;
        if (std::fputs(s.c_str(), file) < 0 || std::fputc('\n', file) == EOF) fail();
    }
    void fail() {
        failed = true;
        error_number = errno;
    }
    bool finish(std::string* error) {
        if (!failed && (std::fflush(file) != 0 || std::ferror(file))) fail();
        if (!failed) return true;
        *error =
            std::string("standard output: ") + (error_number ? std::strerror(error_number) : "write error");
        return false;
    }
};

struct Tally {
    std::int64_t answers = 0, first = 0, recent = 0, recent_first = 0;
    std::int64_t week = 0, week_first = 0, last_week = 0, last_week_first = 0;
};

// Trend: the share right at the first try in the last 7 days against the
// 7 days before them, in rounded points.
std::string trend(const Tally& t) {
    if (t.week == 0 || t.last_week == 0) return "";
    const std::int64_t now = (t.week_first * 200 + t.week) / (2 * t.week);
    const std::int64_t before = (t.last_week_first * 200 + t.last_week) / (2 * t.last_week);
    if (now > before) return "up " + std::to_string(now - before);
    if (now < before) return "down " + std::to_string(before - now);
    return "same";
}

// The devices the answers come from, when more than one: each by its name
// (and the start of its id where two share a name) and its answers.
bool print_devices(sqlite3* db, const StatsRequest& q, Out& out, std::string* error) {
    {
        // One device known: no answer to count (the count reads every answer).
        Query n(db, q.path, error, "SELECT count(*) < 2 FROM (SELECT 1 FROM device LIMIT 2)");
        if (n.row() && n.i(0)) return true;
        if (!n.ok) return false;
    }
    Query d(db, q.path, error,
            "SELECT d.name, d.uuid, d.own, count(*), count(*) OVER (PARTITION BY d.name) FROM answer AS a"
            " JOIN device AS d ON d.id = a.device WHERE a.program = ?1 GROUP BY d.id"
            " ORDER BY d.own DESC, count(*) DESC, d.name, d.uuid");
    d.text(1, q.program);
    std::vector<std::string> devices;
    while (d.row()) {
        std::string name = shown(d.t(0));
        if (name.empty() || d.i(4) > 1) name += (name.empty() ? "" : " ") + shown(d.t(1).substr(0, 8));
        devices.push_back(name + " " + count(d.i(3), "answer") + (d.i(2) ? " (this one)" : ""));
    }
    if (!d.ok) return false;
    if (devices.size() < 2) return true;
    std::string line = "Devices: ";
    for (std::size_t i = 0; i < devices.size(); ++i) line += (i ? ", " : "") + devices[i];
    out.line(line);
    return true;
}

}  // namespace

std::string percent(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return "-";
    // Doubling both sides rounds to the nearest whole percent without floating point: 2 of 3 is
    // (400 + 3) / 6 = 67.
    return std::to_string((part * 200 + whole) / (2 * whole)) + "%";
}

std::string iso_time(std::int64_t ms) {
    // Floor division: a time before 1970 is still a valid time.
    std::int64_t seconds = ms / 1000, milli = ms % 1000;
    // Division truncates towards zero, so -1 ms first gives second 0 and milli -1. The correction
    // makes it second -1 and milli 999, printed as 1969-12-31T23:59:59.999Z.
    if (milli < 0) {
        milli += 1000;
        seconds -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // gmtime_r returns null when the year does not fit in an int; the raw number is then printed
    // instead.
    if (!gmtime_r(&t, &tm)) return "invalid time " + std::to_string(ms);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(milli));
    return buf;
}

bool print_stats(const StatsRequest& q, std::FILE* file, std::string* error) {
    HistoryDb h;
    if (!open_history_for_reading(q.path, &h, error)) return false;
    Out out{file};
    const std::string program(q.program);
    const std::string group = q.group_sql.empty() ? "grp" : q.group_sql;
    auto label = [&](const std::string& g) { return shown(q.group_label ? q.group_label(g) : g); };
    const std::int64_t since = q.now_ms - recent_days * day_ms;

    Tally all;
    std::int64_t sessions = 0;
    // By group, in SQL; the groups themselves are few.  All time from the
    // counts kept per form (the whole's too), the last 30 days from the answers.
    std::map<std::string, Tally> groups;
    if (h.db) {
        Query g(h.db, q.path, error,
                "SELECT " + group +
                    ", sum(answers), sum(answers - misses) FROM form_tally WHERE program = ?1"
                    " GROUP BY 1");
        g.text(1, program);
        while (g.row()) {
            Tally& t = groups[g.t(0)];
            t.answers = g.i(1);
            t.first = g.i(2);
            all.answers += g.i(1);
            all.first += g.i(2);
        }
        // A session counts once it has an answer (one ended at once is none).
        Query s(h.db, q.path, error, "SELECT count(DISTINCT session) FROM answer WHERE program = ?1");
        if (s.text(1, program).row()) sessions = s.i(0);
        if (!g.ok || !s.ok) return false;
    }
    if (all.answers == 0 && sessions == 0) {
        out.line(program + ": no answers recorded yet");
        return out.finish(error);
    }
    out.line(program + ": " + count(all.answers, "answer") + " in " + count(sessions, "session") + ", " +
             percent(all.first, all.answers) + " right at the first try");
    if (!print_devices(h.db, q, out, error)) return false;

    ScheduleReport review_now;
    if (q.review) {
        DueSummary due;
        FormCheck check = q.form_drawable;
        if (!check && q.drawable)
            check = [&](const std::string& item, const std::string&, int) { return q.drawable(item); };
        // The forecast: by the end of today, of tomorrow, and within the week.
        const std::vector<std::int64_t> ends = {local_midnight(q.now_ms, -1) - 1,
                                                local_midnight(q.now_ms, -2) - 1,
                                                local_midnight(q.now_ms, -7) - 1};
        if (!due_summary(q.path, q.program, "", q.now_ms, &due, error, check, ends)) return false;
        std::string text =
            "Review: " + (due.due ? count(due.due, "form") + " due now" : std::string("nothing due now"));
        if (due.next_ms >= 0) text += "; next due " + local_format(due.next_ms, "%Y-%m-%d %H:%M");
        // The command for each mode with forms due: a vosotros session asks
        // the forms of every session too.
        std::vector<std::string> commands;
        if (due.due_vosotros) commands.push_back(program + " --review x");
        else if (due.due_plain) commands.push_back(program + " --review");
        if (due.due_vos) commands.push_back(program + " --review vos");
        if (!commands.empty()) {
            text += " (";
            for (std::size_t i = 0; i < commands.size(); ++i) text += (i ? "; " : "") + commands[i];
            text += ")";
        }
        out.line(text);
        if (due.skipped)
            out.line("  " + count(due.skipped, "form") +
                     " under review skipped: not one the drill asks (its verb, tense or person)");
        if (due.learning + due.known) {
            out.line("  Forecast: " + std::to_string(due.due_by[0]) + " today, " +
                     std::to_string(due.due_by[1] - due.due_by[0]) + " more tomorrow, " +
                     std::to_string(due.due_by[2]) + " in all this week");
            out.line("  Forms: " + std::to_string(due.learning) + " learning, " + std::to_string(due.known) +
                     " known (stability of " + std::to_string(static_cast<int>(known_days)) +
                     " days or more)");
        }
        if (!schedule_report(h.db, q, &review_now, error)) return false;
        if (review_now.streak >= 0)
            out.line("  Streak: " + count(review_now.streak, "day") + " with the day's due forms all done");
        // What the schedule does not use: memory it could not have written,
        // answers dated more than a day ahead.
        if (due.damaged) out.line("  " + count(due.damaged, "damaged row") + " in the schedule, not used");
        Query d(h.db, q.path, error, "SELECT count(*) FROM answer WHERE program = ?1 AND time > ?2");
        if (d.text(1, program).int64(2, trusted_until(q.now_ms)).row() && d.i(0))
            out.line("  " + count(d.i(0), "answer") + " dated more than a day ahead, not counted from");
        if (!d.ok) return false;
    }
    out.line("");

    {
        // The last 30 days, and this week against the one before it: read
        // by time (the group as +(...), whose order no index gives).
        Query r(h.db, q.path, error,
                "SELECT +(" + group + "), count(*) FILTER (WHERE time >= ?2), sum(" + first_try_sql +
                    ") FILTER (WHERE time >= ?2), count(*) FILTER (WHERE time >= ?3), sum(" + first_try_sql +
                    ") FILTER (WHERE time >= ?3), count(*) FILTER (WHERE time >= ?4 AND time < ?3), sum(" +
                    first_try_sql +
                    ") FILTER (WHERE time >= ?4 AND time < ?3)"
                    " FROM answer WHERE program = ?1 AND time >= min(?2, ?4) GROUP BY 1");
        r.text(1, program).int64(2, since).int64(3, q.now_ms - 7 * day_ms).int64(4, q.now_ms - 14 * day_ms);
        while (r.row()) {
            Tally& t = groups[r.t(0)];
            t.recent = std::min(r.i(1), t.answers);
            t.recent_first = std::min(r.i(2), t.first);
            t.week = r.i(3), t.week_first = r.i(4), t.last_week = r.i(5), t.last_week_first = r.i(6);
        }
        if (!r.ok) return false;
    }
    std::vector<std::string> names;
    for (const auto& [name, t] : groups) names.push_back(name);
    auto rank = [&](const std::string& n) {
        return std::find(q.group_order.begin(), q.group_order.end(), n) - q.group_order.begin();
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const auto ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : natural_less(a, b);
    });
    // The first column as wide as its longest name, in characters.
    const std::string heading = "By " + q.group_heading;
    std::size_t width = std::max<std::size_t>(24, shown_width(heading));
    for (const std::string& n : names) width = std::max(width, shown_width(label(n)));
    char buf[256];
    std::snprintf(buf, sizeof buf, " %8s %10s %13s  %s", "answers", "first try", "last 30 days",
                  "against last week");
    out.line(padded(heading, width) + buf);
    for (const std::string& n : names) {
        const Tally& t = groups[n];
        std::snprintf(buf, sizeof buf, " %8lld %10s %13s  %s", static_cast<long long>(t.answers),
                      percent(t.first, t.answers).c_str(), percent(t.recent_first, t.recent).c_str(),
                      trend(t).c_str());
        std::string row = padded(label(n), width) + buf;
        while (row.ends_with(' ')) row.pop_back();
        out.line(row);
    }

    // The wrong tries by kind of slip, most often first.
    {
        Query k(
            h.db, q.path, error,
            "SELECT kind, times FROM slip_tally WHERE program = ?1 AND times > 0 ORDER BY times DESC, kind");
        k.text(1, program);
        std::string line;
        while (k.row()) line += (line.empty() ? "" : ", ") + shown(k.t(0)) + " " + std::to_string(k.i(1));
        if (!k.ok) return false;
        if (!line.empty()) {
            out.line("");
            out.line("Slips, wrong tries by kind: " + line);
        }
    }

    // What to practise now: the forms missed at their last review, or
    // still learning and missed at one of their last two, with what was
    // typed for them most often.
    if (q.review && !review_now.weak.empty()) {
        std::vector<std::string> lines;
        Query t(
            h.db, q.path, error,
            "SELECT text, times FROM wrong_tally WHERE program = ?1 AND item = ?2 AND grp = ?3 AND form = ?4"
            " ORDER BY +times DESC, text LIMIT 1");  // by the form's key, not by the index of times
        for (const WeakForm& f : review_now.weak) {
            std::string line = printable(f.item, SHOWN_ARGUMENT_CHARS) + " " + label(f.group) + ":";
            if (!f.form.empty()) line += " " + printable(f.form, SHOWN_ARGUMENT_CHARS) + ",";
            sqlite3_reset(t.s.stmt);
            if (t.text(1, program).text(2, f.item).text(3, f.group).text(4, f.form).row())
                line += " you typed " + printable(t.t(0), SHOWN_ARGUMENT_CHARS) + " " +
                        std::to_string(t.i(1)) + "\u00d7";
            else line += " missed " + std::to_string(f.misses) + " of " + std::to_string(f.answers);
            lines.push_back(line);
        }
        if (!t.ok) return false;
        if (!lines.empty()) {
            out.line("");
            out.line("Weak spots, to practise now (missed at the last review, or still learning):");
            for (const std::string& l : lines) out.line("  " + l);
        }
    }

    // The kinds of change missed, the last 30 days: each missed form's kinds
    // of change (from the program), counted by kind and tense.
    if (q.change_kinds) {
        // With the kinds of slip its wrong tries were: a form missed only by its
        // pronoun or its accent counts as that, not as the changes it has.
        Query k(h.db, q.path, error,
                "SELECT a.item, a.tense, a.person, a.mode, a.form, group_concat(DISTINCT s.kind),"
                " count(DISTINCT CASE WHEN s.kind IS NULL OR s.kind NOT IN ('pronoun', 'accent')"
                "  THEN a.id END)"  // misses with another slip, or none known
                " FROM answer AS a LEFT JOIN slip AS s ON s.answer = a.id"
                " WHERE a.program = ?1 AND a.time >= ?2 AND a.tense <> '' AND a.form <> '' AND NOT " +
                    std::string(first_try_sql) + " GROUP BY 1, 2, 3, 4, 5");
        k.text(1, program).int64(2, since);
        std::map<std::string, std::int64_t> kinds;  // forms missed by kind and tense
        while (k.row()) {
            std::string where = k.t(1);
            for (char& ch : where)
                if (ch == '_') ch = ' ';
            const std::string slips = "," + k.t(5) + ",";
            if (slips.find(",pronoun,") != std::string::npos) ++kinds["pronouns in the " + where];
            if (slips.find(",accent,") != std::string::npos) ++kinds["accents in the " + where];
            if (k.i(6) == 0) continue;
            for (const std::string& kind :
                 q.change_kinds(k.t(0), k.t(1), static_cast<int>(k.i(2)), k.t(3), k.t(4)))
                ++kinds[kind];
        }
        if (!k.ok) return false;
        std::vector<std::pair<std::int64_t, std::string>> lines;
        for (const auto& [kind, n] : kinds) lines.emplace_back(n, shown(kind));
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        if (lines.size() > 5) lines.resize(5);
        if (!lines.empty()) {
            out.line("");
            out.line("Changes you miss, the last 30 days (forms missed):");
            std::size_t wide = 0;
            for (const auto& l : lines) wide = std::max(wide, shown_width(l.second));
            for (const auto& [n, text] : lines) out.line("  " + padded(text, wide) + "  " + count(n, "form"));
        }
    }

    // The forms most often missed.
    struct Missed {
        std::string label;
        std::int64_t misses, answers;
    };
    std::vector<Missed> worst;
    auto item_label = [&](const std::string& item, const std::string& g, const std::string& form) {
        std::string text = shown(item);
        if (!g.empty() && g != item) text += " " + label(g);
        if (!form.empty() && form != item) text += " (" + shown(form) + ")";
        return text;
    };
    {
        Query m(h.db, q.path, error,
                "SELECT item, grp, form, misses, answers FROM form_tally WHERE program = ?1 AND misses > 0"
                " ORDER BY misses DESC, answers, item LIMIT " +
                    std::to_string(most_missed));
        m.text(1, program);
        while (m.row())
            worst.push_back({item_label(m.t(0), q.group_sql.empty() ? m.t(1) : "", m.t(2)), m.i(3), m.i(4)});
        if (!m.ok) return false;
    }
    out.line("");
    out.line(worst.empty() ? "Nothing missed yet." : "Most often missed:");
    std::size_t wide = 0;
    for (const Missed& m : worst) wide = std::max(wide, shown_width(m.label));
    for (const Missed& m : worst)
        out.line("  " + padded(m.label, wide) + "  " + std::to_string(m.misses) + " of " +
                 std::to_string(m.answers));

    // What was typed wrong most often, for which form.
    {
        Query t(h.db, q.path, error,
                "SELECT item, grp, form, text, times FROM wrong_tally WHERE program = ?1"
                " ORDER BY times DESC, item LIMIT " +
                    std::to_string(wrong_answers));
        t.text(1, program);
        struct Wrong {
            std::string typed, form, where;
        };
        std::vector<Wrong> rows;
        while (t.row())
            rows.push_back({shown(t.t(3)), shown(t.t(2)),
                            "(" + item_label(t.t(0), q.group_sql.empty() ? t.t(1) : "", "") + ", " +
                                count(t.i(4), "time") + ")"});
        if (!t.ok) return false;
        if (!rows.empty()) {
            out.line("");
            out.line("Wrong answers typed most often:");
            std::size_t typed_width = 0, form_width = 0;
            for (const Wrong& r : rows) {
                typed_width = std::max(typed_width, shown_width(r.typed));
                form_width = std::max(form_width, shown_width(r.form));
            }
            for (const Wrong& r : rows)
                out.line("  " + padded(r.typed, typed_width) + "  for " + padded(r.form, form_width) + "  " +
                         r.where);
        }
    }

    // The last 8 weeks, each ending on a local midnight: answers and the
    // share right at the first try.
    {
        struct Week {
            std::int64_t from, to, answers = 0, first = 0;
        };
        std::vector<Week> weeks;
        const std::int64_t tomorrow = local_midnight(q.now_ms, -1);
        for (int w = chart_weeks - 1; w >= 0; --w)
            weeks.push_back({local_midnight(tomorrow, 7 * w + 7), local_midnight(tomorrow, 7 * w)});
        Query c(h.db, q.path, error,
                std::string("SELECT count(*), coalesce(sum(") + first_try_sql +
                    "), 0) FROM answer WHERE program = ?1 AND time >= ?2 AND time < ?3");
        std::int64_t most = 0;
        for (Week& w : weeks) {
            sqlite3_reset(c.s.stmt);
            c.text(1, program).int64(2, w.from).int64(3, w.to);
            if (c.row()) w.answers = c.i(0), w.first = c.i(1);
            most = std::max(most, w.answers);
        }
        if (!c.ok) return false;
        out.line("");
        out.line("The last 8 weeks (answers, first try):");
        for (const Week& w : weeks) {
            std::snprintf(buf, sizeof buf, " %6lld %5s", static_cast<long long>(w.answers),
                          percent(w.first, w.answers).c_str());
            std::string row = "  " + local_format(w.from, "%Y-%m-%d") + buf + "  " + bar(w.answers, most, 30);
            while (row.ends_with(' ')) row.pop_back();
            out.line(row);
        }
    }

    // Sessions per day, the last two weeks, one bar of blocks a day: those
    // with an answer that day.
    {
        Query c(h.db, q.path, error,
                "SELECT count(DISTINCT session) FROM answer WHERE program = ?1 AND time >= ?2 AND time < ?3");
        out.line("");
        out.line("Sessions per day:");
        for (int d = chart_days - 1; d >= 0; --d) {
            const std::int64_t from = local_midnight(q.now_ms, d), to = local_midnight(q.now_ms, d - 1);
            sqlite3_reset(c.s.stmt);
            c.text(1, program).int64(2, from).int64(3, to);
            const std::int64_t n = c.row() ? c.i(0) : 0;
            std::string blocks;
            for (std::int64_t i = 0; i < std::min<std::int64_t>(n, 40); ++i) blocks += "\u2588";
            out.line("  " + local_format(from, "%Y-%m-%d") + " " + blocks + (n ? " " : "") +
                     std::to_string(n));
        }
        if (!c.ok) return false;
    }
    return out.finish(error);
}

bool print_csv(const StatsRequest& q, std::FILE* file, std::string* error) {
    HistoryDb h;
    if (!open_history_for_reading(q.path, &h, error)) return false;
    Out out{file};
    out.line(
        "time,program,session,item,group,tense,person,mode,form,tries,points,right,gave_up,typed,slip,"
        "device");
    if (!h.db) return out.finish(error);
    // Row by row, in the order recorded; typed: each try's text, "|" between;
    // slip: each try's kind of slip, "|" between too (empty where none is known);
    // session: its number on the device that recorded it, device: that device's id.
    Query r(
        h.db, q.path, error,
        "SELECT time, coalesce((SELECT seq FROM session WHERE id = a.session), session), item, grp, tense, "
        "person, mode, form, tries, points, right, gave_up,"
        " (SELECT group_concat(text, '|') FROM (SELECT text FROM typed WHERE answer = a.id ORDER BY try)),"
        " CASE WHEN EXISTS (SELECT 1 FROM slip WHERE answer = a.id) THEN"
        "  (SELECT group_concat(kind, '|') FROM (SELECT coalesce(s.kind, '') AS kind FROM typed AS t"
        "   LEFT JOIN slip AS s ON s.answer = t.answer AND s.try = t.try WHERE t.answer = a.id"
        "   ORDER BY t.try)) ELSE '' END,"
        " (SELECT uuid FROM device WHERE id = a.device)"
        " FROM answer AS a WHERE program = ?1 ORDER BY time, id");
    r.text(1, std::string(q.program));
    const std::string program = csv_field(std::string(q.program));
    auto field = [&](int c) { return csv_field(q.escape_csv ? shown(r.t(c)) : r.t(c)); };
    while (!out.failed && r.row()) {
        const bool points = sqlite3_column_type(r.s.stmt, 9) != SQLITE_NULL;
        out.line(iso_time(r.i(0)) + "," + program + "," + std::to_string(r.i(1)) + "," + field(2) + "," +
                 field(3) + "," + field(4) + "," + (r.i(5) ? std::to_string(r.i(5)) : "") + "," + field(6) +
                 "," + field(7) + "," + std::to_string(r.i(8)) + "," +
                 (points ? std::to_string(r.i(9)) : "") + "," + (r.i(10) ? "1" : "0") + "," +
                 (r.i(11) ? "1" : "0") + "," + field(12) + "," + field(13) + "," + field(14));
    }
    if (!r.ok) return false;
    return out.finish(error);
}
