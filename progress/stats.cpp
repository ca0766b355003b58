#include "stats.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>

namespace {

constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;
constexpr int recent_days = 30;
constexpr int chart_days = 14;

bool first_try(const Answer& a) { return a.right && !a.gave_up && a.tries == 1; }

std::string count(std::size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

std::string percent(int part, int whole) {
    if (whole == 0) return "-";
    return std::to_string(part * 100 / whole) + "%";
}

// Groups in the requested order, then the rest by name with numbers read
// as numbers ("2-10" before "11-20").
bool natural_less(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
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

std::string local_day(std::int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

struct Tally {
    int answers = 0, first = 0, recent = 0, recent_first = 0;
    void add(const AnswerRow& r, std::int64_t since) {
        ++answers;
        first += first_try(r.answer);
        if (r.time_ms >= since) {
            ++recent;
            recent_first += first_try(r.answer);
        }
    }
};

// Trend: the share right at the first try in the last 30 days against
// the share before them.
std::string trend(const Tally& t) {
    const int earlier = t.answers - t.recent;
    if (t.recent == 0 || earlier == 0) return "";
    const int now = t.recent_first * 100 / t.recent;
    const int before = (t.first - t.recent_first) * 100 / earlier;
    if (now > before) return "up " + std::to_string(now - before);
    if (now < before) return "down " + std::to_string(before - now);
    return "same";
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

}  // namespace

std::string iso_time(std::int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms % 1000));
    return buf;
}

namespace {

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

}  // namespace

bool print_stats(const StatsRequest& q, std::FILE* out, std::string* error) {
    std::vector<AnswerRow> rows;
    std::vector<SessionRow> sessions;
    if (!read_answers(q.path, q.program, &rows, error) ||
        !read_session_rows(q.path, q.program, &sessions, error))
        return false;
    const std::int64_t since = q.now_ms - recent_days * day_ms;

    std::string text;
    auto line = [&](const std::string& s) { text += s + "\n"; };
    char buf[256];

    if (rows.empty() && sessions.empty()) {
        line(std::string(q.program) + ": no answers recorded yet (" + q.path + ")");
    } else {
        Tally all;
        for (const AnswerRow& r : rows) all.add(r, since);
        line(std::string(q.program) + ": " + count(static_cast<std::size_t>(all.answers), "answer") +
             " in " + count(sessions.size(), "session") + ", " + percent(all.first, all.answers) +
             " right at the first try (" + q.path + ")");
        line("");

        std::map<std::string, Tally> groups;
        for (const AnswerRow& r : rows) groups[r.answer.group].add(r, since);
        std::vector<std::string> names;
        for (const auto& [name, t] : groups) names.push_back(name);
        auto rank = [&](const std::string& n) {
            auto it = std::find(q.group_order.begin(), q.group_order.end(), n);
            return it - q.group_order.begin();
        };
        std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
            const auto ra = rank(a), rb = rank(b);
            return ra != rb ? ra < rb : natural_less(a, b);
        });
        // The first column as wide as its longest name (imperfect_subjunctive 1sg).
        const std::string heading = "By " + q.group_heading;
        std::size_t width = std::max<std::size_t>(24, shown_width(heading));
        for (const std::string& n : names) width = std::max(width, shown_width(n));
        std::snprintf(buf, sizeof buf, " %8s %10s %13s  %s", "answers", "first try", "last 30 days", "trend");
        line(padded(heading, width) + buf);
        for (const std::string& n : names) {
            const Tally& t = groups[n];
            std::snprintf(buf, sizeof buf, " %8d %10s %13s  %s", t.answers, percent(t.first, t.answers).c_str(),
                          percent(t.recent_first, t.recent).c_str(), trend(t).c_str());
            line(padded(n, width) + buf);
        }

        struct Missed {
            std::string label;
            int misses = 0, answers = 0;
        };
        std::map<std::string, Missed> missed;
        for (const AnswerRow& r : rows) {
            const Answer& a = r.answer;
            std::string label = a.item;
            if (!a.group.empty() && a.group != a.item) label += " " + a.group;
            if (!a.form.empty() && a.form != a.item) label += " (" + a.form + ")";
            Missed& m = missed[label];
            m.label = label;
            ++m.answers;
            m.misses += !first_try(a);
        }
        std::vector<Missed> worst;
        for (const auto& [label, m] : missed)
            if (m.misses > 0) worst.push_back(m);
        std::stable_sort(worst.begin(), worst.end(), [](const Missed& a, const Missed& b) {
            return a.misses != b.misses ? a.misses > b.misses : a.answers < b.answers;
        });
        if (worst.size() > 10) worst.resize(10);
        line("");
        line(worst.empty() ? "Nothing missed yet." : "Most often missed:");
        for (const Missed& m : worst) {
            std::snprintf(buf, sizeof buf, "  %-40s %d of %d", m.label.c_str(), m.misses, m.answers);
            line(buf);
        }

        // Sessions per day, the last two weeks, one bar of blocks a day.
        std::map<std::string, int> per_day;
        for (const SessionRow& s : sessions) ++per_day[local_day(s.started_ms)];
        line("");
        line("Sessions per day:");
        for (int d = chart_days - 1; d >= 0; --d) {
            const std::string day = local_day(q.now_ms - d * day_ms);
            const int n = per_day.count(day) ? per_day[day] : 0;
            std::string bar;
            for (int i = 0; i < std::min(n, 40); ++i) bar += "\u2588";  // █
            line("  " + day + " " + bar + (n ? " " : "") + std::to_string(n));
        }
    }
    if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0) {
        *error = "write error";
        return false;
    }
    return true;
}

bool print_csv(const StatsRequest& q, std::FILE* out, std::string* error) {
    std::vector<AnswerRow> rows;
    if (!read_answers(q.path, q.program, &rows, error)) return false;
    std::string text = "time,program,session,item,group,tense,person,mode,form,tries,points,right,gave_up\n";
    for (const AnswerRow& r : rows) {
        const Answer& a = r.answer;
        text += iso_time(r.time_ms) + "," + csv_field(std::string(q.program)) + "," +
                std::to_string(r.session) + "," + csv_field(a.item) + "," + csv_field(a.group) + "," +
                csv_field(a.tense) + "," + (a.person ? std::to_string(a.person) : "") + "," +
                csv_field(a.mode) + "," + csv_field(a.form) + "," + std::to_string(a.tries) + "," +
                (a.points >= 0 ? std::to_string(a.points) : "") + "," + (a.right ? "1" : "0") + "," +
                (a.gave_up ? "1" : "0") + "\n";
    }
    if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0) {
        *error = "write error";
        return false;
    }
    return true;
}
