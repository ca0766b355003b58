// The review schedule: every answered form of dalvoren has a memory
// (FSRS, fsrs.h) and a due time, moved by each answer as it is recorded.
// An answer is graded from its tries: right at the first try good; right
// after wrong tries hard when every slip was only an accent, else again;
// given up again.  A form is due when its recall is expected to have
// fallen to the target retention.  The store keeps each form's memory, its
// last grade and review time and its due time, in UTC milliseconds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fsrs.h"
#include "progress.h"

// t + d ms, held at the last time there is rather than overflowing.
std::int64_t time_after(std::int64_t t, std::int64_t d);

// The latest answer time the schedule counts from at now_ms: an answer
// dated more than a day after the present is a damaged row, kept but not
// trusted as the history's last time.
std::int64_t trusted_until(std::int64_t now_ms);

struct ReviewState {
    Memory memory;  // {0, 0}: never reviewed
    int grade = 0;  // the last review's (Grade), 0 before the first
    std::int64_t last_ms = 0;
    std::int64_t due_ms = 0;
};

// The grade of an answer: tries typed, right at the last, given up, and
// whether every wrong try was only an accent away from the form.  Inline:
// the drill grades its re-asks with it where the store's code is not linked
// (the page keeps the store in a module of its own).
inline Grade review_grade(int tries, bool right, bool gave_up, bool every_slip_an_accent) {
    if (gave_up || !right) return Grade::again;
    if (tries <= 1) return Grade::good;
    return every_slip_an_accent ? Grade::hard : Grade::again;
}

// An answer's grade, from its tries and the slip kind recorded for each
// wrong one.
inline Grade review_grade(const Answer& a) {
    const auto wrong = static_cast<std::size_t>(a.tries > 1 ? a.tries - 1 : 0);
    bool accents = wrong > 0 && a.slips.size() >= wrong;
    for (std::size_t i = 0; accents && i < wrong; ++i) accents = a.slips[i] == "accent";
    return review_grade(a.tries, a.right, a.gave_up, accents);
}

// The state after a review graded g at now_ms.  now_ms is never earlier
// than the history's last trusted answer (the store sees to it), so a
// clock set back makes no form due before what was already recorded.  A
// state FSRS could not have written (a damaged file) is never used: the
// form starts afresh.
ReviewState review_after(const ReviewState& s, Grade g, std::int64_t now_ms);

// Whether s is a state the schedule could have written by now_ms.
bool review_state_valid(const ReviewState& s, std::int64_t now_ms);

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
// drawable set, forms it refuses (a verb, a tense or a person the drill
// would not ask) are left out and counted apart.
struct DueSummary {
    int due = 0;
    std::int64_t next_ms = -1;
    int skipped = 0;  // under review, due or not, that fail drawable
    // Of the forms due: those every session asks, the vosotros and the vos ones.
    int due_plain = 0, due_vosotros = 0, due_vos = 0;
    // Due by each of the times asked for (the forecast), those due now included.
    std::vector<int> due_by;
    // Still learning (stability under known_days) and known.
    int learning = 0, known = 0;
    // Rows (in any mode, whatever drawable says) with a memory FSRS could
    // not have written by now_ms (a damaged file): never used.
    int damaged = 0;
};
// The stability from which a form counts as known, in days.
inline constexpr double known_days = 21;
using FormCheck = std::function<bool(const std::string& verb, const std::string& tense, int person)>;
bool due_summary(const std::string& path, std::string_view program, std::string_view mode,
                 std::int64_t now_ms, DueSummary* summary, std::string* error, const FormCheck& drawable = {},
                 const std::vector<std::int64_t>& due_by = {});
