#include "drill.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "tenses.h"

namespace {

constexpr int KEY_APOSTROPHE = 39;

// The status box: its symbol cell and its 19-character message field.
constexpr int STATUS_SYMBOL_X = 53;
constexpr int STATUS_MESSAGE_X = 57;
constexpr int STATUS_Y = 4;

// The infinitive field.
constexpr int FIELD_X = 17;
constexpr int FIELD_Y = 3;

// The person rows and where their forms start.
constexpr int FORM_X = 9;
int person_row(int p) { return 8 + 2 * p; }  // p = 0 (1sg) .. 5 (3pl)

void put_at(Console& c, int x, int y, const char* s) {
    con_goto(c, x, y);
    con_puts(c, s);
}

void blanks(Console& c, std::size_t n) {
    while (n--) con_putc(c, ' ');
}

void status(Console& c, std::uint8_t symbol, const char* message) {
    con_goto(c, STATUS_SYMBOL_X, STATUS_Y);
    con_putc(c, symbol);
    put_at(c, STATUS_MESSAGE_X, STATUS_Y, message);
}

void beep(Console& c, unsigned hertz, unsigned ms) {
    con_tone(c, hertz);
    con_delay(c, ms);
    con_tone_off(c);
}

[[noreturn]] void end_program() { throw ProgramEnd{0}; }

// A letter the entry keeps: a to z and á é í ó ú ñ ü.
bool entry_letter(int k) { return k >= 0 && k < 256 && is_entry_letter(static_cast<unsigned char>(k)); }

std::uint8_t accented(int vowel) {
    switch (vowel) {
    case 'a': return 160;
    case 'e': return 130;
    case 'i': return 161;
    case 'o': return 162;
    case 'u': return 163;
    default: return 0;
    }
}

void show_persons(Drill& d, TenseBuilder build) {
    TenseForms forms{};
    build(d.verb, d.vos_mode, forms);
    for (int p = 0; p < 6; ++p) {
        con_goto(d.con, FORM_X, person_row(p));
        drill_form(d, forms.cell[p].form.c_str());
    }
}

void draw_screen(Console& c, const ScreenImage& image) {
    con_restore_rect(c, 1, 1, SCREEN_WIDTH, SCREEN_HEIGHT, image.data(), image.size());
}

}  // namespace

DrillOptions drill_options(int argc, const char* const* argv) {
    DrillOptions o;
    o.vosotros_quizzed = argc > 1;
    o.vos_mode = argc > 1 && std::strcmp(argv[1], "vos") == 0;
    return o;
}

bool looks_like_vosotros(const char* form) {
    const std::size_t n = std::strlen(form);
    if (n >= 1 && form[n - 1] == 'd') return true;
    if (n < 2 || form[n - 1] != 's') return false;
    const auto before = static_cast<unsigned char>(form[n - 2]);
    return before == 'i' || before == 161;
}

