// The request shown while the terminal is smaller than the program's screen.
#pragma once

#include <string>
#include <vector>

// "Please enlarge the terminal to 80x25 (it is 60x20 now)", wrapped at
// blanks into lines of at most columns characters; when those lines would
// be more than rows, the short "Need 80x25, is 60x2" (wrapped the same
// way).  A word wider than the columns is cut, so nothing is ever drawn
// past the edge; the sizes themselves fit from 20 columns and 1 row.
std::vector<std::string> size_message(int need_width, int need_height, int columns, int rows);
