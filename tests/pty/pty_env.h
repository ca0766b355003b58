// Where the built programs are, for the pseudo-terminal tests.
#pragma once

#include <string>

#include "run_program.h"  // program_path

// Keys as an xterm sends them.
inline const std::string kF1 = "\x1bOP";
inline const std::string kRight = "\x1b[C";
inline const std::string kEsc = "\x1b";

// dalvoren from its intro to the first infinitive prompt (N at the intro).
#include "pty_session.h"
inline bool to_infinitive_box(PtySession& s) {
    if (!s.wait_for("DO YOU WANT INSTRUCTIONS?")) return false;
    s.send("n");
    return s.wait_for("ENTER INFINITIVE");
}