void show_intro(Drill& d) {
    Console& c = d.con;
    int x = 1, y = 1;
    if (d.working_screen_saved) {
        x = con_where_x(c);
        y = con_where_y(c);
        con_save_rect(c, 1, 1, SCREEN_WIDTH, SCREEN_HEIGHT, d.working_screen.data(),
                      d.working_screen.size());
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
        con_restore_rect(c, INSTRUCTIONS_LEFT, INSTRUCTIONS_TOP, INSTRUCTIONS_RIGHT,
                         INSTRUCTIONS_BOTTOM, box.data(), box.size());
        con_goto(c, 29, 23);
        con_set_color(c, BRIGHT_WHITE);
        con_puts(c, "PRESS ANY KEY TO CONTINUE");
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
    con_set_color(c, BRIGHT_WHITE);
    beep(c, 1111, 8);
    con_delay(c, 1000);
}

void menu_loop(Drill& d) {
    Console& c = d.con;
    for (;;) {
        status(c, glyph::DOWN_POINTER, " SELECT FROM BELOW ");
        con_goto(c, 56, STATUS_Y);
        const int k = con_get_key(c);
        if (k >= '1' && k <= '9' && d.quiz_mode)
            status(c, glyph::LEFT_POINTER, "ENTER CORRECT FORMS");
        if (k >= '0' && k <= '8') {
            con_window(c, FORM_X, person_row(0), 44, person_row(5));
            con_clear(c);
            con_window(c, 1, 1, con_width(c), CON_ROWS);
            con_set_color(c, YELLOW);
            put_at(c, 5, 6, tense_titles[k - '0']);
            con_set_color(c, BRIGHT_WHITE);
        }
        switch (k) {
        case 0:
            if (con_get_key(c) == SCAN_F1) show_intro(d);
            break;
        case KEY_ESC:
            end_program();
        case '0':
            con_goto(c, FIELD_X, FIELD_Y);
            blanks(c, 27);
            // The participles, up to the box's right side: a gerund of a
            // 17-letter verb reaches past 19 columns.
            con_goto(c, 15, 21);
            blanks(c, 30);
            con_goto(c, 15, 23);
            blanks(c, 30);
            enter_verb(d);
            break;
        case '1': show_present(d); break;
        case '2': show_future(d); break;
        case '3': show_imperfect(d); break;
        case '4': show_preterite(d); break;
        case '5': show_present_subjunctive(d); break;
        case '6': show_imperfect_subjunctive(d); break;
        case '7': show_conditional(d); break;
        case '8': show_imperative(d); break;
        case '9': show_participles(d); break;
        case '?': toggle_quiz_mode(d); break;
        default: break;
        }
    }
}

void read_entry(Drill& d, EntryText& buffer) {
    Console& c = d.con;
    std::size_t pos = 0;
    auto store = [&](std::uint8_t ch) {
        buffer[pos++] = static_cast<char>(ch);
        con_putc(c, ch);
    };
    auto letter_rule = [&](int k) {
        if (entry_letter(k)) store(static_cast<std::uint8_t>(k));
    };
    while (pos < ENTRY_LETTERS) {
        const int k = con_get_key(c);
        if (k == KEY_ENTER) break;
        switch (k) {
        case 0: {
            const int scan = con_get_key(c);
            if (scan == SCAN_F1) {
                show_intro(d);
            } else if (scan == SCAN_RIGHT && std::strlen(d.recall_buffer) > pos) {
                store(static_cast<std::uint8_t>(d.recall_buffer[pos]));
            }
            break;
        }
        case KEY_BACKSPACE:
            if (pos > 0) {
                con_putc(c, 8);
                con_putc(c, ' ');
                con_putc(c, 8);
                --pos;
            }
            break;
        case KEY_ESC:
            end_program();
        case KEY_APOSTROPHE: {
            con_putc(c, '\'');
            con_putc(c, 8);
            const int next = con_get_key(c);
            if (const std::uint8_t a = accented(next)) {
                store(a);
            } else {
                con_putc(c, ' ');
                con_putc(c, 8);
                letter_rule(next);
            }
            break;
        }
        case ':': store(129); break;  // ü
        case '~': store(164); break;  // ñ
        case '?': toggle_quiz_mode(d); break;
        default: letter_rule(k); break;
        }
    }
    buffer[pos] = 0;
    std::memcpy(d.recall_buffer, buffer, pos + 1);
}

const char* pick_random_verb(Drill& d, EntryText& buffer) {
    const ChosenVerb& row = chosen_verbs[con_random(d.con) % std::size(chosen_verbs)];
    std::snprintf(buffer, sizeof buffer, "%s", row.infinitive);
    return row.meaning;
}

void enter_verb(Drill& d) {
    Console& c = d.con;
    for (;;) {
        status(c, glyph::LEFT_POINTER, " ENTER INFINITIVE  ");
        con_goto(c, FIELD_X, FIELD_Y);
        EntryText entry;
        read_entry(d, entry);
        const std::size_t typed = std::strlen(entry);
        d.verb = VerbAnalysis{};
        const char* meaning = nullptr;
        char theme = 0;
        if (typed == 0) {
            meaning = pick_random_verb(d, entry);
            theme = theme_vowel_of(entry);
        } else if (complete_infinitive(entry, &theme)) {
            meaning = lookup_meaning(entry);
        } else {
            signal_not_valid(d);
            con_goto(c, FIELD_X, FIELD_Y);
            blanks(c, 15);
            continue;
        }
        // What several cut "se" leave beyond the infinitive and its two blanks.
        const std::size_t n = std::strlen(entry);
        if (typed > n + 2) {
            con_goto(c, FIELD_X + static_cast<int>(n + 2), FIELD_Y);
            blanks(c, typed - n - 2);
        }
        if (meaning) {
            con_goto(c, 29, FIELD_Y);
            con_puts(c, "'to ");
            con_puts(c, meaning);
            con_putc(c, '\'');
        }
        start_analysis(d.verb, entry, theme);
        con_goto(c, FIELD_X, FIELD_Y);
        con_puts(c, entry);
        con_puts(c, "  ");
        analyse_verb(d.verb, d.vos_mode);
        status(c, glyph::DOWN_POINTER, " SELECT FROM BELOW ");
        return;
    }
}

void drill_form(Drill& d, const char* form) {
    Console& c = d.con;
    if (!d.quiz_mode || (!d.vosotros_quizzed && looks_like_vosotros(form))) {
        con_puts(c, form);
        return;
    }
    const int x = con_where_x(c), y = con_where_y(c);
    unsigned points = 4;
    for (;;) {
        EntryText answer;
        read_entry(d, answer);
        if (std::strcmp(answer, form) == 0) {
            ++d.forms_tested;
            d.quiz_points += points;
            return;
        }
        beep(c, 2200, 5);
        con_goto(c, x, y);
        if (answer[0] == 0) {  // given up: the form in light green
            con_set_color(c, LIGHT_GREEN);
            con_puts(c, form);
            con_set_color(c, BRIGHT_WHITE);
            ++d.forms_tested;
            return;
        }
        con_delay(c, 1000);
        blanks(c, std::strlen(answer));
        con_goto(c, x, y);
        if (points > 0) --points;
    }
}

void toggle_quiz_mode(Drill& d) {
    Console& c = d.con;
    beep(c, 555, 7);
    const int x = con_where_x(c), y = con_where_y(c);
    con_goto(c, 71, 23);
    con_set_color(c, GREEN);
    con_puts(c, d.quiz_mode ? "ff" : "n ");
    con_set_color(c, BRIGHT_WHITE);
    con_goto(c, x, y);
    d.quiz_mode = !d.quiz_mode;
}

void show_quiz_summary(Drill& d) {
    Console& c = d.con;
    con_clear(c);
    con_set_mode(c, MODE_STARTUP);
    char text[64];
    if (d.forms_tested != 0) {
        const std::uint64_t score = std::uint64_t{d.quiz_points} * 25 / d.forms_tested;
        std::snprintf(text, sizeof text, "Quiz Score: %" PRIu64, score);
        put_at(c, 34, 8, text);
    }
    std::snprintf(text, sizeof text, "(%" PRIu32 " form%s tested)", d.forms_tested,
                  d.forms_tested == 1 ? "" : "s");
    put_at(c, 33, 10, text);
    if (d.forms_tested != 0 && std::uint64_t{d.quiz_points} == std::uint64_t{d.forms_tested} * 4)
        put_at(c, 33, 13, "Congratulations!");
    con_goto(c, 1, 23);
}

void show_present(Drill& d) { show_persons(d, build_present); }
void show_future(Drill& d) { show_persons(d, build_future); }
void show_imperfect(Drill& d) { show_persons(d, build_imperfect); }
void show_preterite(Drill& d) { show_persons(d, build_preterite); }
void show_present_subjunctive(Drill& d) { show_persons(d, build_present_subjunctive); }
void show_imperfect_subjunctive(Drill& d) { show_persons(d, build_imperfect_subjunctive); }
void show_conditional(Drill& d) { show_persons(d, build_conditional); }

void show_imperative(Drill& d) {
    Console& c = d.con;
    TenseForms forms{};
    build_imperative(d.verb, d.vos_mode, forms);
    put_at(c, FORM_X, person_row(0), imperative_none);
    for (int p = 1; p < 6; ++p) {
        const TenseCell& row = forms.cell[p];
        con_goto(c, FORM_X, person_row(p));
        drill_form(d, row.form.c_str());
        if (row.has_negative()) {
            con_puts(c, imperative_negation);
            drill_form(d, row.negative.c_str());
        }
    }
}

void show_participles(Drill& d) {
    Console& c = d.con;
    TenseForms forms{};
    build_participles(d.verb, d.vos_mode, forms);
    con_goto(c, 16, 21);
    drill_form(d, forms.cell[GERUND].form.c_str());
    con_goto(c, 16, 23);
    drill_form(d, forms.cell[PAST_PARTICIPLE].form.c_str());
}

int run_drill(Console& con, const DrillOptions& options) {
    Drill d(con);
    try {
        con_delay(con, 1);
        con_randomize(con);
        con_set_mode(con, MODE_C80);
        show_intro(d);
        d.vosotros_quizzed = options.vosotros_quizzed;
        if (options.vos_mode) {
            d.vos_mode = true;
            put_at(con, 5, person_row(4), "vos");
        }
        con_set_color(con, BRIGHT_WHITE);
        enter_verb(d);
        menu_loop(d);
    } catch (const ProgramEnd& end) {
        show_quiz_summary(d);
        return end.status;
    }
    return 0;  // menu_loop never returns
}
