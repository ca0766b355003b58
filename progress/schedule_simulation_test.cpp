// The schedule against a simulated student, over 90 days: does FSRS ask
// fewer reviews than fixed steps for no smaller share remembered?  The
// student forgets by a curve that is not FSRS's own: exponential, each
// form with its own half-life (spread from half a day to a week at the
// first sight) and its own chance of being known at first sight; two
// students differ in what a recall does to the half-life (simulate).  Ten
// new forms a day for 30 days; every day the forms due are asked, and a
// form missed is shown and asked again the same day until typed right (as
// the drill does), the re-asks counted as reviews.  20 runs each; the
// table printed is the README's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "review.h"

namespace {

constexpr int step_days[] = {1, 3, 7, 30};
constexpr std::int64_t t0 = 1'800'000'000'000;
constexpr std::int64_t day_ms = 24LL * 3600 * 1000;
constexpr int days = 90;
constexpr int new_per_day = 10;
constexpr int intro_days = 30;

struct Trace {
    double first_half_life;  // days, after the form is first shown
    double half_life;
    double growth;        // what a recall a day or more after the last multiplies it by
    double known_before;  // the chance of knowing it at first sight
    int last_day = -1;    // last shown or recalled
};

double recall(const Trace& t, int day) { return std::exp2(-(day - t.last_day) / t.half_life); }

// What a schedule decides: whether a form is due on a day, and what an
// answer on it does (at minute of the day, a re-ask after the first).
struct Schedule {
    std::function<bool(int form, int day)> due;
    std::function<void(int form, int day, int minute, bool right)> answer;
    bool asks_again_until_right;
};

struct Result {
    long reviews = 0;       // asks after each form's first sight
    double remembered = 0;  // mean recall over the forms seen, each day
    double at_the_end = 0;  // mean recall on day 90
};

// spaced: the student whose recall a day or more after the last multiplies
// the half-life by the form's own growth (1.5 to 3.5) and a lapse halves
// it; else the one whose recall lengthens it the more the harder it was
// (by 1 + 3 (1 - p)) and a lapse sets it back to the first.
Result simulate(Schedule s, std::uint32_t seed, bool spaced) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Trace> forms;
    Result r;
    auto ask = [&](int f, int d, int minute) {
        Trace& t = forms[static_cast<std::size_t>(f)];
        const double p = t.last_day < 0 ? t.known_before : recall(t, d);
        const bool right = unit(random) < p;
        if (t.last_day < 0) {
            t.half_life = t.first_half_life;
        } else if (right && spaced) {
            if (d > t.last_day) t.half_life *= t.growth;  // the same day adds nothing
        } else if (right) {
            t.half_life *= 1 + 3 * (1 - p);  // a harder recall lengthens it more
        } else {
            t.half_life = spaced ? std::max(t.first_half_life, t.half_life / 2) : t.first_half_life;
        }
        t.last_day = d;  // recalled, or shown
        s.answer(f, d, minute, right);
        return right;
    };
    double sum = 0;
    for (int d = 0; d < days; ++d) {
        if (d > 0) {
            double today = 0;
            for (const Trace& t : forms) today += recall(t, d);
            sum += today / static_cast<double>(forms.size());
        }
        int minute = 0;
        for (int f = 0; f < static_cast<int>(forms.size()); ++f) {
            if (!s.due(f, d)) continue;
            ++r.reviews;
            bool right = ask(f, d, ++minute);
            while (!right && s.asks_again_until_right) {
                ++r.reviews;
                right = ask(f, d, ++minute);
            }
        }
        if (d < intro_days) {
            for (int n = 0; n < new_per_day; ++n) {
                // First half-lives log-uniform from half a day to a week.
                const double h = 0.5 * std::pow(14.0, unit(random));
                forms.push_back({h, h, 1.5 + 2 * unit(random), 0.2 + 0.6 * unit(random)});
                const int f = static_cast<int>(forms.size()) - 1;
                bool right = ask(f, d, ++minute);
                while (!right && s.asks_again_until_right) {
                    ++r.reviews;
                    right = ask(f, d, ++minute);
                }
            }
        }
    }
    r.remembered = sum / (days - 1);
    double end = 0;
    for (const Trace& t : forms) end += recall(t, days);
    r.at_the_end = end / static_cast<double>(forms.size());
    return r;
}

