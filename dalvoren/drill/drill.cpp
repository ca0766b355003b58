#include "drill.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "accepted.h"
#include "cp437.h"
#include "drill_steps.h"
#include "frequency.h"
#include "meanings.h"
#include "origins.h"
#include "pronominal.h"
#include "session.h"
#include "slip.h"

namespace {

using namespace layout;


void status(Console& c, std::uint8_t symbol, const char* message) {
    con_goto(c, STATUS_SYMBOL.x, STATUS_SYMBOL.y);
    con_putc(c, symbol);
    con_puts_at(c, STATUS_MESSAGE.x, STATUS_MESSAGE.y, message);
}

// The colour of a changed letter on the working screen, by its mark; -1
// for a letter drawn as the rest of the form.
int mark_colour(char mark) {
    switch (mark) {
    case origin::STEM: return STEM_CHANGE_COLOUR;
    case origin::SPELLING: return SPELLING_CHANGE_COLOUR;
    case origin::IRREGULAR: return IRREGULAR_COLOUR;
    default: return -1;
    }
}

// form at the cursor, its changed letters in their colours and the rest in
// `colour`; the colour left the ink.
void put_marked(Console& c, std::string_view form, std::string_view marks, int colour) {
    for (std::size_t i = 0; i < form.size(); ++i) {
        const int m = marks.size() == form.size() ? mark_colour(marks[i]) : -1;
        con_set_color(c, m >= 0 ? m : colour);
        con_putc(c, static_cast<std::uint8_t>(form[i]));
    }
    con_set_color(c, INK);
}

void beep(Console& c, unsigned hertz, unsigned ms) {
    con_tone(c, hertz);
    con_delay(c, ms);
    con_tone_off(c);
}

[[noreturn]] void end_program() { throw ProgramEnd{0}; }

// A letter the entry keeps: a to z and á é í ó ú ñ ü.
bool entry_letter(int k) { return k >= 0 && k < 256 && is_entry_letter(static_cast<unsigned char>(k)); }

// Erases the character before the cursor.
void rub_out(Console& c) {
    con_putc(c, KEY_BACKSPACE);
    con_putc(c, ' ');
    con_putc(c, KEY_BACKSPACE);
}

void draw_screen(Console& c, const ScreenImage& image) {
    con_restore_rect(c, 1, 1, SCREEN_WIDTH, SCREEN_HEIGHT, image.data(), image.size());
}

// Where a cell of a tense is shown.
Place cell_place(const Tense& tense, int cell) {
    if (tense.layout == TenseLayout::PARTICIPLES)
        return cell == GERUND ? GERUND_PLACE : PAST_PARTICIPLE_PLACE;
    return {FORM_X, person_row(cell)};
}

// The command that reviews the forms of this session's mode, as it fits
// the status box.
const char* review_command(const Drill& d) {
    return d.vos_mode ? "--review vos" : d.vosotros_quizzed ? "dalvoren --review x" : "dalvoren --review";
}

// The review's label and the forms it has left; outside a review the forms
// due, the keys that start it and the command for this mode.  Nothing
// without either.
void show_review_status(Drill& d) {
    Console& c = d.con;
    const int n = static_cast<int>(d.review_left.size());
    if (!d.review && n == 0 && !d.due_shown) return;
    d.due_shown = true;
    const int x = con_where_x(c), y = con_where_y(c);
    con_puts_at(c, REVIEW_LABEL.x, REVIEW_LABEL.y, ConField{{}, REVIEW_WIDTH});
    con_puts_at(c, REVIEW_COUNT.x, REVIEW_COUNT.y, ConField{{}, REVIEW_WIDTH});
    con_set_color(c, YELLOW);
    con_goto(c, REVIEW_LABEL.x, REVIEW_LABEL.y);
    if (d.review) {
        con_puts(c, "REVIEW");
    } else if (n) {  // "3 due: R or F2"
        con_puts(c, n);
        con_puts(c, " due: R or F2");
    }
    con_set_color(c, LIGHT_GREY);
    con_goto(c, REVIEW_COUNT.x, REVIEW_COUNT.y);
    if (!d.review) {
        if (n) con_puts(c, review_command(d));
    } else if (n) {
        con_puts(c, n);
        con_puts(c, n == 1 ? " form left" : " forms left");
    } else {
        con_puts(c, "none due now");
    }
    con_set_color(c, INK);
    con_goto(c, x, y);
    if (d.review) show_settings(d);  // what Enter draws changes with the forms left
}

// In a review with forms left, what Enter does, padded to the message's
// width: "ENTER: next tense" while the verb drawn has tenses to come, then
// "ENTER: caber" ("ENTER: next verb" for a verb too long to name whole);
// else message, in the status line.
void review_status(Drill& d, std::uint8_t symbol, const char* message) {
    const bool tenses_left = d.review && !d.review_tenses.empty();
    if (!tenses_left && (!d.review || d.review_left.empty())) return status(d.con, symbol, message);
    const std::size_t width = std::strlen(message);
    std::string text = " ENTER: ";
    if (tenses_left) text += "next tense";
    else if (const std::string& verb = d.review_left.front().verb; text.size() + verb.size() <= width)
        text += verb;
    else text += "next verb";
    text.resize(std::max(width, text.size()), ' ');
    status(d.con, symbol, text.c_str());
}

// R, F2: the review from here on, its forms the ones due still.
void start_review(Drill& d) {
    d.review = true;
    show_review_status(d);
}

// "1st", "2nd", "3rd", "4th", ... "11th", "21st".
std::string ordinal(int n) {
    const int tens = n % 100, units = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : units == 1             ? "st"
                         : units == 2             ? "nd"
                         : units == 3             ? "rd"
                                                  : "th";
    return std::to_string(n) + suffix;
}

// A finished form of the quiz, into the progress history.
void record_form(Drill& d, std::string_view form, int tries, unsigned points, bool gave_up,
                 std::vector<std::string> typed, std::vector<std::string> slips) {
    Answer a;
    a.item = cp437_to_utf8(d.shown_verb.view());
    if (d.tense) {
        a.tense = d.negative ? "negative_imperative" : std::string(d.tense->name);
        a.group = answer_group(*d.tense, d.cell, d.negative);
        // The fifth row of a vos session holds the vos forms: a group apart.
        if (d.vos_mode && d.cell == SECOND_PLURAL && d.tense->layout != TenseLayout::PARTICIPLES)
            a.group += " vos";
    }
    a.person = d.cell + 1;
    a.mode = d.vos_mode ? "vos" : d.vosotros_quizzed ? "vosotros" : "plain";  // as session_mode
    a.form = cp437_to_utf8(form);
    a.tries = tries;
    a.points = static_cast<int>(points);
    a.right = !gave_up;
    a.gave_up = gave_up;
    a.typed = std::move(typed);
    a.slips = std::move(slips);
    d.progress.record(a);
    // A due form answered is asked no more in this review, unless it was
    // graded again: then it comes back after up to three other forms (at
    // once when none is left), until it is typed right.
    auto same = [&](const DrillOptions::ReviewForm& f) {
        return f.verb == d.shown_verb.view() && f.tense == a.tense && f.person == a.person;
    };
    const bool drawn = std::erase_if(d.review_draw, same) > 0;
    const std::size_t before = d.review_left.size();
    std::erase_if(d.review_left, same);
    if (drawn && d.review) {
        if (review_grade(a) == Grade::again) {
            const auto at = d.review_left.begin() +
                            static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, d.review_left.size()));
            d.review_left.insert(at, {std::string(d.shown_verb.view()), a.tense, a.person});
        }
    }
    if (d.review_left.size() != before || drawn) show_review_status(d);
}

