// The drill session's steps over its state, for drill.cpp and the tests
// that run a step alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drill.h"
#include "layout.h"
#include "origins.h"
#include "screens.h"
#include "verb_analysis.h"

// All state of a run: one per session, so sessions can follow one another
// in one process.
struct Drill {
    Drill(Console& console, ProgressStore& store)
        : con(console), progress(store), working_screen(working_screen_template()) {}
    Drill(const Drill&) = delete;
    Drill& operator=(const Drill&) = delete;

    Console& con;
    ProgressStore& progress;  // where each finished form is recorded
    bool quiz_mode = true;
    bool vosotros_quizzed = false;
    bool vos_mode = false;
    // Wider than the 16 bits a PC counter had, so no run overflows the score.
    std::uint32_t quiz_points = 0;
    std::uint32_t forms_tested = 0;
    FormText recall_buffer;      // the last entry or answer, for the right arrow key
    ScreenImage working_screen;  // the template, then the screen saved at the last F1
    bool working_screen_saved = false;
    VerbAnalysis verb = {};
    EntryWord shown_verb;         // the infinitive as the field shows it, prefix (and "se") included
    bool reflexive = false;       // typed with its "se": every form with its pronoun
    int menu_page = SIMPLE_PAGE;  // the menu's page of tenses
    int common_level = 0;         // Enter draws from the commonest verbs of this level; 0: the chosen ones
    bool shuffled = false;        // a tense's persons asked in a shuffled order

    bool review = false;
    std::vector<DrillOptions::ReviewForm> review_left;  // due and not yet answered, next drawn first
    std::vector<DrillOptions::ReviewForm>
        review_draw;  // the due forms of the verb drawn last, not yet answered
    // A review draw's tenses with due forms, in order: the first shown at
    // once, each of the others at Enter, so a finished one stays to be read.
    std::vector<const Tense*> review_tenses;
    bool draw_next = false;  // R or F2: the next verb drawn without an entry
    bool due_shown = false;  // the status box's rows hold a count
    // The cell drill_form is asking, for the record.
    const Tense* tense = nullptr;
    int cell = 0;
    bool negative = false;
    // The marks of the form drill_form writes (tenses.h's TenseSpans): its
    // changed letters are drawn in their colours once it is on the screen.
    std::string_view marks;
    // The why line over the status box until the next key: the box's cells
    // it covers, and the part of the explanation the next W shows.
    std::uint8_t why_saved[2 * 27 * 3] = {};
    bool why_shown = false;
    int why_part = 0;
    const Tense* screen_tense = nullptr;  // the tense last shown for this verb, whose parts come first
    // The slip of a wrong try, in the status box's bottom row until the
    // next key: the cells it covers.
    std::uint8_t slip_saved[2 * layout::REVIEW_WIDTH] = {};
    bool slip_shown = false;
};

// A page of the why box: its rows of text, the first WHY_WIDTH less the
// counter's room wide, the others WHY_WIDTH.
struct WhyPage {
    Text<layout::WHY_WIDTH> rows[layout::WHY_ROWS];
    std::size_t count = 0;
};
struct WhyPages {
    WhyPage page[3 * WHY_PARTS];  // a part takes two at the most
    std::size_t count = 0;
};
// The pages the W key shows in turn: each part of the verb's explanation
// on a page ("tener: irregular preterite stem tuv-", the name left out
// where it would not fit), the parts seen in on_screen (nullptr: none)
// first; a part longer than a page goes on over the next.
void why_pages(const VerbAnalysis& v, std::string_view shown_verb, const Tense* on_screen, WhyPages& out);

void show_intro(Drill& d);
void signal_not_valid(Drill& d);
void menu_loop(Drill& d);
// The line editor: letters at the cursor until Enter or ENTRY_LETTERS of
// them.  F1, ? and Esc act at once.
void read_entry(Drill& d, EntryWord& entry);
// The same for a quiz answer: longer, and a blank between words (me
// acuesto, he hablado) is one of its letters.
void read_answer(Drill& d, FormText& answer);
// Shows a page of the menu's tenses in the menu box.
void show_menu_page(Drill& d, int page);
void enter_verb(Drill& d);
const char* pick_random_verb(Drill& d, EntryWord& entry);
// Shows a tense's forms in their places, each drilled.
void show_tense(Drill& d, const Tense& tense);
void drill_form(Drill& d, std::string_view form);
// The slip of a wrong try and the try that follows ("accent · 2nd try"),
// in the status box's bottom row until the next key; and that row as it was.
void show_slip(Drill& d, std::string_view hint, int next_try);
void hide_slip(Drill& d);
void toggle_quiz_mode(Drill& d);
// The draw and the persons' order, with their keys, in the boxes' sides.
void show_settings(Drill& d);
void show_quiz_summary(Drill& d);

// Where a meaning goes after an infinitive of n letters: the meaning's
// column, or 0 when "'to meaning'" would not fit whole in the box.
int meaning_column(std::size_t infinitive_letters, std::string_view meaning);
