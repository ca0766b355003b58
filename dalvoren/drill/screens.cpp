/*
 * Builds the drill's fixed screens at compile time and hands them out by reference. A picture
 * starts as rows of text converted to CP437 plus a list of colour spans, which make_image turns
 * into character and colour bytes. The working screen takes one more step: with_menu writes the
 * tense lines of one menu page into a copy of a common image, giving three images that differ in
 * the menu. Static assertions then hold the layout's coordinates against the finished pictures, so
 * a drawing and a coordinate that drift apart stop the build. At run time the functions at the end
 * just return these constants.
 */
#include "screens.h"

#include "cp437.h"
#include "tenses.h"

namespace {

using namespace layout;

// ---- The intro ----

constexpr const char* intro_rows[SCREEN_HEIGHT] = {
    " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ "_cp437,
    " ░░░░░░░░░░░░░░░░░░░░ ╔══════════════════════════════════╗ ░░░░░░░░░░░░░░░░░░░░ "_cp437,
    " ░░░░░░░░░░░░░░░░░░░░ ║            TELQUORAN             ║ ░░░░░░░░░░░░░░░░░░░░ "_cp437,
    " ░░░░░░░░░░░░░░░░░░░░ ╚══╤════════════════════════════╤══╝ ░░░░░░░░░░░░░░░░░░░░ "_cp437,
    " ░░ ┌────────────────────┤   DALVOREN - Version 3.1d  ├────────────────────┐ ░░ "_cp437,
    " ░░ │ Spanish drills     └────────────────────────────┘ Free: MIT License  │ ░░ "_cp437,
    " ░░ │                                                                      │ ░░ "_cp437,
    " ░░ │      Dalvoren is a complete tool to help the Spanish student learn   │ ░░ "_cp437,
    " ░░ │ the conjugated forms of any regular or irregular verb.               │ ░░ "_cp437,
    " ░░ │                                                                      │ ░░ "_cp437,
    " ░░ │      If you wish to study \"vosotros\" forms, type \"Dalvoren x\" at the │ ░░ "_cp437,
    " ░░ │ command line.  If you wish to study \"vos\" forms, type \"Dalvoren vos\" │ ░░ "_cp437,
    " ░░ │ at the command line.  Otherwise Dalvoren does not quiz these forms.  │ ░░ "_cp437,
    " ░░ │                                                                      │ ░░ "_cp437,
    " ░░ │   Part of Spanish drills, four drill programs for English-speaking   │ ░░ "_cp437,
    " ░░ │                         students of Spanish.                         │ ░░ "_cp437,
    " ░░ │                                                                      │ ░░ "_cp437,
    " ░░ │           Copyright (c) 2026 The Spanish drills developers           │ ░░ "_cp437,
    " ░░ │                                                                      │ ░░ "_cp437,
    " ░░ │ Free software under the MIT License: use, copy, change and share it  │ ░░ "_cp437,
    " ░░ │            freely; it comes with no warranty of any kind.            │ ░░ "_cp437,
    " ░░ │                ╔═════════════════════════════════════╗               │ ░░ "_cp437,
    " ░░ └────────────────╢  >>> DO YOU WANT INSTRUCTIONS? <<<  ╟───────────────┘ ░░ "_cp437,
    " ░░░░░░░░░░░░░░░░░░░ ╚═════════════════════════════════════╝ ░░░░░░░░░░░░░░░░░░ "_cp437,
    " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ "_cp437,
};

// Order matters: a later span paints over an earlier one. In row 8 the whole sentence is made
// green first, then "Dalvoren" at columns 12 to 19 turns yellow; swapped, the sentence would paint
// the word green again. Text quoted here has to match its row letter for letter, so a change of
// wording in intro_rows needs the same change here.
constexpr ColourSpan intro_colours[] = {
    each(glyph::SHADE, GREEN),
    text(3, "TELQUORAN", BRIGHT_WHITE),
    text(5, "DALVOREN", YELLOW),
    text(5, "-", GREEN),
    text(5, "Version 3.1d", YELLOW),
    text(8, "Dalvoren is a complete tool to help the Spanish student learn", GREEN),
    text(8, "Dalvoren", YELLOW),
    text(9, "the conjugated forms of any regular or irregular verb.", GREEN),
    text(9, "any", YELLOW),
    text(11, "If you wish to study \"vosotros\" forms, type \"Dalvoren x\" at the", GREEN),
    text(11, "\"vosotros\"", LIGHT_GREY),
    text(11, "\"Dalvoren x\"", YELLOW),
    text(12, "command line.  If you wish to study \"vos\" forms, type \"Dalvoren vos\"", GREEN),
    text(12, "\"vos\"", LIGHT_GREY),
    text(12, "\"Dalvoren vos\"", YELLOW),
    text(13, "at the command line.  Otherwise Dalvoren does not quiz these forms.", GREEN),
    text(15, "Part of Spanish drills, four drill programs for English-speaking", GREEN),
    text(16, "students of Spanish.", GREEN),
    text(23, ">>> DO YOU WANT INSTRUCTIONS? <<<", BRIGHT_WHITE),
};

// LIGHT_GREY is the colour of the cells that no span touches, such as the box lines and the
// licence text.
constexpr ScreenImage intro = make_image<SCREEN_WIDTH, SCREEN_HEIGHT>(intro_rows, LIGHT_GREY, intro_colours);

// ---- The instructions box, over the intro ----

constexpr const char* instructions_rows[INSTRUCTIONS_HEIGHT] = {
    " In the upper right corner of the screen are displayed instructions "_cp437,
    " for each stage of the program; follow them as you go along.        "_cp437,
    "                                                                    "_cp437,
    " ENTER AN INFINITIVE: When this is displayed in the instruction box,"_cp437,
    " you may either type in a Spanish infinitive, or press <RETURN> and "_cp437,
    " have the program supply you with one of 100 chosen irregular verbs."_cp437,
    "                                                                    "_cp437,
    " QUIZ MODE: Pressing <?> toggles the Quiz Mode on and off. Whenever "_cp437,
    " the Quiz Mode is ON, the program will quiz you on each form & keep "_cp437,
    " score: four points for correct 1st try, 3 for correct 2nd try, etc."_cp437,
    " If you press <RETURN> the correct form is shown;  no points scored."_cp437,
    " Letters in colour: stem change, spelling change, wholly irregular. "_cp437,
    " Keyboard Conventions:  á='a   é='e   í='i   ó='o   ú='u   ü=:   ñ=~"_cp437,
    "      (Also try using the right arrow key when entering forms.)     "_cp437,
};

// Rows count from the top of the box, not of the screen. The box is laid over the intro from
// screen row 8, so row 4 here shows on screen row 11. Spans with accented letters carry _cp437
// like the rows do: á is one byte there but two in UTF-8, so an unconverted string would not
// match. The three kinds of change use the same colour constants as the legend on the working
// screen.
constexpr ColourSpan instructions_colours[] = {
    text(4, "ENTER AN INFINITIVE:", YELLOW),
    text(5, "<RETURN>", LIGHT_GREY),
    text(8, "QUIZ MODE:", YELLOW),
    text(8, "<?>", LIGHT_GREY),
    text(10, "four", LIGHT_GREY),
    text(10, "3", LIGHT_GREY),
    text(11, "<RETURN>", LIGHT_GREY),
    text(11, "no points", LIGHT_GREY),
    text(12, "stem change", STEM_CHANGE_COLOUR),
    text(12, "spelling change", SPELLING_CHANGE_COLOUR),
    text(12, "wholly irregular", IRREGULAR_COLOUR),
    text(13, "á='a"_cp437, YELLOW),
    text(13, "é='e"_cp437, YELLOW),
    text(13, "í='i"_cp437, YELLOW),
    text(13, "ó='o"_cp437, YELLOW),
    text(13, "ú='u"_cp437, YELLOW),
    text(13, "ü=:"_cp437, YELLOW),
    text(13, "ñ=~"_cp437, YELLOW),
    text(14, "right arrow key", LIGHT_GREY),
};

// Sized from the box's corners in the layout, 68 by 14 cells, so the table above must keep 14 rows
// of 68 characters. Green is the base colour here, where the full screens use light grey.
constexpr InstructionsImage instructions =
    make_image<INSTRUCTIONS_WIDTH, INSTRUCTIONS_HEIGHT>(instructions_rows, GREEN, instructions_colours);

// ---- The working screen ----

constexpr const char* working_rows[SCREEN_HEIGHT] = {
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ "_cp437,
    "░ ╔═════════════════════════════════════════╗ ░ ╔═══════════════════════════╗ ░ "_cp437,
    "░ ║ Infinitive:                             ║ ░ ║ ┌───┐                     ║ ░ "_cp437,
    "░ ╚═════════════════════════════════════════╝ ░ ║ │ ► │    Dalvoren 3.1d    ║ ░ "_cp437,
    "░ ┌─────────────────────────────────────────┐ ░ ║ └───┘                     ║ ░ "_cp437,
    "░ │                                         │ ░ ╚═══════════════════════════╝ ░ "_cp437,
    "░ │                                         │ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ "_cp437,
    "░ │ 1sg                                     │ ░ ┌───────────────────────────┐ ░ "_cp437,
    "░ │                                         │ ░ │                           │ ░ "_cp437,
    "░ │ 2sg                                     │ ░ │                           │ ░ "_cp437,
    "░ │                                         │ ░ │                           │ ░ "_cp437,
    "░ │ 3sg                                     │ ░ │                           │ ░ "_cp437,
    "░ │                                         │ ░ │                           │ ░ "_cp437,
    "░ │ 1pl                                     │ ░ │                           │ ░ "_cp437,
    "░ │                                         │ ░ │                           │ ░ "_cp437,
    "░ │ 2pl                                     │ ░ │                           │ ░ "_cp437,
    "░ │                                         │ ░ │                           │ ░ "_cp437,
    "░ │ 3pl                                     │ ░ │ <0> SELECT A NEW VERB     │ ░ "_cp437,
    "░ └── stem change · spelling · irregular ───┘ ░ │───────────────────────────│ ░ "_cp437,
    "░ ┌─────────────────────────────────────────┐ ░ │ <F1>  Help/Instructions   │ ░ "_cp437,
    "░ │ Pres Part                               │ ░ │ <Esc> Exit the Program    │ ░ "_cp437,
    "░ ├─────────────────────────────────────────┤ ░ │──── <W> Why This Verb ────│ ░ "_cp437,
    "░ │ Past Part                               │ ░ │ <?>   Quiz Mode is On     │ ░ "_cp437,
    "░ └─────────────────────────────────────────┘ ░ └───────────────────────────┘ ░ "_cp437,
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ "_cp437,
};

// Spans run from the general to the particular. The status frame is first filled red as a block,
// columns 51 to 55 of rows 3 to 5; then the inside of row 4 goes back to light grey, and last the
// pointer at column 53 becomes light red. Where a text occurs twice in its row, the first one is
// coloured: "W" marks the key in <W>, not the start of "Why".
constexpr ColourSpan working_colours[] = {
    each(glyph::SHADE, GREEN),
    cells(80, 1, 80, SCREEN_HEIGHT, BLACK),  // the last column is never drawn on
    text(3, "Infinitive:", GREEN),
    cells(51, 3, 55, 5, RED),  // the status symbol's frame
    columns(4, 52, 54, LIGHT_GREY),
    columns(STATUS_SYMBOL.y, STATUS_SYMBOL.x, STATUS_SYMBOL.x, LIGHT_RED),
    text(4, "Dalvoren 3.1d", LIGHT_RED),
    columns(person_row(FIRST_SINGULAR), PERSON_LABEL_X, PERSON_LABEL_X + 2, YELLOW),
    columns(person_row(SECOND_SINGULAR), PERSON_LABEL_X, PERSON_LABEL_X + 2, YELLOW),
    columns(person_row(THIRD_SINGULAR), PERSON_LABEL_X, PERSON_LABEL_X + 2, YELLOW),
    columns(person_row(FIRST_PLURAL), PERSON_LABEL_X, PERSON_LABEL_X + 2, YELLOW),
    columns(person_row(SECOND_PLURAL), PERSON_LABEL_X, PERSON_LABEL_X + 2, YELLOW),
    columns(person_row(THIRD_PLURAL), PERSON_LABEL_X, PERSON_LABEL_X + 2, YELLOW),
    text(21, "Pres Part", YELLOW),
    text(23, "Past Part", YELLOW),
    // The legend of the changed letters' colours.
    text(LEGEND_ROW, "stem change", STEM_CHANGE_COLOUR),
    text(LEGEND_ROW, "spelling", SPELLING_CHANGE_COLOUR),
    text(LEGEND_ROW, "irregular", IRREGULAR_COLOUR),
    // The menu: the key names between the brackets green.
    cells(MENU_KEY_X, MENU_TOP, MENU_KEY_X, MENU_TOP + MENU_ROWS, GREEN),
    text(18, "SELECT A NEW VERB", GREEN),
    text(20, "F1", GREEN),
    text(20, "Help", YELLOW),
    text(21, "Esc", GREEN),
    text(21, "Exit", YELLOW),
    text(23, "?", GREEN),
    text(22, "W", GREEN),
};

// The menu's tense lines of a page, "<key> label", one a row in the order
// of tenses[], and in the line under key 0 the key to the next page.
consteval ScreenImage with_menu(ScreenImage image, int page) {
    // Takes columns and rows counted from 1 and writes the character byte alone, so the colours
    // set by working_colours stay. For column 51 of row 9 the index is 2 * (8 * 80 + 50) = 1380;
    // the colour byte follows at 1381.
    auto put = [&](int x, int y, char c) {
        image[2 * ((y - 1) * SCREEN_WIDTH + (x - 1))] = static_cast<std::uint8_t>(c);
    };
    // Lines are packed from the top without gaps. A page with few tenses leaves its lower rows as
    // blank as they are in working_rows.
    int row = MENU_TOP;
    for (const Tense& t : tenses) {
        if (t.menu_page != page) continue;
        // This function runs only in the compiler, so reaching a throw is a build error and not an
        // exception at run time. The row tested is the one of key 0, which a tenth tense would
        // overwrite.
        if (row == MENU_TOP + MENU_ROWS) throw "more tenses on a page than the menu has rows";
        put(MENU_KEY_X - 1, row, '<');
        put(MENU_KEY_X, row, t.menu_key);
        put(MENU_KEY_X + 1, row, '>');
        for (std::size_t k = 0; k < t.menu_label.size(); ++k)
            put(MENU_LABEL_X + static_cast<int>(k), row, t.menu_label[k]);
        ++row;
    }
    // The line names the page the key leads to, not the page shown: the simple page says "Compound
    // Tenses", the compound page "Progressive, Ir a", and the progressive page comes round to
    // "Simple Tenses".
    const std::string_view next = menu_page_names[next_menu_page(page)];
    constexpr std::string_view key = "<C> ";
    const int n = static_cast<int>(key.size() + next.size());
    // The 2 is for the blanks put on either side of the text, which part it from the rule.
    if (n + 2 > MENU_WIDTH) throw "a page's name wider than the menu's switch line";
    // Centres the text in the line. In the 27 cells from column 50, "<C> Compound Tenses" has n =
    // 19 and starts at 50 + (27 - 19) / 2 = 54. An odd cell left over would fall on the right, as
    // the division rounds down.
    const int x = MENU_LEFT + (MENU_WIDTH - n) / 2;
    put(x - 1, MENU_SWITCH_ROW, ' ');
    for (int k = 0; k < n; ++k)
        put(x + k, MENU_SWITCH_ROW, k < static_cast<int>(key.size()) ? key[k] : next[k - key.size()]);
    put(x + n, MENU_SWITCH_ROW, ' ');
    // There is no "- 1" on x because the key is one column right of the "<". With x = 54 the cell
    // at offset 54 of the row is column 55, the C, and the + 1 picks its colour byte. This cannot
    // be a span in working_colours, since the column changes with the length of the page's name.
    image[2 * ((MENU_SWITCH_ROW - 1) * SCREEN_WIDTH + x) + 1] = colour_attr(GREEN);  // the key
    return image;
}

// Common to the three pages: key 0 and the other fixed lines are drawn, while the tense rows are
// blank and the switch line is a plain rule. The key column is already green here, so with_menu
// need not colour the tense keys.
constexpr ScreenImage unmarked_working =
    make_image<SCREEN_WIDTH, SCREEN_HEIGHT>(working_rows, LIGHT_GREY, working_colours);
constexpr ScreenImage working = with_menu(unmarked_working, SIMPLE_PAGE);
constexpr ScreenImage compound_working = with_menu(unmarked_working, COMPOUND_PAGE);
constexpr ScreenImage progressive_working = with_menu(unmarked_working, PROGRESSIVE_PAGE);
// A further page needs its own image above and its own branch in working_screen_page, which would
// otherwise answer with the simple page.
static_assert(MENU_PAGES == 3, "a working screen for each page of the menu");

// The layout's fields are where the working screen leaves room for them.
constexpr bool blank(const ScreenImage& image, Place from, int width) {
    // Looks at characters and not at colours, in a single row; from.x is the first column tested
    // and from.x + width the first one left out.
    for (int x = from.x; x < from.x + width; ++x)
        if (image_char<SCREEN_WIDTH, SCREEN_HEIGHT>(image, x, from.y) != ' ') return false;
    return true;
}
static_assert(blank(working, INFINITIVE, INFINITIVE_WIDTH));
static_assert(blank(working, TENSE_TITLE, 21));
// Both ends of the field count, hence the + 1. The first and last persons' rows stand for the six,
// which lie two rows apart from row 8 to row 18.
static_assert(blank(working, {FORM_X, person_row(FIRST_SINGULAR)}, FORMS_RIGHT - FORM_X + 1));
static_assert(blank(working, {FORM_X, person_row(THIRD_PLURAL)}, FORMS_RIGHT - FORM_X + 1));
// Ties person_row to the drawn labels: the "2" must be that of "2pl" in row 16.
static_assert(image_char<SCREEN_WIDTH, SCREEN_HEIGHT>(working, PERSON_LABEL_X, person_row(SECOND_PLURAL)) ==
              '2');
static_assert(blank(working, {PARTICIPLE_FIELD_X, GERUND_PLACE.y}, PARTICIPLE_FIELD_WIDTH));
static_assert(blank(working, {PARTICIPLE_FIELD_X, PAST_PARTICIPLE_PLACE.y}, PARTICIPLE_FIELD_WIDTH));
static_assert(image_char<SCREEN_WIDTH, SCREEN_HEIGHT>(working, STATUS_SYMBOL.x, STATUS_SYMBOL.y) ==
              glyph::RIGHT_POINTER);
// The message field runs over the version line to a blank inside the box.
static_assert(image_char<SCREEN_WIDTH, SCREEN_HEIGHT>(working, STATUS_MESSAGE.x + STATUS_MESSAGE_WIDTH,
                                                      STATUS_MESSAGE.y) == ' ');
// Together with the check before it this fixes the right end of the field: a blank at column 76,
// then the box's side at column 77. A longer field would run into the frame.
static_assert(image_char<SCREEN_WIDTH, SCREEN_HEIGHT>(working, STATUS_MESSAGE.x + STATUS_MESSAGE_WIDTH + 1,
                                                      STATUS_MESSAGE.y) == glyph::DV);
// One cell more than REVIEW_WIDTH must be free, so that a text filling the width still has a blank
// after it.
static_assert(blank(working, REVIEW_LABEL, REVIEW_WIDTH + 1));
static_assert(blank(working, REVIEW_COUNT, REVIEW_WIDTH + 1));
// The "n" ends "Quiz Mode is On" in row 23, at column 71. Rewording or moving that line means
// moving QUIZ_MODE_END with it.
static_assert(image_char<SCREEN_WIDTH, SCREEN_HEIGHT>(working, QUIZ_MODE_END.x, QUIZ_MODE_END.y) == 'n');
// The "D" begins "DO YOU WANT INSTRUCTIONS?" at column 29 of row 23, where the prompt to press a
// key later takes its place. Both texts are 25 characters long, so nothing of the question is left
// showing.
static_assert(image_char<SCREEN_WIDTH, SCREEN_HEIGHT>(intro, PRESS_ANY_KEY.x, PRESS_ANY_KEY.y) == 'D');

}  // namespace

// The images are constants of static storage, so the references stay valid for the whole run and
// callers need not keep a copy.
const ScreenImage& intro_screen() { return intro; }
const InstructionsImage& instructions_box() { return instructions; }
const ScreenImage& working_screen_template() { return working; }
// A page number other than the compound or progressive one gives the simple page, the same image
// as working_screen_template.
const ScreenImage& working_screen_page(int page) {
    return page == COMPOUND_PAGE      ? compound_working
           : page == PROGRESSIVE_PAGE ? progressive_working
                                      : working;
}
