// The review schedule: Leitner steps over the forms a student has missed.
// A miss (not right at the first try, or given up) puts a form on the
// first step; right at the first try on or after its due time it moves up
// a step; an answer before it is due changes nothing, so that a form
// answered again a minute after a miss has not been remembered yet.  The
// store keeps each form's step and due time as it records, in UTC
// milliseconds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "progress.h"

// The wait after each step, in days: Leitner's expanding intervals as the
// drill has always used them (1, 3, 7 and 30 days, the card-box schedule
// of Sebastian Leitner's "So lernt man lernen", 1972, as commonly taught).
// Right when due on the last step keeps the form there, asked monthly.
inline constexpr int review_step_days[] = {1, 3, 7, 30};
inline constexpr int review_steps = static_cast<int>(std::size(review_step_days));

// t + d ms, held at the last time there is rather than overflowing.
std::int64_t time_after(std::int64_t t, std::int64_t d);

// The latest answer time the schedule counts from at now_ms: an answer
// dated more than a day after the present is a damaged row, kept but not
// trusted as the history's last time.
std::int64_t trusted_until(std::int64_t now_ms);

struct ReviewState {
    int step = 0;  // 0: not under review (never missed); else 1..review_steps
    std::int64_t due_ms = 0;
};

// The state after an answer at now_ms.  now_ms is never earlier than the
// history's last answer (the store sees to it), so a clock set back makes
// no form due before what was already recorded.
ReviewState review_after(ReviewState s, bool right_at_first_try, std::int64_t now_ms);

// The sessions that ask a recorded form of dalvoren: "" every session,
// "vosotros" those that quiz the vosotros forms, "vos" the vos sessions
// (the fifth row holds the vos forms there).
std::string review_mode_of(const Answer& a);

// A form due for review.
struct DueForm {
    std::string verb;
    std::string tense;  // a tense's name, or "negative_imperative"
    int person = 0;     // 1..6
    std::int64_t due_ms = 0;
};

// The forms of program due at now_ms in a session of mode ("plain",
// "vosotros" or "vos"): the verb with the most overdue form first, each
// verb's tenses by their most overdue form, each tense's forms by person.
// False with *error set when the history cannot be read.
bool due_forms(const std::string& path, std::string_view program, std::string_view mode, std::int64_t now_ms,
               std::vector<DueForm>* forms, std::string* error);

// How many forms are due at now_ms in a session of mode (any mode when
// empty), and when the next one falls due after now_ms (-1: none).  With
// drawable set, forms whose verb fails it are left out and counted apart.
struct DueSummary {
    int due = 0;
    std::int64_t next_ms = -1;
    int skipped = 0;  // under review, due or not, with a verb that fails drawable
};
bool due_summary(const std::string& path, std::string_view program, std::string_view mode,
                 std::int64_t now_ms, DueSummary* summary, std::string* error,
                 const std::function<bool(const std::string&)>& drawable = {});