// In a review draw: whether the cell of recorded tense (its person cell + 1)
// is one of the due forms drawn.
bool drawn_due(const Drill& d, std::string_view tense, int cell) {
    return std::any_of(d.review_draw.begin(), d.review_draw.end(), [&](const DrillOptions::ReviewForm& f) {
        return f.verb == d.shown_verb.view() && f.tense == tense && f.person == cell + 1;
    });
}

// Whether a drawable verb (with its "se" when pronominal) lacks the tense:
// a form recorded before the drill knew it, never asked again.
bool lacks_recorded_tense(std::string_view letters, const Tense& tense) {
    EntryWord entry;
    entry.assign(letters);
    char theme = 0;
    if (!complete_infinitive(entry, &theme)) return false;
    VerbAnalysis v;
    start_analysis(v, entry, theme);
    analyse_verb(v, false);
    return lacks_tense(v, tense);
}

}  // namespace

DrillOptions drill_options(const Request& request) {
    DrillOptions o;
    o.vosotros_quizzed = !request.words.empty();
    o.vos_mode = !request.words.empty() && request.words.front() == "vos";
    for (int level : FREQUENCY_LEVELS)
        if (request.common == std::to_string(level)) o.common_level = level;
    o.shuffle = request.shuffle;
    return o;
}

bool drawable_form(std::string_view verb, std::string_view tense_name, int person, std::string* letters) {
    // A tense or a person the drill does not ask could never be answered.
    const Tense* tense = tense_named(tense_name == "negative_imperative" ? "imperative" : tense_name);
    if (!tense || person <= tense->first_cell || person > tense->end_cell) return false;
    // The forms asked about come verb by verb, tense by tense (the due
    // forms, the schedule's rows): the verb's analysis is made once for a
    // tense's persons.
    struct Last {
        std::string verb, letters;
        const Tense* tense = nullptr;
        bool drawable = false;
    };
    thread_local Last last;
    if (tense != last.tense || verb != last.verb) {
        last.letters.clear();
        last.drawable = drawable_verb(verb, &last.letters) && !lacks_recorded_tense(last.letters, *tense);
        last.verb = verb;
        last.tense = tense;
    }
    if (!last.letters.empty()) *letters = last.letters;
    return last.drawable;
}

void add_due_forms(DrillOptions& options, const std::vector<DueForm>& due, bool review) {
    options.review = review;
    for (const DueForm& form : due)
        if (std::string letters; drawable_form(form.verb, form.tense, form.person, &letters))
            options.review_forms.push_back({letters, form.tense, form.person});
    options.forms_due = static_cast<int>(options.review_forms.size());
}

const char* session_mode(const DrillOptions& options) {
    return options.vos_mode ? "vos" : options.vosotros_quizzed ? "vosotros" : "plain";
}

std::string answer_group(const Tense& tense, int cell, bool negative) {
    static constexpr const char* person_labels[PERSON_COUNT] = {"1sg", "2sg", "3sg", "1pl", "2pl", "3pl"};
    if (tense.layout == TenseLayout::PARTICIPLES) return cell == GERUND ? "gerund" : "past participle";
    std::string g = std::string(tense.name) + " " + person_labels[cell];
    return negative ? g + " negative" : g;
}

