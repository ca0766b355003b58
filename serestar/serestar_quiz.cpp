/*
 * Holds the adjective table and plays the quiz: it draws the banner, narrows output to a window
 * below it, repeats quiz_word until Esc and then shows the score. QuizState carries the picks and
 * counts from word to word, and the score callback given to run_session reads the same object.
 * Each answer is recorded before its mark is drawn.
 */
#include "serestar_quiz.h"

#include <cstdint>
#include <string>

#include "cp437.h"
#include "pc.h"
#include "session.h"

// Row order matters: whether a row's index is even or odd decides which verb the next word asks
// for.
const Adjective adjective_table[ADJECTIVES] = {
    {"abierto", "frank", "open"},
    {"aburrido", "boring", "bored"},
    {"alegre", "happy-natured", "in a happy mood"},
    {"bajo", "short", "low"},
    {"bueno", "good-natured", "in good health"},
    {"callado", "close-mouthed", "silent"},
    {"cierto", "true", "assured"},
    {"despierto", "alert", "awake"},
    {"divertido", "amusing", "amused"},
    {"enfermo", "sickly", "sick"},
    {"listo", "clever", "ready"},
    {"loco", "insane", "frantic"},
    {"malo", "bad", "sick"},
    {"seguro", "safe", "sure"},
    {"verde", "green", "unripe"},
    {"vivo", "lively", "alive"},
};

namespace {

constexpr const char* SEPARATOR = " ── "_cp437;
constexpr const char* TITLE = "Jorpinel";
constexpr const char* NOTICE = "Spanish drills, free software";
constexpr int KEY_SPACE = 32;

// The answer window below the banner.
constexpr int WIN_LEFT = 15, WIN_TOP = 5, WIN_RIGHT = 60, WIN_BOTTOM = 25;

struct QuizState {
    int pick = 0;
    int previous_pick = 0;
    // Wide counters: the score stays right however long a run is.
    std::uint64_t try_count = 0;
    std::uint64_t right_count = 0;
};

void double_line(Console& c, int row) {
    con_goto(c, 1, row);
    for (int x = 1; x <= CON_MAX_COLS; ++x) con_putc(c, glyph::DH);
}

void draw_banner(Console& c) {
    double_line(c, 1);
    con_goto(c, 1, 2);
    con_puts(c, "  ");
    con_puts(c, TITLE);
    con_puts(c, SEPARATOR);
    con_puts(c, NOTICE);
    con_puts(c, SEPARATOR);
    con_puts(c, "<Esc> to quit.");
    con_goto(c, 7, 3);
    con_puts(c, "Press the spacebar if \"ser\" is appropriate, any other key if \"estar\".");
    double_line(c, 4);
}

// An answer, into the progress history: the adjective, the meaning shown,
// the verb that gives it.
void record_answer(ProgressStore& store, const Adjective& a, bool ser_is_right, bool right) {
    Answer answer;
    answer.item = cp437_to_utf8(a.word);
    answer.group = cp437_to_utf8(ser_is_right ? a.with_ser : a.with_estar);
    answer.form = ser_is_right ? "ser" : "estar";
    answer.right = right;
    store.record(answer);
}

// The score in per cent; -1 before the first answer.
int session_score(const QuizState& q) {
    if (q.try_count == 0) return -1;
    // Multiplied before dividing, and rounded down: 2 of 3 gives 200 / 3 = 66.
    return static_cast<int>(q.right_count * 100 / q.try_count);
}

// One word: shown and answered.  Returns false on Esc.
bool quiz_word(Console& c, QuizState& q, ProgressStore& store) {
    q.previous_pick = q.pick;
    q.pick = con_random(c) % ADJECTIVES;
    // The word before chooses the verb: an even row asks for ser, an odd one for estar. pick
    // starts at 0, so the first word asks for ser; after "aburrido", row 1, the next asks for
    // estar.
    const bool ser_is_right = q.previous_pick % 2 == 0;
    const Adjective& a = adjective_table[q.pick];
    con_puts(c, a.word);
    con_puts(c, SEPARATOR);
    con_puts(c, ser_is_right ? a.with_ser : a.with_estar);
    con_puts(c, SEPARATOR);

    int key = con_get_key(c);
    // Leaves before recording and counting, so the word left unanswered does not affect the score.
    if (key == KEY_ESC) return false;
    const bool says_ser = key == KEY_SPACE;
    record_answer(store, a, ser_is_right, says_ser == ser_is_right);
    if (says_ser == ser_is_right) {
        con_puts(c, ser_is_right ? "ser" : "estar");
        ++q.right_count;
    } else {
        con_puts(c, ser_is_right ? ">> SER <<" : ">> ESTAR <<");
    }
    con_puts(c, "\r\n");
    ++q.try_count;
    return true;
}

void show_score(Console& c, const QuizState& q) {
    con_puts(c, "Score: ");
    con_puts(c, q.right_count);
    con_puts(c, " correct out of ");
    con_puts(c, q.try_count);
    con_puts(c, " tries = ");
    // Divides by try_count, so the caller must have checked that it is not zero.
    con_puts(c, q.right_count * 100 / q.try_count);
    con_puts(c, "%\r\n");
}

}  // namespace

int run_serestar(Console& c, ProgressStore& store) {
    // Lives outside the session's body so that the score callback can still read it when the
    // session ends without Esc.
    QuizState q;
    return run_session(
        store,
        [&]() -> int {
            con_randomize(c);
            con_clear(c);
            draw_banner(c);
            // Set after the banner is drawn: from here scrolling and the final clear touch only
            // the window.
            con_window(c, WIN_LEFT, WIN_TOP, WIN_RIGHT, WIN_BOTTOM);
            while (quiz_word(c, q, store)) {}
            con_clear(c);
            if (q.try_count > 0) show_score(c, q);
            return EXIT_DONE;
        },
        [&] { return session_score(q); });
}

int run_serestar(Console& c) {
    NullStore none;
    return run_serestar(c, none);
}
