// Where the drill writes on its screens: the one layout that the screens'
// data, the drill and the tests read.  Screen cells, 1-based.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string_view>

#include "pc.h"             // the colours
#include "verb_analysis.h"  // Person

struct Place {
    int x, y;
};

namespace layout {

// The colour the drill writes in: forms, answers, the status box's text.
inline constexpr int INK = BRIGHT_WHITE;

// The changed letters of a form on the screen, by kind: none of them the
// red of a wrong answer nor the green of a right or given-up one.
inline constexpr int STEM_CHANGE_COLOUR = LIGHT_CYAN;
inline constexpr int SPELLING_CHANGE_COLOUR = LIGHT_MAGENTA;
inline constexpr int IRREGULAR_COLOUR = YELLOW;
// A wrong answer for its second on the screen; after a form given up, in
// light grey, the word that says so.
inline constexpr int WRONG_ANSWER_COLOUR = LIGHT_RED;
inline constexpr std::string_view GIVEN_UP_TAG = " shown";

// The infinitive box: the typed verb, then its meaning.
inline constexpr Place INFINITIVE{17, 3};
inline constexpr int INFINITIVE_WIDTH = 28;  // to the box's right side, the meaning's field too
inline constexpr Place MEANING{29, 3};       // or one blank after a longer infinitive

// The forms box: the tense's title above the six person rows.
inline constexpr Place TENSE_TITLE{5, 6};
inline constexpr int PERSON_LABEL_X = 5;
inline constexpr int FORM_X = 9;
inline constexpr int FORMS_RIGHT = 44;
constexpr int person_row(int p) { return 8 + 2 * p; }  // FIRST_SINGULAR .. THIRD_PLURAL
// The colours' legend, in the forms box's bottom side.
inline constexpr int LEGEND_ROW = 19;
inline constexpr Place VOS_LABEL{PERSON_LABEL_X, person_row(SECOND_PLURAL)};

// The participles box: each form's place, and the field cleared for a new
// verb (a gerund of a 17-letter verb reaches past 19 columns).
inline constexpr Place GERUND_PLACE{16, 21};
inline constexpr Place PAST_PARTICIPLE_PLACE{16, 23};
inline constexpr int PARTICIPLE_FIELD_X = 15;
inline constexpr int PARTICIPLE_FIELD_WIDTH = 30;

// The status box: a symbol, a 19-character message, and where the cursor
// waits for a menu key.
inline constexpr Place STATUS_SYMBOL{53, 4};
inline constexpr Place STATUS_MESSAGE{57, 4};
inline constexpr int STATUS_MESSAGE_WIDTH = 19;
inline constexpr Place MENU_CURSOR{56, 4};

// The menu box: a tense a row from MENU_TOP, its key between brackets,
// then its label; key 0 in the row after them; the key to the other
// page of tenses in the line under it.  MENU_LEFT and MENU_WIDTH: inside
// the box's sides.
inline constexpr int MENU_TOP = 9;
inline constexpr int MENU_ROWS = 9;
inline constexpr int MENU_KEY_X = 52;
inline constexpr int MENU_LABEL_X = 55;
inline constexpr int MENU_LEFT = 50;
inline constexpr int MENU_WIDTH = 27;
inline constexpr int MENU_SWITCH_ROW = 19;
inline constexpr int MENU_SWITCH_KEY = 'c';  // either case

// The why line: the status box's inside, written over until the next key,
// and the key that writes it (either case).
inline constexpr int WHY_LEFT = 50, WHY_RIGHT = 76, WHY_TOP = 3, WHY_BOTTOM = 5;
inline constexpr std::size_t WHY_WIDTH = WHY_RIGHT - WHY_LEFT - 1;  // its text: a blank either side
inline constexpr std::size_t WHY_ROWS = WHY_BOTTOM - WHY_TOP + 1;
inline constexpr int WHY_KEY = 'w';

// The draw and the persons' order, each with the key that changes it
// (either case), in the side of the box they govern: the infinitive box's
// bottom ("<L> Enter draws: the 100 chosen verbs") and the forms box's top
// ("<S> persons in order"), from BORDER_TEXT_X to BORDER_TEXT_END.
inline constexpr int DRAW_KEY = 'l';
inline constexpr int ORDER_KEY = 's';
inline constexpr int DRAW_ROW = 4, ORDER_ROW = 5;
inline constexpr int BORDER_TEXT_X = 4, BORDER_TEXT_END = 44;

// Above and below the status line, inside the box: a review's label and
// the forms it has left, or on a plain start the forms due.
inline constexpr Place REVIEW_LABEL{57, 3};
inline constexpr Place REVIEW_COUNT{57, 5};
inline constexpr int REVIEW_WIDTH = 19;
// Between a wrong try's slip and the try that follows ("accent · 2nd try").
inline constexpr std::uint8_t SLIP_SEPARATOR = 250;  // a middle dot, a blank either side

// The last letters of "Quiz Mode is On" / "Off" in the menu box.
inline constexpr Place QUIZ_MODE_END{71, 23};

// The instructions box over the intro, and its prompt in the question box.
inline constexpr int INSTRUCTIONS_LEFT = 7;
inline constexpr int INSTRUCTIONS_TOP = 8;
inline constexpr int INSTRUCTIONS_RIGHT = 74;
inline constexpr int INSTRUCTIONS_BOTTOM = 21;
inline constexpr Place PRESS_ANY_KEY{29, 23};

// The summary at the end, on the start-up screen.
inline constexpr Place SCORE{34, 8};
inline constexpr Place FORMS_TESTED{33, 10};
inline constexpr Place CONGRATULATIONS{33, 13};
inline constexpr Place SUMMARY_CURSOR{1, 23};

}  // namespace layout