int meaning_column(std::size_t infinitive_letters, std::string_view meaning) {
    const int after = INFINITIVE.x + static_cast<int>(infinitive_letters) + 1;
    const int x = after > MEANING.x ? after : MEANING.x;
    const int shown = static_cast<int>(meaning.size()) + 6;  // 'to ...'
    return x + shown <= INFINITIVE.x + INFINITIVE_WIDTH ? x : 0;
}

bool drawable_verb(std::string_view utf8, std::string* letters) {
    std::string cp;
    if (!utf8_to_cp437(utf8, cp) || cp.empty() || cp.size() > ENTRY_LETTERS) return false;
    for (char ch : cp)
        if (!entry_letter(static_cast<unsigned char>(ch))) return false;
    EntryWord entry;
    entry.assign(cp);
    char theme = 0;
    // A pronominal verb is recorded with its "se", which the check cuts.
    const bool pronominal = is_pronominal_entry(entry);
    if (!complete_infinitive(entry, &theme)) return false;
    if (pronominal) entry += "se";
    if (entry.view() != cp) return false;
    *letters = cp;
    return true;
}

void show_intro(Drill& d) {
    Console& c = d.con;
    int x = 1, y = 1;
    if (d.working_screen_saved) {
        x = con_where_x(c);
        y = con_where_y(c);
        con_save_rect(c, 1, 1, SCREEN_WIDTH, SCREEN_HEIGHT, d.working_screen.data(), d.working_screen.size());
    }
    draw_screen(c, intro_screen());
    int k;
    for (;;) {
        k = con_get_key(c);
        if (k == 0) {
            con_get_key(c);  // the scan code of an extended key
            continue;
        }
        if (k == 'Y' || k == 'y' || k == 'N' || k == 'n') break;
    }
    if (k == 'Y' || k == 'y') {
        const InstructionsImage& box = instructions_box();
        con_restore_rect(c, INSTRUCTIONS_LEFT, INSTRUCTIONS_TOP, INSTRUCTIONS_RIGHT, INSTRUCTIONS_BOTTOM,
                         box.data(), box.size());
        con_set_color(c, INK);
        con_puts_at(c, PRESS_ANY_KEY.x, PRESS_ANY_KEY.y, "PRESS ANY KEY TO CONTINUE");
        con_get_key(c);  // of an extended key, only its first code
    }
    draw_screen(c, d.working_screen);
    d.working_screen_saved = true;
    con_goto(c, x, y);
}

void signal_not_valid(Drill& d) {
    Console& c = d.con;
    const int x = con_where_x(c), y = con_where_y(c);
    con_set_color(c, LIGHT_MAGENTA);
    status(c, glyph::BLOCK, "SELECTION NOT VALID");
    con_goto(c, x, y);
    con_set_color(c, INK);
    beep(c, 1111, 8);
    con_delay(c, 1000);
}

namespace {

// How much of text a row of width takes: to its last blank that leaves a
// prefix and its verb together (des- + hacer), else to its last blank,
// else width.
std::size_t row_length(std::string_view text, std::size_t width) {
    if (text.size() <= width) return text.size();
    auto lone_plus = [&](std::size_t at) {
        return at < text.size() && text[at] == '+' && (at == 0 || text[at - 1] == ' ') &&
               (at + 1 == text.size() || text[at + 1] == ' ');
    };
    std::size_t any = 0;
    for (std::size_t n = width; n > 0; --n) {
        if (text[n] != ' ') continue;
        if (!lone_plus(n - 1) && !lone_plus(n + 1)) return n;
        if (any == 0) any = n;
    }
    return any ? any : width;
}

// Text wrapped at blanks onto pages of WHY_ROWS rows, appended to out:
// the first row of each page `first` wide (room for the counter), the
// others WHY_WIDTH.  Returns the pages it took.
std::size_t wrap_pages(std::string_view text, std::size_t first, WhyPages& out) {
    std::size_t taken = 0;
    while (!text.empty() && out.count < std::size(out.page)) {
        WhyPage& page = out.page[out.count++];
        page = WhyPage{};
        ++taken;
        for (std::size_t row = 0; row < WHY_ROWS && !text.empty(); ++row) {
            const std::size_t n = row_length(text, row == 0 ? first : WHY_WIDTH);
            page.rows[page.count++].assign(text.substr(0, n));
            text.remove_prefix(n);
            while (text.starts_with(' ')) text.remove_prefix(1);
        }
    }
    return taken;
}

std::size_t digits(std::size_t n) { return n < 10 ? 1 : 1 + digits(n / 10); }

}  // namespace

void why_pages(const VerbAnalysis& v, std::string_view shown_verb, const Tense* on_screen, WhyPages& out) {
    WhyText why;
    WhyShows shows;
    explain_verb(v, shown_verb, why, &shows);
    out.count = 0;
    const std::string_view all = why.view();
    const std::size_t colon = all.find(": ");
    if (colon == std::string_view::npos) return;
    std::string_view parts[WHY_PARTS];
    unsigned bits[WHY_PARTS] = {};
    std::size_t n = 0;
    for (std::string_view rest = all.substr(colon + 2); !rest.empty() && n < WHY_PARTS; ++n) {
        const std::size_t end = rest.find("; ");
        parts[n] = rest.substr(0, end);
        bits[n] = static_cast<int>(n) < shows.count ? shows.part[n] : 0;
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
    }
    // What the tense on the screen shows first, the rest in their order.
    const unsigned seen = on_screen ? why_bits_of_tense(on_screen->name) : 0;
    auto first = [&](std::size_t k) { return (bits[k] & seen) && bits[k] != why_in::ALL; };
    std::size_t order[WHY_PARTS], ordered = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < n; ++k)
            if (first(k) == (pass == 0)) order[ordered++] = k;
    // The counter's room on each first row, as wide as the count of pages.
    for (std::size_t counter = n > 1 ? 4 : 0;;) {
        out.count = 0;
        for (std::size_t k = 0; k < n; ++k) {
            // "tener: irregular ...", or the part alone where the verb's name
            // would take it past a page.
            const std::size_t at = out.count;
            WhyText named = all.substr(0, colon + 2);
            named += parts[order[k]];
            if (wrap_pages(named, WHY_WIDTH - counter, out) > 1) {
                out.count = at;
                wrap_pages(parts[order[k]], WHY_WIDTH - counter, out);
            }
        }
        const std::size_t needed = out.count > 1 ? 2 * digits(out.count) + 2 : 0;
        if (needed <= counter) return;
        counter = needed;
    }
}

