#include "article_quiz.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "cp437.h"
#include "pc.h"
#include "screen_image.h"
#include "session.h"
#include "word_tables.h"

namespace {

// The program's name stands in a field of 24 cells on both screens.
constexpr int TITLE_FIELD = 24;

// Fixed places on the quiz screen.
constexpr int PROMPT_X = 10, PROMPT_Y = 5;
constexpr int SLOT_X = 14, WORD_Y = 13;
constexpr int HINT_X = 15, HINT_Y = 15;
constexpr int SCORE_X = 10, COUNT_X = 24, SCORE_Y = 25;
constexpr int SCORE_WIDTH = 5;
// Under the word, after a wrong choice: that it was wrong and what was
// chosen, so a wrong answer shows without sound too.
constexpr int RESULT_X = 14, RESULT_Y = 17;
constexpr const char* WRONG_TEXT = "wrong: you chose ";
constexpr int RESULT_WIDTH = 22;  // "wrong: you chose el/la"

// The title screen, the maker's notice inside its text box.
constexpr const char* title_rows[CON_ROWS] = {
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  "_cp437,
    "░░░░░░░░░░░░░░░░░░░░░░░ ╔════════════════════════════╗ ░░░░░░░░░░░░8/14/89░░░░  "_cp437,
    "░░░░░░░░░░░░░░░░░░░░░░░ ║  BRAVELINA                 ║ ░░░░░░░░░░░░░░░░░░░░░░░  "_cp437,
    "░░░░░░░░░░░░░░░░░░░░░░░ ╚══════╤═════════════╤═══════╝ ░░░░░░░░░░░░░░░░░░░░░░░  "_cp437,
    "░░ ┌───────────────────────────┤ Version 1.1 ├────────────────────────────┐ ░░  "_cp437,
    "░░ │                           └─────────────┘                            │ ░░  "_cp437,
    "░░ │                                                                      │ ░░  "_cp437,
    "░░ │ This little program quizzes you on the form of the definite article  │ ░░  "_cp437,
    "░░ │                                                                      │ ░░  "_cp437,
    "░░ │ appropriate for selected words of the Spanish language.  I sought to │ ░░  "_cp437,
    "░░ │                                                                      │ ░░  "_cp437,
    "░░ │ include as many irregular words as possible.  From the Spanish drills│ ░░  "_cp437,
    "░░ │                                                                      │ ░░  "_cp437,
    "░░ │ suite: dalvoren (verbs), articles, numbers and serestar.             │ ░░  "_cp437,
    "░░ │                                                                      │ ░░  "_cp437,
    "░░ │ Free software: you may use, copy, change and share it.               │ ░░  "_cp437,
    "░░ │                                                                      │ ░░  "_cp437,
    "░░ │                                                                      │ ░░  "_cp437,
    "░░ │ It comes with no warranty of any kind.                               │ ░░  "_cp437,
    "░░ │                                                                      │ ░░  "_cp437,
    "░░ │ Press a key from 1 to 5 for the article; Esc ends the quiz.          │ ░░  "_cp437,
    "░░ │                 ╔══════════════════════════════════╗                 │ ░░  "_cp437,
    "░░ └─────────────────╢ >>>> PRESS ANY KEY TO BEGIN <<<< ╟─────────────────┘ ░░  "_cp437,
    "░░░░░░░░░░░░░░░░░░░░ ╚══════════════════════════════════╝ ░░░░░░░░░░░░░░░░░░░░  "_cp437,
    "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░  "_cp437,
};

constexpr ColourSpan title_colours[] = {
    columns(3, 28, 28 + TITLE_FIELD - 1, LIGHT_GREEN),
    text(23, "PRESS ANY KEY TO BEGIN", BRIGHT_WHITE),
};

constexpr CellImage<CON_MAX_COLS, CON_ROWS> title_screen =
    make_image<CON_MAX_COLS, CON_ROWS>(title_rows, GREEN, title_colours);

// Written cell by cell from the top-left; columns 79 and 80 of row 25 are
// not written, so writing never reaches the bottom-right cell.
void draw_title_screen(Console& c) {
    con_goto(c, 1, 1);
    for (int y = 1; y <= CON_ROWS; ++y) {
        const int last = y == CON_ROWS ? 78 : CON_MAX_COLS;
        for (int x = 1; x <= last; ++x) {
            const std::size_t cell = 2 * static_cast<std::size_t>((y - 1) * CON_MAX_COLS + (x - 1));
            con_set_color(c, title_screen[cell + 1] & 0x0F);
            con_putc(c, title_screen[cell]);
        }
    }
}

// The quiz screen, rows 2 to 25, each written from column 1; row 25 stops
// short of its last two cells.
constexpr int QUIZ_FIRST_ROW = 2;
constexpr const char* quiz_rows[] = {
    "████████████████████████████████████████"_cp437, "█▀▀▀▀▀██BRAVELINA               ██▀▀▀▀▀█"_cp437,
    "█     ████████████████████████████     █"_cp437, "█                                      █"_cp437,
    "█                                      █"_cp437, "█                                      █"_cp437,
    "█                                      █"_cp437, "█                                      █"_cp437,
    "█                                      █"_cp437, "█                                      █"_cp437,
    "█                                      █"_cp437, "█                                      █"_cp437,
    "█                                      █"_cp437, "█                                      █"_cp437,
    "█                                      █"_cp437, "█                                      █"_cp437,
    "█                                      █"_cp437, "█                                      █"_cp437,
    "█                                      █"_cp437, "█                                      █"_cp437,
    "█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█"_cp437, " 1=EL   2=LA   3=LOS   4=LAS   5=EL/LA  ",
    "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"_cp437, "  Score: %%%%   Words: 0    <Esc>=EXIT",
};

// The quiz screen's colours, from the first cell each applies to.  Row 2
// and the start of row 3 keep the colours in force when it is drawn.
struct QuizColour {
    int row, x;
    int fg, bg;
};
constexpr QuizColour quiz_colours[] = {
    {3, 9, YELLOW, GREEN},  // the title's field
    {3, 9 + TITLE_FIELD, GREEN, BLACK},
    {23, 1, BRIGHT_WHITE, GREEN},
    {24, 1, GREEN, BLACK},
    {25, 1, LIGHT_GREEN, BLACK},
};

void draw_quiz_screen(Console& c) {
    const QuizColour* next = std::begin(quiz_colours);
    for (int i = 0; i < static_cast<int>(std::size(quiz_rows)); ++i) {
        const int y = QUIZ_FIRST_ROW + i;
        con_goto(c, 1, y);
        const char* row = quiz_rows[i];
        for (int x = 1; row[x - 1]; ++x) {
            if (next != std::end(quiz_colours) && next->row == y && next->x == x) {
                con_set_color(c, next->fg);
                con_set_background(c, next->bg);
                ++next;
            }
            con_putc(c, static_cast<std::uint8_t>(row[x - 1]));
        }
    }
}

struct QuizState {
    int draw = 0;
    int previous_draw = 0;
    // Wide counters: the score stays right however long a run is.
    std::uint64_t word_count = 0;  // words shown, the one being asked included
    std::uint64_t correct_count = 0;
    std::uint64_t answered_count = 0;  // for the history's score
    bool wrong_shown = false;          // the last word's wrong choice under it
};

struct Pick {
    int code;
    const char* word;
    const char* hint;  // nullptr: the hint line is blanked
    unsigned click_ms;
    const char* table;  // the table it comes from, as the history groups it
};

Pick pick_record(const QuizState& q) {
    if (q.previous_draw % 3 != 0) {
        const WordRecord& r = word_table[q.draw];
        return {r.code, r.word, nullptr, 5, "words"};
    }
    const HintedWordRecord& r = hinted_word_table[q.draw / 2];
    return {r.code, r.word, r.hint, 7, "hinted words"};
}

// Text without the blanks that pad it on the screen.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// An answered word, into the progress history: "cura (medical)", UTF-8.
void record_word(ProgressStore& store, const Pick& p, bool right) {
    Answer a;
    a.item = cp437_to_utf8(p.word);
    if (p.hint) a.item += " (" + cp437_to_utf8(trimmed(p.hint)) + ")";
    a.group = p.table;
    a.form = std::string(trimmed(article_texts[p.code - 1]));
    a.right = right;
    store.record(a);
}

// The share of answered words that were right, in per cent; -1 for none.
int session_score(const QuizState& q) {
    if (q.answered_count == 0) return -1;
    return static_cast<int>(q.correct_count * 100 / q.answered_count);
}

int read_selection(Console& c) {
    for (;;) {
        int k = con_get_key(c);
        if (k == KEY_ESC || (k >= '1' && k <= '0' + ARTICLE_CODES)) return k;
    }
}

// One word: shown, answered, marked and scored.  Returns false on Esc.
bool quiz_word(Console& c, QuizState& q, ProgressStore& store) {
    if (q.wrong_shown) {
        con_goto(c, RESULT_X, RESULT_Y);
        con_blanks(c, RESULT_WIDTH);
        q.wrong_shown = false;
    }
    con_goto(c, SLOT_X, WORD_Y);
    con_puts(c, "_____ ");
    q.previous_draw = q.draw;
    q.draw = con_random(c) % word_draws;
    ++q.word_count;
    Pick p = pick_record(q);

    con_puts(c, ConField{p.word, WORD_WIDTH});
    con_goto(c, HINT_X, HINT_Y);
    if (p.hint) {
        con_putc(c, '(');
        con_puts(c, ConField{p.hint, HINT_WIDTH});
        con_putc(c, ')');
    } else {
        con_blanks(c, HINT_WIDTH + 2);
    }
    con_goto(c, PROMPT_X, PROMPT_Y);
    con_puts(c, "   Enter Selection   ");
    con_goto(c, SLOT_X, WORD_Y);

    int key = read_selection(c);
    if (key == KEY_ESC) return false;
    const bool right = key - '0' == p.code;
    ++q.answered_count;
    if (right) ++q.correct_count;
    record_word(store, p, right);
    if (!right) {
        con_tone(c, 2000);
        con_delay(c, p.click_ms);
        con_tone_off(c);
    }
    con_goto(c, SLOT_X, WORD_Y);
    con_puts(c, article_texts[p.code - 1]);
    if (!right) {
        con_set_color(c, LIGHT_RED);
        con_goto(c, RESULT_X, RESULT_Y);
        con_puts(c, WRONG_TEXT);
        con_puts(c, trimmed(article_texts[key - '1']));
        con_set_color(c, BRIGHT_WHITE);
        q.wrong_shown = true;
    }

    // The score's field, "100% " at the widest: a shorter score blanks the
    // placeholder signs after it.  Nothing else on the line is cleared.
    con_goto(c, SCORE_X, SCORE_Y);
    con_puts(c, q.correct_count * 100 / q.word_count);
    con_puts(c, "%");
    con_blanks(c, static_cast<std::size_t>(SCORE_X + SCORE_WIDTH - con_where_x(c)));
    con_goto(c, COUNT_X, SCORE_Y);
    con_puts(c, q.word_count);

    con_goto(c, PROMPT_X, PROMPT_Y);
    con_puts(c, "Press Key to Continue");
    con_get_key(c);
    return true;
}

}  // namespace

int run_articles(Console& c, ProgressStore& store) {
    QuizState q;
    return run_session(
        store,
        [&]() -> int {
            con_randomize(c);
            con_set_mode(c, MODE_C80);
            draw_title_screen(c);
            con_get_key(c);

            con_set_mode(c, MODE_C40);
            draw_quiz_screen(c);
            q.draw = con_random(c) % word_draws;
            con_set_color(c, BRIGHT_WHITE);
            while (quiz_word(c, q, store)) {}
            con_set_mode(c, MODE_C80);
            return EXIT_DONE;
        },
        [&] { return session_score(q); });
}

int run_articles(Console& c) {
    NullStore none;
    return run_articles(c, none);
}
