// What the terminal type (TERM) can do, from its terminfo entry.
#pragma once

#include <optional>
#include <string>

// Why the terminal type cannot show a full-screen session (unknown, or it
// cannot move the cursor), or nothing when it can.
std::optional<std::string> unusable_terminal();