namespace {

// The next page of the verb's explanation ("caber: irregular stem quep- in
// the present 1sg and the subjunctive"), each press the next, the parts
// the tense on the screen shows first; "2/5" in the top row's right end
// when there is more than one.
void show_why(Drill& d) {
    Console& c = d.con;
    if (d.verb.infinitive.empty()) return;
    WhyPages pages;
    why_pages(d.verb, d.shown_verb, d.screen_tense, pages);
    if (pages.count == 0) return;
    const std::size_t n = static_cast<std::size_t>(d.why_part++) % pages.count;
    const int x = con_where_x(c), y = con_where_y(c);
    if (!d.why_shown)
        con_save_rect(c, WHY_LEFT, WHY_TOP, WHY_RIGHT, WHY_BOTTOM, d.why_saved, sizeof d.why_saved);
    d.why_shown = true;
    con_set_color(c, INK);
    const WhyPage& page = pages.page[n];
    for (std::size_t r = 0; r < WHY_ROWS; ++r) {
        const int row = WHY_TOP + static_cast<int>(r);
        con_puts_at(c, WHY_LEFT, row, ConField{{}, WHY_RIGHT - WHY_LEFT + 1});
        if (r < page.count) con_puts_at(c, WHY_LEFT + 1, row, page.rows[r]);
    }
    if (pages.count > 1) {  // "2/5" at the top row's right end
        con_set_color(c, LIGHT_GREY);
        con_goto(c, WHY_LEFT + 1 + static_cast<int>(WHY_WIDTH - digits(n + 1) - 1 - digits(pages.count)),
                 WHY_TOP);
        con_puts(c, n + 1);
        con_putc(c, '/');
        con_puts(c, pages.count);
        con_set_color(c, INK);
    }
    con_goto(c, x, y);
}

// The status box as it was before the why line.
void hide_why(Drill& d) {
    if (!d.why_shown) return;
    con_restore_rect(d.con, WHY_LEFT, WHY_TOP, WHY_RIGHT, WHY_BOTTOM, d.why_saved, sizeof d.why_saved);
    d.why_shown = false;
}

}  // namespace

void menu_loop(Drill& d) {
    Console& c = d.con;
    for (;;) {
        if (!d.why_shown) review_status(d, glyph::DOWN_POINTER, " SELECT FROM BELOW ");
        con_goto(c, MENU_CURSOR.x, MENU_CURSOR.y);
        int k = 0;
        if (d.review_tenses.empty() || d.screen_tense) k = con_get_key(c);
        // A review draw's first tense at once, each next one at Enter.
        if (!d.review_tenses.empty() && (!d.screen_tense || k == KEY_ENTER)) {
            const Tense* due = d.review_tenses.front();
            if (due->menu_page != d.menu_page) show_menu_page(d, due->menu_page);
            k = due->menu_key;
        }
        hide_why(d);
        if (k == WHY_KEY || k == WHY_KEY - 'a' + 'A') {
            show_why(d);
            continue;
        }
        const Tense* tense = tense_of_key(d.menu_page, k);
        if (tense && d.quiz_mode) status(c, glyph::LEFT_POINTER, "ENTER CORRECT FORMS");
        // A new verb or a tense of the person rows clears them; the
        // participles keep the tense shown.
        if (k == '0' || (tense && tense->layout != TenseLayout::PARTICIPLES)) {
            con_window(c, FORM_X, person_row(FIRST_SINGULAR), FORMS_RIGHT, person_row(THIRD_PLURAL));
            con_clear(c);
            con_window(c, 1, 1, con_width(c), CON_ROWS);
            con_set_color(c, YELLOW);
            const std::string_view title = tense ? tense->title : std::string_view{};
            con_puts_at(c, TENSE_TITLE.x, TENSE_TITLE.y, title);
            con_blanks(c, TITLE_WIDTH - title.size());  // key 0 clears it
            con_set_color(c, INK);
        }
        if (tense) {
            std::erase(d.review_tenses, tense);
            show_tense(d, *tense);
            continue;
        }
        // R and F2 start the review; in one, they and Enter draw the next due verb.
        bool next_due = k == 'r' || k == 'R' || (k == KEY_ENTER && d.review);
        if (k == 0) {
            const int scan = con_get_key(c);
            if (scan == SCAN_F1) show_intro(d);
            next_due = scan == SCAN_F2;
        }
        if (next_due && !d.review_left.empty()) {  // nothing due: an unknown key
            start_review(d);
            d.review_tenses.clear();
            d.draw_next = true;
            k = '0';
        }
        switch (k) {
        case 0: break;
        case KEY_ESC: end_program();
        case '0':
            d.review_tenses.clear();  // a verb of one's own: the drawn one's tenses not shown
            con_puts_at(c, INFINITIVE.x, INFINITIVE.y, ConField{{}, INFINITIVE_WIDTH});
            con_puts_at(c, PARTICIPLE_FIELD_X, GERUND_PLACE.y, ConField{{}, PARTICIPLE_FIELD_WIDTH});
            con_puts_at(c, PARTICIPLE_FIELD_X, PAST_PARTICIPLE_PLACE.y, ConField{{}, PARTICIPLE_FIELD_WIDTH});
            // A new verb starts on the simple tenses, as the first one did.
            if (d.menu_page != SIMPLE_PAGE) show_menu_page(d, SIMPLE_PAGE);
            enter_verb(d);
            break;
        case '?': toggle_quiz_mode(d); break;
        default:
            if (k == MENU_SWITCH_KEY || k == MENU_SWITCH_KEY - 'a' + 'A')
                show_menu_page(d, next_menu_page(d.menu_page));
            if (k == DRAW_KEY || k == DRAW_KEY - 'a' + 'A') {  // the chosen verbs, then each level in turn
                int next = 0;
                if (d.common_level == 0) next = FREQUENCY_LEVELS[0];
                for (std::size_t i = 0; i + 1 < std::size(FREQUENCY_LEVELS); ++i)
                    if (d.common_level == FREQUENCY_LEVELS[i]) next = FREQUENCY_LEVELS[i + 1];
                d.common_level = next;
                show_settings(d);
            }
            if (k == ORDER_KEY || k == ORDER_KEY - 'a' + 'A') {
                d.shuffled = !d.shuffled;
                show_settings(d);
            }
            break;
        }
    }
}

