// The verb drill session: intro, working screen, verb entry, the menu of
// tenses and the quiz with its score.  All state of a run is in Drill, so
// sessions can follow one another in one process.
#pragma once

#include <cstdint>
#include <string_view>

#include "console.h"
#include "screens.h"
#include "tenses.h"
#include "verb_analysis.h"

// What the command line decides.
struct DrillOptions {
    bool vosotros_quizzed = false;  // any argument at all
    bool vos_mode = false;          // first argument exactly "vos"
};
DrillOptions drill_options(int argc, const char* const* argv);

struct Drill {
    explicit Drill(Console& console) : con(console), working_screen(working_screen_template()) {}

    Console& con;
    bool quiz_mode = true;
    bool vosotros_quizzed = false;
    bool vos_mode = false;
    // Wider than the 16 bits a PC counter had, so no run overflows the score.
    std::uint32_t quiz_points = 0;
    std::uint32_t forms_tested = 0;
    EntryWord recall_buffer;     // the last entry, for the right arrow key
    ScreenImage working_screen;  // the template, then the screen saved at the last F1
    bool working_screen_saved = false;
    VerbAnalysis verb = {};
};

// The whole run: start-up, intro, first verb, menu until Esc.  Returns the
// exit status; every end (Esc, Ctrl-C, a finished test script) writes the
// quiz summary first.
int run_drill(Console& con, const DrillOptions& options);

void show_intro(Drill& d);
void signal_not_valid(Drill& d);
void menu_loop(Drill& d);
// The line editor: letters at the cursor until Enter or ENTRY_LETTERS of
// them.  F1, ? and Esc act at once.
void read_entry(Drill& d, EntryWord& entry);
void enter_verb(Drill& d);
const char* pick_random_verb(Drill& d, EntryWord& entry);
// Shows a tense's forms in their places, each drilled.
void show_tense(Drill& d, const Tense& tense);
void drill_form(Drill& d, std::string_view form);
void toggle_quiz_mode(Drill& d);
void show_quiz_summary(Drill& d);

// A form that the quiz asks only when the command line had an argument.
bool looks_like_vosotros(std::string_view form);
