// The verb drill session: intro, working screen, verb entry, the menu of
// tenses and the quiz with its score.  All state of a run is in Drill, so
// sessions can follow one another in one process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "progress.h"
#include "review.h"
#include "screens.h"
#include "tenses.h"
#include "verb_analysis.h"

// What the command line decides, and where the answers are recorded.
struct DrillOptions {
    bool vosotros_quizzed = false;      // any argument at all
    bool vos_mode = false;              // first argument exactly "vos"
    ProgressStore* progress = nullptr;  // nullptr: nothing recorded
    // With --review: the forms due for review, in the order to ask them
    // (verb by verb, tense by tense).  Enter alone at the infinitive draws
    // the next verb with forms left before the chosen verbs, and its tenses
    // with due forms are asked at once, as if their keys had been pressed.
    bool review = false;
    struct ReviewForm {
        std::string verb;   // code page 437, as drawable_verb passed it
        std::string tense;  // a tense's name, or "negative_imperative"
        int person = 0;     // 1..6: the cell asked, plus one
    };
    std::vector<ReviewForm> review_forms;
    int forms_due = 0;  // without --review: shown, with how to review them, when any
};
DrillOptions drill_options(int argc, const char* const* argv);

// The forms due (as the history lists them, in order) into options: with
// review all of them to ask, else their count to show.  Forms of a verb
// the drill would not take (drawable_verb), of a tense or person it does not
// ask, are skipped.
void add_due_forms(DrillOptions& options, const std::vector<DueForm>& due, bool review);

// The mode a session's answers are recorded in: "plain", "vosotros" or "vos".
const char* session_mode(const DrillOptions& options);

struct Drill {
    explicit Drill(Console& console) : con(console), working_screen(working_screen_template()) {}

    Console& con;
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

    NullStore no_progress;
    ProgressStore* progress = &no_progress;
    bool review = false;
    std::vector<DrillOptions::ReviewForm> review_left;  // due and not yet answered, next drawn first
    std::string pending_keys;  // menu keys the drill presses itself (a review draw's tenses)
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
void toggle_quiz_mode(Drill& d);
void show_quiz_summary(Drill& d);

// Whether a verb from the history can be drawn: the checks a typed
// infinitive passes, the same infinitive after them.  *letters: code page 437.
bool drawable_verb(std::string_view utf8, std::string* letters);

// What the progress report groups an answer by: "preterite 1sg",
// "imperative 2sg negative", "gerund".
std::string answer_group(const Tense& tense, int cell, bool negative);

// Where a meaning goes after an infinitive of n letters: the meaning's
// column, or 0 when "'to meaning'" would not fit whole in the box.
int meaning_column(std::size_t infinitive_letters, std::string_view meaning);
