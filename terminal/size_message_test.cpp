// The request to enlarge the terminal, in panes down to 20 columns.
#include <gtest/gtest.h>

#include <string>

#include "size_message.h"

namespace {

// For two-digit sizes the full text is 36 + 1 + 17 = 54 characters, so at 53 columns the
// parenthesis moves down whole, as one piece. At 20x2 it takes three lines, more than the two
// rows, so the short form of 19 characters is used.
TEST(SizeMessage, BothSizesSeenWhateverThePane) {
    struct Case {
        int need_width, columns, rows;
        std::vector<std::string> lines;
    } cases[] = {
        {80, 79, 25, {"Please enlarge the terminal to 80x25 (it is 79x25 now)"}},
        {80, 53, 24, {"Please enlarge the terminal to 80x25", "(it is 53x24 now)"}},
        {80, 50, 24, {"Please enlarge the terminal to 80x25", "(it is 50x24 now)"}},
        {40, 20, 10, {"Please enlarge the", "terminal to 40x25", "(it is 20x10 now)"}},
        {80, 20, 2, {"Need 80x25, is 20x2"}},
        {80, 120, 1, {"Please enlarge the terminal to 80x25 (it is 120x1 now)"}},
        {80, 20, 1, {"Need 80x25, is 20x1"}},
        {80, 200, 24, {"Please enlarge the terminal to 80x25 (it is 200x24 now)"}},
        {80, 5, 1, {"Need", "80x25", "is", "5x1"}},  // narrower than any size: never past the edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        const std::vector<std::string> lines = size_message(c.need_width, 25, c.columns, c.rows);
        EXPECT_EQ(lines, c.lines);
        // Only the width is bounded: the 5x1 pane still gets four lines, with the comma of
        // "80x25," cut off.
        for (const std::string& line : lines) EXPECT_LE(line.size(), static_cast<std::size_t>(c.columns));
    }
}

}  // namespace
