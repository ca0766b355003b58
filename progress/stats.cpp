#include "stats.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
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
constexpr std::size_t weak_verbs = 5;
constexpr int wrong_answers = 10;

// Right at the first try, in SQL over the answer table.
constexpr const char* first_try_sql = "(right AND NOT gave_up AND tries = 1)";

// Text from the history as the terminal may show it: control characters
// and invalid UTF-8 escaped (\x1b), never sent as they are.
std::string shown(std::string_view s) { return printable(s, std::string::npos); }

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
    const std::time_t t = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string local_format(std::int64_t ms, const char* format) {
    const std::tm tm = local_tm(ms);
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
    return static_cast<std::int64_t>(std::mktime(&tm)) * 1000;
}

// The columns a UTF-8 text takes: its characters, not its bytes.
std::size_t shown_width(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

std::string padded(const std::string& utf8, std::size_t width) {
    const std::size_t w = shown_width(utf8);
    return w >= width ? utf8 : utf8 + std::string(width - w, ' ');
}

std::string bar(std::int64_t n, std::int64_t most, int longest) {
    const std::int64_t blocks = most > 0 ? (n * longest + most - 1) / most : 0;
    std::string out;
    for (std::int64_t i = 0; i < blocks; ++i) out += "\u2588";  // █
    return out;
}

std::string csv_field(const std::string& s) {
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
    // The next row, false at the end or on a failure.
    bool row() {
        if (!ok) return false;
        const int rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    std::int64_t i(int c) const { return sqlite3_column_int64(s.stmt, c); }
    std::string t(int c) const { return s.column_text(c); }
};

struct Tally {
    std::int64_t answers = 0, first = 0, recent = 0, recent_first = 0;
};

// Trend: the share right at the first try in the last 30 days against
// the share before them, in rounded points.
std::string trend(const Tally& t) {
    const std::int64_t earlier = t.answers - t.recent;
    if (t.recent == 0 || earlier == 0) return "";
    const std::int64_t now = (t.recent_first * 200 + t.recent) / (2 * t.recent);
    const std::int64_t before = ((t.first - t.recent_first) * 200 + earlier) / (2 * earlier);
    if (now > before) return "up " + std::to_string(now - before);
    if (now < before) return "down " + std::to_string(before - now);
    return "same";
}

}  // namespace

std::string percent(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return "-";
    return std::to_string((part * 200 + whole) / (2 * whole)) + "%";
}

std::string iso_time(std::int64_t ms) {
    // Floor division: a time before 1970 is still a valid time.
    std::int64_t seconds = ms / 1000, milli = ms % 1000;
    if (milli < 0) {
        milli += 1000;
        seconds -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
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
    if (h.db) {
        Query a(h.db, q.path, error,
                "SELECT coalesce(sum(answers), 0), coalesce(sum(answers - misses), 0) FROM form_tally"
                " WHERE program = ?1");
        if (a.text(1, program).row()) all = {a.i(0), a.i(1)};
        Query s(h.db, q.path, error, "SELECT count(*) FROM session WHERE program = ?1");
        if (s.text(1, program).row()) sessions = s.i(0);
        if (!a.ok || !s.ok) return false;
    }
    if (all.answers == 0 && sessions == 0) {
        out.line(program + ": no answers recorded yet (" + shown(q.path) + ")");
        return out.finish(error);
    }
    out.line(program + ": " + count(all.answers, "answer") + " in " + count(sessions, "session") + ", " +
             percent(all.first, all.answers) + " right at the first try (" + shown(q.path) + ")");

    if (q.review) {
        DueSummary due;
        FormCheck check = q.form_drawable;
        if (!check && q.drawable)
            check = [&](const std::string& item, const std::string&, int) { return q.drawable(item); };
        if (!due_summary(q.path, q.program, "", q.now_ms, &due, error, check)) return false;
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
        // What the schedule does not use: memory it could not have written,
        // answers dated more than a day ahead.
        Query d(h.db, q.path, error,
                "SELECT (SELECT count(*) FROM review WHERE program = ?1 AND NOT ("
                "  typeof(stability) IN ('integer', 'real') AND typeof(difficulty) IN ('integer', 'real')"
                "  AND typeof(grade) = 'integer' AND typeof(last) = 'integer'"
                "  AND stability BETWEEN 0.001 AND 36500 AND difficulty BETWEEN 1 AND 10"
                "  AND grade BETWEEN 1 AND 4 AND last <= ?2)),"
                " (SELECT count(*) FROM answer WHERE program = ?1 AND time > ?2)");
        if (d.text(1, program).int64(2, trusted_until(q.now_ms)).row()) {
            if (d.i(0)) out.line("  " + count(d.i(0), "damaged row") + " in the schedule, not used");
            if (d.i(1))
                out.line("  " + count(d.i(1), "answer") + " dated more than a day ahead, not counted from");
        }
        if (!d.ok) return false;
    }
    out.line("");

    // By group, in SQL; the groups themselves are few.
    std::map<std::string, Tally> groups;
    {
        // All time from the counts kept per form, the last 30 days from the answers.
        Query g(h.db, q.path, error,
                "SELECT " + group +
                    ", sum(answers), sum(answers - misses) FROM form_tally WHERE program = ?1"
                    " GROUP BY 1");
        g.text(1, program);
        while (g.row()) {
            Tally& t = groups[g.t(0)];
            t.answers = g.i(1);
            t.first = g.i(2);
        }
        if (!g.ok) return false;
        Query r(h.db, q.path, error,
                "SELECT " + group + ", count(*), sum(" + first_try_sql +
                    ") FROM answer WHERE program = ?1 AND time >= ?2 GROUP BY 1");
        r.text(1, program).int64(2, since);
        while (r.row()) {
            Tally& t = groups[r.t(0)];
            t.recent = std::min(r.i(1), t.answers);
            t.recent_first = std::min(r.i(2), t.first);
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
    std::snprintf(buf, sizeof buf, " %8s %10s %13s  %s", "answers", "first try", "last 30 days", "trend");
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

    // The verbs with the most forms missed in the last 30 days.
    if (q.review) {
        Query w(h.db, q.path, error,
                "SELECT item, count(DISTINCT tense || ' ' || person) AS forms FROM answer"
                " WHERE program = ?1 AND time >= ?2 AND tense <> '' AND NOT " +
                    std::string(first_try_sql) + " GROUP BY item ORDER BY forms DESC, item");
        w.text(1, program).int64(2, since);
        // Only verbs the drill would take, cut as a message cuts a word.
        std::vector<std::pair<std::string, std::int64_t>> weak;
        while (weak.size() < weak_verbs && w.row())
            if (!q.drawable || q.drawable(w.t(0)))
                weak.emplace_back(printable(w.t(0), SHOWN_ARGUMENT_CHARS), w.i(1));
        if (!w.ok) return false;
        if (!weak.empty()) {
            out.line("");
            out.line("Weak spots, the last 30 days (forms missed):");
            std::size_t wide = 0;
            for (const auto& [verb, n] : weak) wide = std::max(wide, shown_width(verb));
            for (const auto& [verb, n] : weak) out.line("  " + padded(verb, wide) + "  " + count(n, "form"));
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

    // Sessions per day, the last two weeks, one bar of blocks a day.
    {
        Query c(h.db, q.path, error,
                "SELECT count(*) FROM session WHERE program = ?1 AND started >= ?2 AND started < ?3");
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
    out.line("time,program,session,item,group,tense,person,mode,form,tries,points,right,gave_up,typed,slip");
    if (!h.db) return out.finish(error);
    // Row by row, in the order recorded; typed: each try's text, "|" between;
    // slip: each try's kind of slip, "|" between too (empty where none is known).
    Query r(
        h.db, q.path, error,
        "SELECT time, session, item, grp, tense, person, mode, form, tries, points, right, gave_up,"
        " (SELECT group_concat(text, '|') FROM (SELECT text FROM typed WHERE answer = a.id ORDER BY try)),"
        " CASE WHEN EXISTS (SELECT 1 FROM slip WHERE answer = a.id) THEN"
        "  (SELECT group_concat(kind, '|') FROM (SELECT coalesce(s.kind, '') AS kind FROM typed AS t"
        "   LEFT JOIN slip AS s ON s.answer = t.answer AND s.try = t.try WHERE t.answer = a.id"
        "   ORDER BY t.try)) ELSE '' END"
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
                 (r.i(11) ? "1" : "0") + "," + field(12) + "," + field(13));
    }
    if (!r.ok) return false;
    return out.finish(error);
}
