// dalvoren --conjugate [--vos] VERB...: the engine's table of each VERB
// (conjugation_text, conjugate.h) written to out in the order given.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

// Each rejected VERB is "dalvoren: VERB: SELECTION NOT VALID" on err (VERB
// shown printable and shortened) and the next one is done; a write error
// on out is one line on err and ends the mode.  Long lists are built by
// worker threads in chunks, and written in order as each chunk is done.
// Returns EXIT_ERROR if a VERB was rejected or out could not be written,
// otherwise EXIT_DONE.
// explain: each table with its marks and why line (conjugation_text).
int conjugate_command(std::span<const std::string_view> verbs, bool vos, std::FILE* out, std::FILE* err,
                      bool explain = false);
