// The review schedule's model of memory: FSRS-6, the Free Spaced
// Repetition Scheduler as published by the open-spaced-repetition project
// (the algorithm's sixth version, 2025; the formulas of its wiki page
// "The Algorithm", as the reference package ts-fsrs 6.0.1 computes them).
// Each form has a stability S (the days until its recall falls to 90%)
// and a difficulty D (1..10); each review, graded again, hard, good or
// easy after t whole days, moves both.  A review on the same day (t = 0)
// takes the short-term formula.
#pragma once

#include <cstdint>

// FSRS-6's published default parameters, w0..w20 (w20 the decay).
// clang-format off
inline constexpr double fsrs_weights[21] = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
    0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
    1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};
// clang-format on

// The share of forms the schedule means to be remembered when asked.
inline constexpr double fsrs_target_retention = 0.9;
// Stability and intervals are kept within these (FSRS-6's bounds).
inline constexpr double fsrs_min_stability = 0.001;
inline constexpr double fsrs_max_stability = 36500;
inline constexpr int fsrs_max_interval_days = 36500;

enum class Grade { again = 1, hard = 2, good = 3, easy = 4 };

// A form's memory; {0, 0} before its first review.
struct Memory {
    double stability = 0;
    double difficulty = 0;
};

// Whether m is a memory FSRS can have written: finite, within its bounds
// (a new form's {0, 0} is one).  Anything else in a file is damaged.
bool fsrs_valid(Memory m);

// The memory after a review graded g, elapsed_days whole days after the
// last (any value for a form's first review).
Memory fsrs_next(Memory m, double elapsed_days, Grade g);

// The probability of recall elapsed_days after the last review.
double fsrs_retrievability(double elapsed_days, double stability);

// The days until recall falls to retention: 1 at least.
int fsrs_interval_days(double stability, double retention = fsrs_target_retention);