void show_menu_page(Drill& d, int page) {
    d.menu_page = page;
    // The box's rows of tenses to the switch line, from that page's screen.
    constexpr int left = MENU_LEFT, right = MENU_LEFT + MENU_WIDTH - 1, top = MENU_TOP,
                  bottom = MENU_SWITCH_ROW;
    std::uint8_t box[2 * MENU_WIDTH * (bottom - top + 1)];
    const ScreenImage& image = working_screen_page(page);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            for (int b = 0; b < 2; ++b)
                box[2 * ((y - top) * MENU_WIDTH + (x - left)) + b] =
                    image[2 * ((y - 1) * SCREEN_WIDTH + (x - 1)) + b];
    const int x = con_where_x(d.con), y = con_where_y(d.con);
    con_restore_rect(d.con, left, top, right, bottom, box, sizeof box);
    con_goto(d.con, x, y);
}

namespace {

// The line editor, for an entry or an answer (blanks between words kept).
template <std::size_t Cap>
void read_text(Drill& d, Text<Cap>& entry, bool words) {
    Console& c = d.con;
    entry.clear();
    auto store = [&](std::uint8_t ch) {
        entry.push_back(static_cast<char>(ch));
        con_putc(c, ch);
    };
    auto letter_rule = [&](int k) {
        if (entry_letter(k)) store(static_cast<std::uint8_t>(k));
    };
    // An answer stops at the forms box's side.
    const int left = FORMS_RIGHT + 1 - con_where_x(c);
    const std::size_t room = words ? (left > 1 ? std::min<std::size_t>(Cap, left) : 1) : Cap;
    while (entry.size() < room) {
        const int k = con_get_key(c);
        hide_slip(d);  // a wrong try's slip stays until this key
        if (k == KEY_ENTER) break;
        switch (k) {
        case 0: {
            const int scan = con_get_key(c);
            if (scan == SCAN_F1) {
                show_intro(d);
            } else if (scan == SCAN_F2 && !d.review_left.empty()) {
                // The review: at the infinitive box its next due verb at once.
                start_review(d);
                if (!words) {
                    while (!entry.empty()) {
                        rub_out(c);
                        entry.pop_back();
                    }
                    d.recall_buffer.assign(entry.view());
                    return;
                }
            } else if (scan == SCAN_RIGHT && d.recall_buffer.size() > entry.size() && entry.size() < room) {
                const char next = d.recall_buffer[entry.size()];
                if (next != ' ' || (words && !entry.empty() && entry.back() != ' '))
                    store(static_cast<std::uint8_t>(next));
            }
            break;
        }
        case KEY_BACKSPACE:
            if (!entry.empty()) {
                rub_out(c);
                entry.pop_back();
            }
            break;
        case KEY_ESC: end_program();
        case ACCENT_KEY: {
            // The mark shows until the next key, which it accents or leaves.
            con_putc(c, ACCENT_KEY);
            con_putc(c, KEY_BACKSPACE);
            const int next = con_get_key(c);
            if (const std::uint8_t a = accented_vowel(next)) {
                store(a);
            } else {
                con_putc(c, ' ');
                con_putc(c, KEY_BACKSPACE);
                letter_rule(next);
            }
            break;
        }
        case '?': toggle_quiz_mode(d); break;
        case ' ':
            // One blank between words: none first, none twice.
            if (words && !entry.empty() && entry.back() != ' ') store(' ');
            break;
        default:
            if (const std::uint8_t l = shorthand_letter(k)) store(l);
            else letter_rule(k);
            break;
        }
    }
    d.recall_buffer.assign(entry.view());
}

}  // namespace

void read_entry(Drill& d, EntryWord& entry) { read_text(d, entry, false); }

void read_answer(Drill& d, FormText& answer) { read_text(d, answer, true); }

namespace {

// The tense of a recorded name (the negative imperative is the
// imperative's), or nullptr.
const Tense* recorded_tense(std::string_view recorded) {
    return tense_named(recorded == "negative_imperative" ? "imperative" : recorded);
}

}  // namespace

