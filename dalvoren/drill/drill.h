// The verb drill session: intro, working screen, verb entry, the menu of
// tenses and the quiz with its score.  Its steps and their state are in
// drill_steps.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "program.h"
#include "progress.h"
#include "review.h"
#include "tenses.h"

// What the command line decides.
struct DrillOptions {
    bool vosotros_quizzed = false;  // any word at all
    bool vos_mode = false;          // first word exactly "vos"
    // The forms due for review, in the order to ask them (verb by verb,
    // tense by tense).  In a review (--review, or R or F2 in the drill)
    // Enter alone at the infinitive draws the next verb with forms left
    // before the chosen verbs, and its first tense with due forms is shown
    // at once, as if its key had been pressed, its due cells asked; each
    // next such tense at Enter.
    bool review = false;
    struct ReviewForm {
        std::string verb;   // code page 437, as drawable_verb passed it
        std::string tense;  // a tense's name, or "negative_imperative"
        int person = 0;     // 1..6: the cell asked, plus one
    };
    std::vector<ReviewForm> review_forms;
    int forms_due = 0;  // how many: shown, with how to review them, when any
    // --common N: Enter alone draws from the N commonest verbs (frequency.h),
    // 0 from the chosen ones; --shuffle: a tense's persons asked in a
    // shuffled order.  Keys L and S change them in the session.
    int common_level = 0;
    bool shuffle = false;
    // Where the forms due come from, asked once the intro has been shown
    // (the page's history loads while it is read), into the fields above
    // as add_due_forms puts them.  Empty: the fields are as given.
    std::function<std::vector<DueForm>()> due_later;
};
// The options the request's words and flags give (the due forms are
// add_due_forms's).
DrillOptions drill_options(const Request& request);

// The forms due (as the history lists them, in order) into options, and
// whether the session starts in a review.  Forms of a verb
// the drill would not take (drawable_verb), of a tense or person it does not
// ask, are skipped.
void add_due_forms(DrillOptions& options, const std::vector<DueForm>& due, bool review);

// Whether the drill would ask a recorded form: a verb it takes, a tense
// and person it asks (and the verb has).  *letters: the verb, code page 437.
bool drawable_form(std::string_view verb, std::string_view tense, int person, std::string* letters);

// The mode a session's answers are recorded in: "plain", "vosotros" or "vos".
const char* session_mode(const DrillOptions& options);

// The whole run: start-up, intro, first verb, menu until Esc.  Returns the
// exit status; every end (Esc, Ctrl-C, a finished test script) writes the
// quiz summary first.  Every form finished in the quiz is recorded into
// store as it is scored; the session begins and ends there too, with the
// quiz score, however it ends.
int run_drill(Console& con, ProgressStore& store, const DrillOptions& options);

// The same, recording nothing.
int run_drill(Console& con, const DrillOptions& options);

// Whether a verb from the history can be drawn: the checks a typed
// infinitive passes, the same infinitive after them.  *letters: code page 437.
bool drawable_verb(std::string_view utf8, std::string* letters);

// What the progress report groups an answer by: "preterite 1sg",
// "imperative 2sg negative", "gerund".
std::string answer_group(const Tense& tense, int cell, bool negative);
