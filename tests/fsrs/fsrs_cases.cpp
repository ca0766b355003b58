// Prints the review schedule's FSRS for a set of review sequences, one JSON
// object a line: each review's grade and whole days since the last, and
// the memory and interval after it.  check.js computes the same reviews
// with the reference package ts-fsrs and compares.
#include <cstdio>
#include <random>
#include <vector>

#include "fsrs.h"

namespace {

struct Review {
    int grade;
    int days;
};

void print(const std::vector<Review>& reviews) {
    Memory m;
    std::printf("{\"reviews\":[");
    for (std::size_t i = 0; i < reviews.size(); ++i)
        std::printf("%s[%d,%d]", i ? "," : "", reviews[i].grade, reviews[i].days);
    std::printf("],\"states\":[");
    for (std::size_t i = 0; i < reviews.size(); ++i) {
        m = fsrs_next(m, reviews[i].days, static_cast<Grade>(reviews[i].grade));
        std::printf("%s[%.10g,%.10g,%d]", i ? "," : "", m.stability, m.difficulty,
                    fsrs_interval_days(m.stability));
    }
    std::printf("]}\n");
}

}  // namespace

int main() {
    // The drill's own: right at first sight, then when due; a miss and the
    // re-ask the same day; given up; each grade first.
    // clang-format off
    const std::vector<std::vector<Review>> hand = {
        {{3, 0}, {3, 2}, {3, 11}, {3, 40}, {3, 150}},
        {{1, 0}, {3, 0}, {3, 1}, {3, 3}, {1, 9}, {3, 0}, {3, 2}},
        {{3, 0}, {1, 2}, {3, 0}, {1, 0}, {3, 0}, {3, 1}},
        {{2, 0}, {2, 3}, {4, 5}, {4, 30}, {2, 400}, {1, 4000}},
        {{4, 0}, {4, 20}, {4, 100}, {4, 1000}, {4, 10000}, {4, 36500}},
        {{1, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {2, 0}, {3, 0}},
    };
    // clang-format on
    for (const auto& reviews : hand) print(reviews);
    std::mt19937 random(20270115);
    for (int n = 0; n < 300; ++n) {
        std::vector<Review> reviews;
        const int length = 1 + static_cast<int>(random() % 15);
        for (int i = 0; i < length; ++i) {
            const int days =
                i == 0 || random() % 4 == 0 ? 0 : static_cast<int>(random() % (random() % 2 ? 10 : 400));
            reviews.push_back({1 + static_cast<int>(random() % 4), days});
        }
        print(reviews);
    }
}
