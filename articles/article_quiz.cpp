#include "article_quiz.h"

#include <cstdint>
#include <cstdio>

#include "cp437.h"
#include "word_tables.h"

namespace {

constexpr int GREEN = 2;
constexpr int LIGHT_GREEN = 10;
constexpr int YELLOW = 14;
constexpr int WHITE = 15;
constexpr int BG_BLACK = 0;
constexpr int BG_GREEN = 2;

constexpr std::uint8_t SHADE = 176, DOUBLE_H = 205, DOUBLE_V = 186;
constexpr std::uint8_t SINGLE_H = 196, SINGLE_V = 179;
constexpr std::uint8_t FULL_BLOCK = 219, UPPER_HALF = 223, LOWER_HALF = 220;

constexpr const char* TITLE = "BRAVELINA";
constexpr int TITLE_FIELD = 24;

// Fixed places on the quiz screen.
constexpr int PROMPT_X = 10, PROMPT_Y = 5;
constexpr int SLOT_X = 14, WORD_Y = 13;
constexpr int HINT_X = 15, HINT_Y = 15;
constexpr int SCORE_X = 10, COUNT_X = 24, SCORE_Y = 25;

// One row of the title screen: 80 bytes and a colour per cell.
struct TitleRow {
    std::uint8_t ch[CON_MAX_COLS];
    std::uint8_t fg[CON_MAX_COLS];

