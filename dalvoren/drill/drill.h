// The verb drill session: intro, working screen, verb entry, the menu of
// tenses and the quiz with its score.  All state of a run is in Drill, so
// sessions can follow one another in one process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console.h"
#include "screens.h"
#include "verb_analysis.h"

// What the command line decides.
struct DrillOptions {
    bool vosotros_quizzed = false;  // any argument at all
    bool vos_mode = false;          // first argument exactly "vos"
};
DrillOptions drill_options(int argc, const char* const* argv);

// An entry holds at most ENTRY_LETTERS characters and its zero byte.
constexpr std::size_t ENTRY_CAP = ENTRY_LETTERS + 1;
using EntryText = char[ENTRY_CAP];

struct Drill {
    explicit Drill(Console& console) : con(console), working_screen(working_screen_template()) {}

    Console& con;
    bool quiz_mode = true;
    bool vosotros_quizzed = false;
    bool vos_mode = false;
    // Wider than the 16 bits a PC counter had, so no run overflows the score.
    std::uint32_t quiz_points = 0;
    std::uint32_t forms_tested = 0;
    EntryText recall_buffer = {};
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
void read_entry(Drill& d, EntryText& buffer);
void enter_verb(Drill& d);
const char* pick_random_verb(Drill& d, EntryText& buffer);
void drill_form(Drill& d, const char* form);
void toggle_quiz_mode(Drill& d);
void show_quiz_summary(Drill& d);

void show_present(Drill& d);
void show_future(Drill& d);
void show_imperfect(Drill& d);
void show_preterite(Drill& d);
void show_present_subjunctive(Drill& d);
void show_imperfect_subjunctive(Drill& d);
void show_conditional(Drill& d);
void show_imperative(Drill& d);
void show_participles(Drill& d);

// A form that the quiz asks only when the command line had an argument.
bool looks_like_vosotros(const char* form);