const char* pick_random_verb(Drill& d, EntryWord& entry) {
    if (d.review && !d.review_left.empty()) {
        // The next verb's forms (those in a row at the front: a form asked
        // again may stand between), its tenses shown in order (the menu
        // shows the first, Enter each next one); only those forms are asked.  They go to the back, to come
        // round again if they are left unanswered.
        const std::string verb = d.review_left.front().verb;
        entry.assign(verb);
        const auto run = std::find_if(d.review_left.begin(), d.review_left.end(),
                                      [&](const DrillOptions::ReviewForm& f) { return f.verb != verb; });
        d.review_draw.assign(d.review_left.begin(), run);
        auto of_verb = std::rotate(d.review_left.begin(), run, d.review_left.end());
        // Each tense once, in order.
        d.review_tenses.clear();
        for (auto f = of_verb; f != d.review_left.end(); ++f) {
            const Tense* tense = recorded_tense(f->tense);
            if (tense &&
                std::find(d.review_tenses.begin(), d.review_tenses.end(), tense) == d.review_tenses.end())
                d.review_tenses.push_back(tense);
        }
        return lookup_verb_meaning(entry.c_str());
    }
    if (const std::size_t n = frequency_level_size(d.common_level); n > 0) {
        entry.assign(verbs_by_frequency[static_cast<std::size_t>(con_random(d.con)) % n]);
        return lookup_verb_meaning(entry.c_str());
    }
    const ChosenVerb& row = chosen_verbs[con_random(d.con) % std::size(chosen_verbs)];
    entry.assign(row.infinitive);
    return row.meaning;
}

void enter_verb(Drill& d) {
    Console& c = d.con;
    for (;;) {
        review_status(d, glyph::LEFT_POINTER, " ENTER INFINITIVE  ");
        con_goto(c, INFINITIVE.x, INFINITIVE.y);
        EntryWord entry;
        // R or F2 draws the next due verb as Enter alone would.
        if (d.draw_next) d.draw_next = false;
        else read_entry(d, entry);
        const std::size_t typed = entry.size();
        d.verb = VerbAnalysis{};
        const char* meaning = nullptr;
        char theme = 0;
        bool reflexive = false;
        if (typed == 0) {
            meaning = pick_random_verb(d, entry);
            theme = theme_vowel_of(entry);
            // A review draw of a pronominal verb, recorded with its "se".
            if (is_pronominal_entry(entry)) {
                reflexive = complete_infinitive(entry, &theme);
                meaning = lookup_pronominal_meaning(entry);
            }
        } else if (reflexive = is_pronominal_entry(entry), complete_infinitive(entry, &theme)) {
            meaning = reflexive ? lookup_pronominal_meaning(entry) : lookup_verb_meaning(entry.c_str());
        } else {
            signal_not_valid(d);
            // All a 17-letter entry left in the box.
            con_puts_at(c, INFINITIVE.x, INFINITIVE.y, ConField{{}, INFINITIVE_WIDTH});
            continue;
        }
        start_analysis(d.verb, entry, theme);
        d.reflexive = reflexive;
        EntryWord shown = entry;
        if (reflexive) shown += "se";
        // What several cut "se" leave beyond the infinitive and its two blanks.
        const std::size_t n = shown.size();
        if (typed > n + 2)
            con_puts_at(c, INFINITIVE.x + static_cast<int>(n + 2), INFINITIVE.y, ConField{{}, typed - n - 2});
        con_puts_at(c, INFINITIVE.x, INFINITIVE.y, shown);
        con_puts(c, "  ");
        // After the infinitive and its two blanks, which a long one's meaning follows.
        if (const int x = meaning ? meaning_column(n, meaning) : 0) {
            con_goto(c, x, MEANING.y);
            con_puts(c, "'to ");
            con_puts(c, meaning);
            con_putc(c, '\'');
        }
        d.shown_verb = shown;
        d.why_part = 0;
        d.screen_tense = nullptr;
        analyse_verb(d.verb, d.vos_mode);
        status(c, glyph::DOWN_POINTER, " SELECT FROM BELOW ");
        return;
    }
}