    TitleRow() {
        for (int i = 0; i < CON_MAX_COLS; ++i) {
            ch[i] = ' ';
            fg[i] = GREEN;
        }
    }
    void fill(int from, int to, std::uint8_t c) {
        for (int x = from; x <= to; ++x) ch[x - 1] = c;
    }
    void put(int x, std::uint8_t c) { ch[x - 1] = c; }
    void text(int x, const char* s) {
        for (; *s && x <= CON_MAX_COLS; ++s, ++x) ch[x - 1] = static_cast<std::uint8_t>(*s);
    }
    void colour(int from, int to, int c) {
        for (int x = from; x <= to; ++x) fg[x - 1] = static_cast<std::uint8_t>(c);
    }
};

// The maker's notice: places inside the text box (columns 5 to 74).
struct NoticeLine {
    int x, y;
    const char* text;
};
constexpr NoticeLine maker_notice[] = {
    {52, 12, "From the Spanish drills"},
    {6, 14, "suite: dalvoren (verbs), articles, numbers and serestar."},
    {6, 16, "Free software: you may use, copy, change and share it."},
    {6, 19, "It comes with no warranty of any kind."},
    {6, 21, "Press a key from 1 to 5 for the article; Esc ends the quiz."},
};

TitleRow title_row(int y) {
    TitleRow r;
    if (y == 1 || y == 25) {
        r.fill(1, 78, SHADE);
        return r;
    }
    if (y <= 4) {
        r.fill(1, 23, SHADE);
        r.fill(56, 78, SHADE);
        if (y == 2) {
            r.put(25, 201);
            r.fill(26, 53, DOUBLE_H);
            r.put(54, 187);
            r.text(68, "8/14/89");
        } else if (y == 3) {
            r.put(25, DOUBLE_V);
            r.text(28, TITLE);
            r.colour(28, 28 + TITLE_FIELD - 1, LIGHT_GREEN);
            r.put(54, DOUBLE_V);
        } else {
            r.put(25, 200);
            r.fill(26, 53, DOUBLE_H);
            r.put(32, 209);
            r.put(46, 209);
            r.put(54, 188);
        }
        return r;
    }
    if (y == 24) {
        r.fill(1, 20, SHADE);
        r.put(22, 200);
        r.fill(23, 56, DOUBLE_H);
        r.put(57, 188);
        r.fill(59, 78, SHADE);
        return r;
    }
    // Rows 5 to 23: the text box in columns 4 to 75.
    r.fill(1, 2, SHADE);
    r.fill(77, 78, SHADE);
    if (y == 5) {
        r.put(4, 218);
        r.fill(5, 31, SINGLE_H);
        r.put(32, 180);
        r.text(33, " Version 1.1 ");
        r.put(46, 195);
        r.fill(47, 74, SINGLE_H);
        r.put(75, 191);
        return r;
    }
    if (y == 23) {
        r.put(4, 192);
        r.fill(5, 21, SINGLE_H);
        r.put(22, 182);
        r.text(23, " >>>> ");
        r.text(29, "PRESS ANY KEY TO BEGIN");
        r.colour(29, 50, WHITE);
        r.text(51, " <<<< ");
        r.put(57, 199);
        r.fill(58, 74, SINGLE_H);
        r.put(75, 217);
        return r;
    }
    r.put(4, SINGLE_V);
    r.put(75, SINGLE_V);
    if (y == 6) {
        r.put(32, 192);
        r.fill(33, 45, SINGLE_H);
        r.put(46, 217);
    } else if (y == 8) {
        r.text(6, "This little program quizzes you on the form of the definite article");
    } else if (y == 10) {
        r.text(6, "appropriate for selected words of the Spanish language.  I sought to");
    } else if (y == 12) {
        r.text(6, "include as many irregular words as possible.");
    } else if (y == 22) {
        r.put(22, 201);
        r.fill(23, 56, DOUBLE_H);
        r.put(57, 187);
    }
    for (const NoticeLine& n : maker_notice)
        if (n.y == y) r.text(n.x, n.text);
    return r;
}

// Written cell by cell from the top-left; columns 79 and 80 of row 25 are
// not written, so writing never reaches the bottom-right cell.
void draw_title_screen(Console& c) {
    con_goto(c, 1, 1);
    for (int y = 1; y <= CON_ROWS; ++y) {
        TitleRow r = title_row(y);
        int last = y == CON_ROWS ? 78 : CON_MAX_COLS;
        for (int x = 1; x <= last; ++x) {
            con_set_color(c, r.fg[x - 1]);
            con_putc(c, r.ch[x - 1]);
        }
    }
}

void put_repeated(Console& c, std::uint8_t ch, int n) {
    for (int i = 0; i < n; ++i) con_putc(c, ch);
}

// Text blank-padded (or cut) to width cells.
void put_field(Console& c, const char* s, int width) {
    int i = 0;
    for (; i < width && s[i]; ++i) con_putc(c, static_cast<std::uint8_t>(s[i]));
    for (; i < width; ++i) con_putc(c, ' ');
}

void draw_quiz_screen(Console& c) {
    // Rows 2 and the start of row 3 keep the console's starting colours.
    con_goto(c, 1, 2);
    put_repeated(c, FULL_BLOCK, 40);
    con_goto(c, 1, 3);
    con_putc(c, FULL_BLOCK);
    put_repeated(c, UPPER_HALF, 5);
    put_repeated(c, FULL_BLOCK, 2);
    con_set_color(c, YELLOW);
    con_set_background(c, BG_GREEN);
    put_field(c, TITLE, TITLE_FIELD);
    con_set_color(c, GREEN);
    con_set_background(c, BG_BLACK);
    put_repeated(c, FULL_BLOCK, 2);
    put_repeated(c, UPPER_HALF, 5);
    con_putc(c, FULL_BLOCK);

    con_goto(c, 1, 4);
    con_putc(c, FULL_BLOCK);
    put_repeated(c, ' ', 5);
    put_repeated(c, FULL_BLOCK, 28);
    put_repeated(c, ' ', 5);
    con_putc(c, FULL_BLOCK);
    for (int y = 5; y <= 21; ++y) {
        con_goto(c, 1, y);
        con_putc(c, FULL_BLOCK);
        put_repeated(c, ' ', 38);
        con_putc(c, FULL_BLOCK);
    }
    con_goto(c, 1, 22);
    con_putc(c, FULL_BLOCK);
    put_repeated(c, LOWER_HALF, 38);
    con_putc(c, FULL_BLOCK);

    con_goto(c, 1, 23);
    con_set_color(c, WHITE);
    con_set_background(c, BG_GREEN);
    con_puts(c, " 1=EL   2=LA   3=LOS   4=LAS   5=EL/LA  ");
    con_goto(c, 1, 24);
    con_set_color(c, GREEN);
    con_set_background(c, BG_BLACK);
    put_repeated(c, UPPER_HALF, 40);
    con_goto(c, 1, 25);
    con_set_color(c, LIGHT_GREEN);
    con_puts(c, "  Score: %%%%   Words: 0    <Esc>=EXIT");
}

void put_number(Console& c, std::uint64_t n) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(n));
    con_puts(c, buf);
}

