/*
 * Works out a form's next memory from its last one, the grade and the days since. fsrs_next starts
 * a new or invalid memory from the grade alone; otherwise the elapsed time picks the short-term,
 * lapse or recall formula for stability, and difficulty moves separately. Nothing is stored
 * between calls.
 */
#include "fsrs.h"

#include <algorithm>
#include <cmath>

namespace {

const double* const w = fsrs_weights;

double decay() { return -w[20]; }
// So that recall is 90% after S days: 0.9^(1/decay) - 1.
double factor() { return std::pow(0.9, 1 / decay()) - 1; }

double clamp_stability(double s) { return std::clamp(s, fsrs_min_stability, fsrs_max_stability); }

// Unclamped: again gives 6.4133, easy about -4.77. fsrs_next clamps it, while next_difficulty
// reverts towards the raw value.
double init_difficulty(Grade g) { return w[4] - std::exp((static_cast<int>(g) - 1) * w[5]) + 1; }

double next_difficulty(double d, Grade g) {
    const double delta = -w[6] * (static_cast<int>(g) - 3);
    const double next = d + delta * (10 - d) / 9;  // linear damping
    // Mean reversion towards an easy first review's difficulty.
    return std::clamp(w[7] * init_difficulty(Grade::easy) + (1 - w[7]) * next, 1.0, 10.0);
}

double recall_stability(double d, double s, double r, Grade g) {
    const double hard_penalty = g == Grade::hard ? w[15] : 1;
    const double easy_bonus = g == Grade::easy ? w[16] : 1;
    return clamp_stability(s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) *
                                        (std::exp((1 - r) * w[10]) - 1) * hard_penalty * easy_bonus));
}

double forget_stability(double d, double s, double r) {
    const double forgotten = clamp_stability(w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) *
                                             std::exp((1 - r) * w[14]));
    // The smaller of the two wins, so a lapse leaves at most about s / 1.05. forgotten is clamped
    // first to keep these bounds in order.
    return std::clamp(s / std::exp(w[17] * w[18]), fsrs_min_stability, forgotten);
}

double short_term_stability(double s, Grade g) {
    double increase = std::pow(s, -w[19]) * std::exp(w[17] * (static_cast<int>(g) - 3 + w[18]));
    // On the same day only again can lower stability.
    if (g >= Grade::hard) increase = std::max(increase, 1.0);
    return clamp_stability(s * increase);
}

}  // namespace

bool fsrs_valid(Memory m) {
    if (m.stability == 0 && m.difficulty == 0) return true;
    return std::isfinite(m.stability) && std::isfinite(m.difficulty) && m.stability >= fsrs_min_stability &&
           m.stability <= fsrs_max_stability && m.difficulty >= 1 && m.difficulty <= 10;
}

double fsrs_retrievability(double elapsed_days, double stability) {
    return std::pow(1 + factor() * elapsed_days / stability, decay());
}

Memory fsrs_next(Memory m, double elapsed_days, Grade g) {
    if (!fsrs_valid(m) || (m.stability == 0 && m.difficulty == 0))
        return {clamp_stability(w[static_cast<int>(g) - 1]), std::clamp(init_difficulty(g), 1.0, 10.0)};
    // A clock set back gives negative days, counted here as the same day.
    const double t = std::max(0.0, elapsed_days);
    double s;
    if (t == 0) {
        s = short_term_stability(m.stability, g);
    } else {
        const double r = fsrs_retrievability(t, m.stability);
        s = g == Grade::again ? forget_stability(m.difficulty, m.stability, r)
                              : recall_stability(m.difficulty, m.stability, r, g);
    }
    return {s, next_difficulty(m.difficulty, g)};
}

int fsrs_interval_days(double stability, double retention) {
    const double days = stability / factor() * (std::pow(retention, 1 / decay()) - 1);
    // Written negated so that NaN also gives 1 and never reaches the cast. At retention 0.9 days
    // equals stability: 2.3065 gives 2.
    if (!(days >= 1)) return 1;
    return static_cast<int>(std::min<double>(std::round(days), fsrs_max_interval_days));
}