void show_tense(Drill& d, const Tense& tense) {
    Console& c = d.con;
    TenseForms forms{};
    TenseSpans spans{};
    build_tense_spans(tense, d.verb, d.vos_mode, d.reflexive, forms, spans);
    if (tense.layout == TenseLayout::IMPERATIVE)
        con_puts_at(c, FORM_X, person_row(FIRST_SINGULAR), imperative_none);
    d.tense = &tense;
    // W then starts from what this tense shows.
    d.screen_tense = &tense;
    d.why_part = 0;
    // In a review draw of this tense only its due cells are asked; the
    // others are shown once those are answered.
    const std::string_view negative_name = "negative_imperative";
    bool some_due = false;
    for (int cell = tense.first_cell; cell < tense.end_cell; ++cell)
        some_due = some_due || drawn_due(d, tense.name, cell) ||
                   (tense.layout == TenseLayout::IMPERATIVE && drawn_due(d, negative_name, cell));
    auto put_cell = [&](int cell, bool ask, bool ask_negative) {
        const TenseCell& shown = forms.cell[cell];
        const Place at = cell_place(tense, cell);
        con_goto(c, at.x, at.y);
        if (shown.form.empty()) {  // a form the verb lacks: a line, as the imperative's first person
            con_puts(c, imperative_none);
            return;
        }
        d.cell = cell;
        d.negative = false;
        d.marks = spans.form[cell];
        if (ask) drill_form(d, shown.form);
        else put_marked(c, shown.form, d.marks, INK);
        if (shown.has_negative()) {
            // A form given up is followed by its tag, and a blank then.
            if (con_where_x(c) > at.x + static_cast<int>(shown.form.size())) con_putc(c, ' ');
            // Too long for the row (acuéstate's kind, of a long verb): the
            // negative in the blank row under it.
            const std::size_t used = static_cast<std::size_t>(con_where_x(c) - FORM_X);
            if (used + std::strlen(imperative_negation) + shown.negative.size() > FORMS_RIGHT - FORM_X + 1)
                con_goto(c, FORM_X, at.y + 1);
            con_puts(c, imperative_negation);
            d.negative = true;
            d.marks = spans.negative[cell];
            if (ask_negative) drill_form(d, shown.negative);
            else put_marked(c, shown.negative, d.marks, INK);
        }
    };
    // The cells in the order they are visited: a shuffled order of the
    // persons on request, each in its own row.
    int order[PERSON_COUNT];
    const int cells = tense.end_cell - tense.first_cell;
    for (int i = 0; i < cells; ++i) order[i] = tense.first_cell + i;
    if (d.shuffled && tense.layout != TenseLayout::PARTICIPLES)
        for (int i = cells - 1; i > 0; --i) std::swap(order[i], order[con_random(c) % (i + 1)]);
    std::vector<int> not_due;
    for (int i = 0; i < cells; ++i) {
        const int cell = order[i];
        const bool due = !some_due || drawn_due(d, tense.name, cell);
        const bool negative_due = !some_due || drawn_due(d, negative_name, cell);
        if (!due && !negative_due && !forms.cell[cell].form.empty()) {
            not_due.push_back(cell);
            continue;
        }
        put_cell(cell, due, negative_due);
    }
    for (int cell : not_due) put_cell(cell, false, false);
    d.tense = nullptr;
    d.marks = {};
}

void drill_form(Drill& d, std::string_view form) {
    Console& c = d.con;
    if (!d.quiz_mode || (!d.vosotros_quizzed && d.tense && d.cell == d.tense->vosotros_cell)) {
        put_marked(c, form, d.marks, INK);
        return;
    }
    const int x = con_where_x(c), y = con_where_y(c);
    unsigned points = 4;
    std::vector<std::string> typed, slips;  // each try's text and the kind of its slip
    for (int tries = 1;; ++tries) {
        FormText answer;
        read_answer(d, answer);
        if (answer.back() == ' ') answer.pop_back();
        typed.push_back(cp437_to_utf8(answer.view()));
        slips.emplace_back();
        // The negative half follows the "no" on the screen: the same "no"
        // typed again before the form is let through.
        FormText given = answer;
        const bool no_retyped = d.negative && answer.view().starts_with("no ");
        if (no_retyped) given.assign(answer.view().substr(3));
        if (given.view() == form || (d.tense && accepted_answer(d.verb, d.vos_mode, *d.tense, d.cell,
                                                                d.negative, given, d.reflexive))) {
            // The shown form, now in its colours; typed with an accent the
            // 2010 rules dropped, it is shown as they write it.
            if ((given.view() == form && !d.marks.empty()) || old_accent_of(form, given.view())) {
                con_goto(c, x, y);
                put_marked(c, form, d.marks, INK);
            } else if (no_retyped) {
                con_goto(c, x, y);
                put_marked(c, given, {}, INK);
            }
            if (no_retyped) {  // the second "no" taken off the screen
                con_blanks(c, answer.size() - given.size());
                con_goto(c, x + static_cast<int>(given.size()), y);
            }
            // A participle asked again: the tag of an earlier give-up goes.
            if (d.tense && d.tense->layout == TenseLayout::PARTICIPLES) {
                const int after = con_where_x(c);
                con_blanks(c, std::min<std::size_t>(GIVEN_UP_TAG.size(), FORMS_RIGHT + 1 - after));
                con_goto(c, after, y);
            }
            ++d.forms_tested;
            d.quiz_points += points;
            record_form(d, form, tries, points, false, std::move(typed), std::move(slips));
            return;
        }
        beep(c, 2200, 5);
        con_goto(c, x, y);
        if (answer.empty()) {  // given up: the form in light green, its changed letters in their colours
            put_marked(c, form, d.marks, LIGHT_GREEN);
            // and in words, where the row has room for them
            if (con_where_x(c) + static_cast<int>(GIVEN_UP_TAG.size()) <= FORMS_RIGHT + 1) {
                con_set_color(c, LIGHT_GREY);
                con_puts(c, GIVEN_UP_TAG);
                con_set_color(c, INK);
            }
            ++d.forms_tested;
            record_form(d, form, tries, 0, true, std::move(typed), std::move(slips));
            return;
        }
        // A wrong answer stays its second in light red, then goes.
        put_marked(c, answer, {}, WRONG_ANSWER_COLOUR);
        con_goto(c, x, y);
        if (d.tense) {
            const Slip slip =
                classify_slip(d.verb, d.vos_mode, *d.tense, d.cell, d.negative, given, d.reflexive);
            slips.back() = slip_word(slip.kind);
            show_slip(d, slip_hint(slip), tries + 1);
        }
        con_delay(c, 1000);
        con_blanks(c, answer.size());
        con_goto(c, x, y);
        if (points > 0) --points;
    }
}

