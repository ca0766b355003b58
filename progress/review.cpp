#include "review.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {
constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;
}

std::vector<ReviewItem> review_items(const std::vector<AnswerRow>& answers) {
    struct State {
        int box = 0;  // 0: never missed
        std::int64_t last = 0;
    };
    std::map<std::tuple<std::string, std::string, int>, State> forms;
    for (const AnswerRow& row : answers) {
        const Answer& a = row.answer;
        if (a.tense.empty()) continue;
        State& s = forms[{a.item, a.tense, a.person}];
        const bool first_try = a.right && !a.gave_up && a.tries == 1;
        if (!first_try)
            s.box = 1;
        else if (s.box > 0)
            s.box = std::min(s.box + 1, review_boxes);
        s.last = row.time_ms;
    }
    std::vector<ReviewItem> items;
    for (const auto& [key, s] : forms) {
        if (s.box == 0) continue;
        items.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), s.box,
                         s.last + review_wait_days[s.box] * day_ms});
    }
    return items;
}

std::vector<ReviewItem> due_items(const std::vector<ReviewItem>& items, std::int64_t now_ms) {
    std::vector<ReviewItem> due;
    for (const ReviewItem& item : items)
        if (item.due_ms <= now_ms) due.push_back(item);
    std::stable_sort(due.begin(), due.end(), [](const ReviewItem& a, const ReviewItem& b) {
        return a.box != b.box ? a.box < b.box : a.due_ms < b.due_ms;
    });
    return due;
}

std::vector<ReviewDraw> draws_of(const std::vector<ReviewItem>& items) {
    std::vector<ReviewDraw> out;
    for (const ReviewItem& item : items) {
        bool seen = false;
        for (const ReviewDraw& d : out) seen = seen || d.verb == item.verb;
        if (!seen) out.push_back({item.verb, item.tense});
    }
    return out;
}

std::vector<ReviewDraw> due_draws(const std::string& path, std::string_view program, std::int64_t now_ms) {
    std::vector<AnswerRow> rows;
    std::string error;
    if (!read_answers(path, program, &rows, &error)) return {};
    return draws_of(due_items(review_items(rows), now_ms));
}
