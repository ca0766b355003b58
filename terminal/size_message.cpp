#include "size_message.h"

#include <sstream>

namespace {

// Pieces into lines of at most columns characters, a blank between two
// pieces on a line; a piece too wide is split at its blanks, a word too
// wide is cut.
std::vector<std::string> wrap(const std::vector<std::string>& pieces, std::size_t columns) {
    std::vector<std::string> lines;
    std::string line;
    auto add = [&](std::string piece) {
        if (piece.size() > columns) piece.resize(columns);
        if (!line.empty() && line.size() + 1 + piece.size() > columns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + piece;
    };
    for (const std::string& piece : pieces) {
        if (piece.size() <= columns) {
            add(piece);
            continue;
        }
        std::istringstream words(piece);
        for (std::string word; words >> word;) add(word);
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

std::vector<std::string> size_message(int need_width, int need_height, int columns, int rows) {
    const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : 0;
    std::vector<std::string> lines =
        wrap({"Please", "enlarge", "the", "terminal", "to", size(need_width, need_height),
              "(it is " + size(columns, rows) + " now)"},
             width);
    if (static_cast<int>(lines.size()) > rows)
        lines = wrap({"Need", size(need_width, need_height) + ",", "is " + size(columns, rows)}, width);
    return lines;
}
