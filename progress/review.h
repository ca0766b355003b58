// The review draw: a Leitner rule over the forms a student has missed.
// A form enters box 1 at a miss (not right at the first try, or given up);
// right at the first try it moves up a box, a miss sends it back to box 1.
// A form is due again when the wait of its box has passed since it was
// last answered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "progress.h"

inline constexpr int review_boxes = 5;
// The wait of each box, in days (box 1: at once).
inline constexpr int review_wait_days[review_boxes + 1] = {0, 0, 1, 3, 7, 30};

struct ReviewItem {
    std::string verb;
    std::string tense;
    int person = 0;
    int box = 1;
    std::int64_t due_ms = 0;
};

// The forms ever missed, with their box and when they are due, from the
// answers oldest first (dalvoren's: those with a tense).
std::vector<ReviewItem> review_items(const std::vector<AnswerRow>& answers);

// The items due at now_ms: the lowest box first, then the longest overdue.
std::vector<ReviewItem> due_items(const std::vector<ReviewItem>& items, std::int64_t now_ms);

// A verb to draw for review and the tense of its most due form.
struct ReviewDraw {
    std::string verb;
    std::string tense;
};

// Each verb of the items once, with the tense of its first item, in order.
std::vector<ReviewDraw> draws_of(const std::vector<ReviewItem>& items);

// The draws of program's history at path due for review at now_ms, most
// due first; none when the history cannot be read.
std::vector<ReviewDraw> due_draws(const std::string& path, std::string_view program, std::int64_t now_ms);