struct QuizState {
    int draw = 0;
    int previous_draw = 0;
    // Wide counters: the score stays right however long a run is.
    std::uint64_t word_count = 0;
    std::uint64_t correct_count = 0;
};

struct Pick {
    int code;
    const char* word;
    const char* hint;  // nullptr: the hint line is blanked
    unsigned click_ms;
};

Pick pick_record(const QuizState& q) {
    if (q.previous_draw % 3 != 0) {
        const WordRecord& r = word_table[q.draw];
        return {r.code, r.word, nullptr, 5};
    }
    const HintedWordRecord& r = hinted_word_table[q.draw / 2];
    return {r.code, r.word, r.hint, 7};
}

int read_selection(Console& c) {
    for (;;) {
        int k = con_get_key(c);
        if (k == KEY_ESC || (k >= '1' && k <= '0' + ARTICLE_CODES)) return k;
    }
}

// One word: shown, answered, marked and scored.  Returns false on Esc.
bool quiz_word(Console& c, QuizState& q) {
    con_goto(c, SLOT_X, WORD_Y);
    con_puts(c, "_____ ");
    q.previous_draw = q.draw;
    q.draw = con_random(c) % 99;
    ++q.word_count;
    Pick p = pick_record(q);

    put_field(c, p.word, WORD_WIDTH);
    con_goto(c, HINT_X, HINT_Y);
    if (p.hint) {
        con_putc(c, '(');
        put_field(c, p.hint, HINT_WIDTH);
        con_putc(c, ')');
    } else {
        put_repeated(c, ' ', HINT_WIDTH + 2);
    }
    con_goto(c, PROMPT_X, PROMPT_Y);
    con_puts(c, "   Enter Selection   ");
    con_goto(c, SLOT_X, WORD_Y);

    int key = read_selection(c);
    if (key == KEY_ESC) return false;
    if (key - '0' == p.code) {
        ++q.correct_count;
    } else {
        con_tone(c, 2000);
        con_delay(c, p.click_ms);
        con_tone_off(c);
    }
    con_goto(c, SLOT_X, WORD_Y);
    con_puts(c, article_texts[p.code - 1]);

    // Nothing else on the line is cleared: a shorter score leaves the
    // placeholder signs after it.
    con_goto(c, SCORE_X, SCORE_Y);
    put_number(c, q.correct_count * 100 / q.word_count);
    con_puts(c, "% ");
    con_goto(c, COUNT_X, SCORE_Y);
    put_number(c, q.word_count);

    con_goto(c, PROMPT_X, PROMPT_Y);
    con_puts(c, "Press Key to Continue");
    con_get_key(c);
    return true;
}

}  // namespace

int run_articles(Console& c) {
    try {
        con_randomize(c);
        con_set_mode(c, MODE_C80);
        draw_title_screen(c);
        con_get_key(c);

        con_set_mode(c, MODE_C40);
        draw_quiz_screen(c);
        QuizState q;
        q.draw = con_random(c) % 99;
        con_set_color(c, WHITE);
        while (quiz_word(c, q)) {
        }
        con_set_mode(c, MODE_C80);
        return 0;
    } catch (const ProgramEnd& e) {
        return e.status;
    }
}