void show_slip(Drill& d, std::string_view hint, int next_try) {
    Console& c = d.con;
    const int x = con_where_x(c), y = con_where_y(c);
    const int right = REVIEW_COUNT.x + REVIEW_WIDTH - 1;
    if (!d.slip_shown)
        con_save_rect(c, REVIEW_COUNT.x, REVIEW_COUNT.y, right, REVIEW_COUNT.y, d.slip_saved,
                      sizeof d.slip_saved);
    d.slip_shown = true;
    // As much as fits: the kind and the try, the try's number alone, the kind alone.
    const std::string n = ordinal(next_try),
                      kind = std::string(hint) + " " + static_cast<char>(SLIP_SEPARATOR) + " ";
    std::string text = kind + n + " try";
    if (text.size() > REVIEW_WIDTH) text = kind + n;
    if (text.size() > REVIEW_WIDTH) text = hint.substr(0, REVIEW_WIDTH);
    con_set_color(c, INK);
    con_puts_at(c, REVIEW_COUNT.x, REVIEW_COUNT.y, ConField{text, REVIEW_WIDTH});
    con_goto(c, x, y);
}

void hide_slip(Drill& d) {
    if (!d.slip_shown) return;
    d.slip_shown = false;
    con_restore_rect(d.con, REVIEW_COUNT.x, REVIEW_COUNT.y, REVIEW_COUNT.x + REVIEW_WIDTH - 1, REVIEW_COUNT.y,
                     d.slip_saved, sizeof d.slip_saved);
}

void show_settings(Drill& d) {
    Console& c = d.con;
    const int x = con_where_x(c), y = con_where_y(c);
    auto side = [&](int row, const char* line_glyph, char key, const std::string& text) {
        con_goto(c, BORDER_TEXT_X, row);
        con_set_color(c, LIGHT_GREY);
        con_puts(c, line_glyph);
        con_puts(c, " <");
        con_set_color(c, GREEN);
        con_putc(c, static_cast<std::uint8_t>(key));
        con_set_color(c, LIGHT_GREY);
        con_puts(c, "> ");
        con_puts(c, text);
        con_putc(c, ' ');
        while (con_where_x(c) <= BORDER_TEXT_END) con_puts(c, line_glyph);
    };
    const std::size_t n = frequency_level_size(d.common_level);
    side(DRAW_ROW, "═"_cp437, static_cast<char>(DRAW_KEY - 'a' + 'A'),
         d.review && !d.review_left.empty() ? std::string("Enter draws: the due verbs first")
         : n                                ? "Enter draws: the commonest " + std::to_string(n)
                                            : std::string("Enter draws: the 100 chosen verbs"));
    side(ORDER_ROW, "─"_cp437, static_cast<char>(ORDER_KEY - 'a' + 'A'),
         d.shuffled ? "persons shuffled" : "persons in order");
    con_set_color(c, INK);
    con_goto(c, x, y);
}

void toggle_quiz_mode(Drill& d) {
    Console& c = d.con;
    beep(c, 555, 7);
    const int x = con_where_x(c), y = con_where_y(c);
    con_set_color(c, GREEN);
    con_puts_at(c, QUIZ_MODE_END.x, QUIZ_MODE_END.y, d.quiz_mode ? "ff" : "n ");
    con_set_color(c, INK);
    con_goto(c, x, y);
    d.quiz_mode = !d.quiz_mode;
}

void show_quiz_summary(Drill& d) {
    Console& c = d.con;
    con_clear(c);
    con_set_mode(c, MODE_STARTUP);
    if (d.forms_tested != 0) {
        const std::uint64_t score = std::uint64_t{d.quiz_points} * 25 / d.forms_tested;
        con_puts_at(c, SCORE.x, SCORE.y, "Quiz Score: ");
        con_puts(c, score);
    }
    con_puts_at(c, FORMS_TESTED.x, FORMS_TESTED.y, "(");
    con_puts(c, d.forms_tested);
    con_puts(c, d.forms_tested == 1 ? " form tested)" : " forms tested)");
    if (d.forms_tested != 0 && std::uint64_t{d.quiz_points} == std::uint64_t{d.forms_tested} * 4)
        con_puts_at(c, CONGRATULATIONS.x, CONGRATULATIONS.y, "Congratulations!");
    con_goto(c, SUMMARY_CURSOR.x, SUMMARY_CURSOR.y);
}

int run_drill(Console& con, ProgressStore& store, const DrillOptions& given) {
    DrillOptions options = given;
    Drill d(con, store);
    d.review = options.review;
    d.review_left = options.review_forms;  // due, drawn once the review starts
    d.common_level = options.common_level;
    d.shuffled = options.shuffle;
    return run_session(
        store,
        [&]() -> int {
            con_delay(con, 1);
            con_randomize(con);
            con_set_mode(con, MODE_C80);
            show_intro(d);
            if (options.due_later) {
                add_due_forms(options, options.due_later(), options.review);
                d.review = options.review;
                d.review_left = options.review_forms;
            }
            d.vosotros_quizzed = options.vosotros_quizzed;
            if (options.vos_mode) {
                d.vos_mode = true;
                con_puts_at(con, VOS_LABEL.x, VOS_LABEL.y, "vos");
            }
            con_set_color(con, INK);
            show_review_status(d);
            show_settings(d);
            enter_verb(d);
            menu_loop(d);
            return EXIT_DONE;  // menu_loop never returns
        },
        [&] {
            show_quiz_summary(d);
            return d.forms_tested ? static_cast<int>(std::uint64_t{d.quiz_points} * 25 / d.forms_tested) : -1;
        });
}

int run_drill(Console& con, const DrillOptions& options) {
    NullStore none;
    return run_drill(con, none, options);
}