// Fixed steps: due again 1, 3, 7, then every 30 days after each answer
// right when due, back to the first step after a miss; with every_form,
// a form right at its first sight is on the first step too, else (as the
// drill scheduled before) only a form missed once is.
Schedule fixed_steps(bool every_form, bool again_until_right) {
    struct State {
        int step = 0;
        int due = 0;
    };
    auto forms = std::make_shared<std::vector<State>>();
    return {[forms](int f, int d) {
                const auto i = static_cast<std::size_t>(f);
                return i < forms->size() && (*forms)[i].step > 0 && (*forms)[i].due <= d;
            },
            [forms, every_form](int f, int d, int, bool right) {
                const auto i = static_cast<std::size_t>(f);
                if (i >= forms->size()) forms->resize(i + 1);
                State& s = (*forms)[i];
                if (!right) {
                    s = {1, d + step_days[0]};
                } else if (s.step == 0) {
                    if (every_form) s = {1, d + step_days[0]};
                } else if (d >= s.due) {
                    s.step = std::min(s.step + 1, 4);
                    s.due = d + step_days[s.step - 1];
                }
            },
            again_until_right};
}

Schedule fsrs_schedule(double retention) {
    auto forms = std::make_shared<std::vector<ReviewState>>();
    auto at = [](int d, int minute) { return t0 + d * day_ms + minute * 60'000LL; };
    return {[forms, at](int f, int d) {
                const auto i = static_cast<std::size_t>(f);
                return i < forms->size() && (*forms)[i].grade != 0 && (*forms)[i].due_ms <= at(d, 1000);
            },
            [forms, at, retention](int f, int d, int minute, bool right) {
                const auto i = static_cast<std::size_t>(f);
                if (i >= forms->size()) forms->resize(i + 1);
                ReviewState& r = (*forms)[i];
                r = review_after(r, right ? Grade::good : Grade::again, at(d, minute));
                r.due_ms = r.last_ms + fsrs_interval_days(r.memory.stability, retention) * day_ms;
            },
            true};
}

TEST(ScheduleSimulation, FsrsRemembersMoreThanFixedSteps) {
    struct Row {
        const char* name;
        std::function<Schedule()> schedule;
    } rows[] = {
        {"fixed steps, misses only (as before)", [] { return fixed_steps(false, false); }},
        {"fixed steps 1, 3, 7, 30 days, every form", [] { return fixed_steps(true, true); }},
        {"FSRS-6 at 90%, every form", [] { return fsrs_schedule(0.9); }},
    };
    constexpr int runs = 20;
    std::printf("| student | schedule | reviews asked | share remembered, mean of the days | on day 90 |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const bool spaced : {true, false}) {
        Result mean[std::size(rows)];
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            for (std::uint32_t seed = 1; seed <= runs; ++seed) {
                const Result r = simulate(rows[i].schedule(), seed, spaced);
                mean[i].reviews += r.reviews;
                mean[i].remembered += r.remembered / runs;
                mean[i].at_the_end += r.at_the_end / runs;
            }
            mean[i].reviews /= runs;
            std::printf("| %s | %s | %ld | %.1f%% | %.1f%% |\n",
                        spaced ? "spaced recalls grow" : "hard recalls grow", rows[i].name, mean[i].reviews,
                        100 * mean[i].remembered, 100 * mean[i].at_the_end);
        }
        // FSRS remembers more than the fixed steps for every form; for the
        // student of spaced recalls with fewer reviews.
        EXPECT_GT(mean[2].remembered, mean[1].remembered);
        EXPECT_GT(mean[2].at_the_end, mean[1].at_the_end);
        if (spaced) { EXPECT_LT(mean[2].reviews, mean[1].reviews); }
    }
}

}  // namespace
