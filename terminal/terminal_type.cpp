// Apart from terminal.cpp: <term.h> defines every capability name as a macro.
#include "terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

#include "printable.h"

std::optional<std::string> unusable_terminal() {
    const char* term = std::getenv("TERM");
    if (!term || !*term) return "TERM is not set";
    const std::string shown = "'" + printable(term) + "'";
    const std::string no_cursor = "terminal type " + shown + " cannot move the cursor";
    int err = 0;
    // With err given, setupterm returns on failure; with a null pointer it would print a message
    // and end the program.
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK)
        return err == 1 ? no_cursor /* hard copy */ : "unknown terminal type " + shown;
    const char* cup = tigetstr("cup");
    // tigetstr gives null for a missing capability and -1 for a name that is no string capability.
    const bool moves = cup && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!moves) return no_cursor;
    return {};
}
