#include "number_quiz.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "cp437.h"
#include "pc.h"
#include "session.h"
#include "spell_number.h"
#include "text.h"

namespace {

constexpr int NO_KEY = -1;  // an extended key, both of its codes used up

using DigitsText = Text<19>;
using AnswerText = Text<77>;
constexpr int SERIES_LENGTH = 21;

const char* const header_text =
    "OMBRATEK ── Spanish drills, free software (MIT) ── <Esc> to Quit ── 'a = á, etc.\n\r\n\r$"_cp437;
const char* const beginning_prompt = "BEGINNING NUMBER [0] : $";
const char* const ending_prompt = " ── ENDING NUMBER [32767] : $"_cp437;
const char* const after_number = ": $";
const char* const erase_text = "\b \b$";
const char* const accent_mark = "'\b$";
const char* const end_of_line = "\r\n$";

struct NumberSession {
    Console& con;
    ProgressStore& progress;
    NumberWords answer_text = {};
    std::int16_t previous_number = 0;
    std::int16_t beginning = 0;
    std::int16_t ending = 0;
    int series_count = 0;
};

// Reads one key; an extended key (0 then its scan code) is used up whole.
int read_key(Console& con) {
    int k = con_get_key(con);
    if (k != 0) return k;
    con_get_key(con);
    return NO_KEY;
}

// Digits at the cursor until Enter, as a 16-bit signed value.  Esc ends
// the program.
std::int16_t read_number(Console& con) {
    DigitsText digits;
    for (;;) {
        int k = read_key(con);
        if (k == KEY_ENTER) break;
        if (k >= '0' && k <= '9') {
            if (digits.size() == digits.capacity()) continue;
            digits.push_back(static_cast<char>(k));
            con_putc(con, static_cast<std::uint8_t>(k));
        } else if (k == KEY_BACKSPACE) {
            if (digits.empty()) continue;
            con_print_dollar(con, erase_text);
            digits.pop_back();
        } else if (k == KEY_ESC) {
            throw ProgramEnd{0};
        }
    }
    if (digits.empty()) con_putc(con, '0');
    std::uint32_t value = 0;
    for (char d : digits.view()) value = (value * 10 + static_cast<std::uint32_t>(d - '0')) % 65536;
    return static_cast<std::int16_t>(value >= 32768 ? static_cast<int>(value) - 65536
                                                    : static_cast<int>(value));
}

// Where an answer began (window coordinates), so that a long one that ran
// on to the next row can still be erased whole.
// clang-format off
struct AnswerStart {
    int x, y;
};
// clang-format on

// Erases the character before the cursor, also across a wrap to the next row.
void erase_one(Console& con, const AnswerStart& start) {
    int x = con_where_x(con), y = con_where_y(con);
    if (x == 1 && y > start.y) {
        con_goto(con, con_window_width(con), y - 1);
        con_putc(con, ' ');
        con_goto(con, con_window_width(con), y - 1);
        return;
    }
    con_print_dollar(con, erase_text);
}

// The Spanish letters as they arrive typed directly (a Spanish layout, a
// phone's keyboard, an input method, the page's keys).
bool direct_letter(int k) {
    switch (k) {
    case letter::A_ACUTE:
    case letter::E_ACUTE:
    case letter::I_ACUTE:
    case letter::O_ACUTE:
    case letter::U_ACUTE:
    case letter::N_TILDE:
    case letter::U_DIAERESIS: return true;
    default: return false;
    }
}

void store(Console& con, AnswerText& typed, std::uint8_t ch) {
    typed.push_back(static_cast<char>(ch));
    con_putc(con, ch);
}

// Letters at the cursor until Enter; what does not fit is not taken.
// False when the student pressed Esc to abandon the series.
bool read_answer(Console& con, AnswerText& typed, const AnswerStart& start) {
    typed.clear();
    for (;;) {
        int k = read_key(con);
        const bool room = typed.size() < typed.capacity();
        if (k == KEY_ENTER) return true;
        if ((k >= 'a' && k <= 'z') || k == ' ' || direct_letter(k)) {
            if (room) store(con, typed, static_cast<std::uint8_t>(k));
        } else if (k == KEY_BACKSPACE) {
            if (typed.empty()) continue;
            erase_one(con, start);
            typed.pop_back();
        } else if (k == KEY_ESC) {
            return false;
        } else if (k == ACCENT_KEY) {
            if (!room) continue;
            int x = con_where_x(con), y = con_where_y(con);
            con_print_dollar(con, accent_mark);
            con_goto(con, x, y);  // on the mark, even where it ended a row
            // Any other key after the mark is used up.
            if (const std::uint8_t a = accented_vowel(read_key(con))) store(con, typed, a);
        } else if (const std::uint8_t l = shorthand_letter(k)) {
            if (room) store(con, typed, l);
        }
    }
}

// Clears a wrong answer: from its start to the end of the row it reached.
void clear_answer(Console& con, const AnswerStart& start) {
    int last_row = con_where_y(con);
    con_goto(con, start.x, start.y);
    con_clear_eol(con);
    for (int y = start.y + 1; y <= last_row; ++y) {
        con_goto(con, 1, y);
        con_clear_eol(con);
    }
    con_goto(con, start.x, start.y);
}

using Words = std::vector<std::string_view>;

Words split_words(std::string_view text) {
    Words w;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) w.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return w;
}

// 16 to 19 and 21 to 29 as one word, from their tens and units: diez y
// seis dieciséis, veinte y uno veintiuno, veinti un veintiún.
std::string joined_teen(std::string_view tens, std::string_view unit) {
    // clang-format off
    struct Row { std::string_view unit, joined; };
    static constexpr Row teens[] = {
        {"seis", "diecis\x82is"}, {"siete", "diecisiete"}, {"ocho", "dieciocho"}, {"nueve", "diecinueve"},
    };
    static constexpr Row twenties[] = {
        {"uno", "veintiuno"}, {"un", "veinti\xa3n"}, {"dos", "veintid\xa2s"}, {"tres", "veintitr\x82s"},
        {"cuatro", "veinticuatro"}, {"cinco", "veinticinco"}, {"seis", "veintis\x82is"},
        {"siete", "veintisiete"}, {"ocho", "veintiocho"}, {"nueve", "veintinueve"},
    };
    // clang-format on
    if (tens == "diez" || tens == "dieci")
        for (const Row& r : teens)
            if (r.unit == unit) return std::string(r.joined);
    if (tens == "veinte" || tens == "veinti")
        for (const Row& r : twenties)
            if (r.unit == unit) return std::string(r.joined);
    return {};
}

// typed's words with each 16-29 written apart joined into one.
std::vector<std::string> teens_joined(const Words& typed) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const std::size_t unit = i + 1 < typed.size() && typed[i + 1] == "y" ? i + 2 : i + 1;
        if (unit < typed.size())
            if (std::string j = joined_teen(typed[i], typed[unit]); !j.empty()) {
                out.push_back(std::move(j));
                i = unit;
                continue;
            }
        out.emplace_back(typed[i]);
    }
    return out;
}

bool same_words(const std::vector<std::string>& a, const Words& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// A finished answer, into the progress history.
void record_answer(NumberSession& s, std::int16_t n, int tries, bool gave_up,
                   std::vector<std::string> typed) {
    Answer a;
    a.item = std::to_string(n);
    a.group = std::to_string(s.beginning) + "-" + std::to_string(s.ending);
    a.form = cp437_to_utf8(s.answer_text.view());
    a.tries = tries;
    a.right = !gave_up;
    a.gave_up = gave_up;
    a.typed = std::move(typed);
    s.progress.record(a);
}

// The row under an answer: a wrong try's hint, blanked when there is none.
void show_hint(Console& con, const AnswerStart& start, const std::string& hint) {
    const int x = con_where_x(con), y = con_where_y(con);
    con_goto(con, start.x, start.y + 1);
    con_clear_eol(con);
    con_puts(con, hint.c_str());
    con_goto(con, x, y);
}

// Asks for answer_text, the words of n, until it is typed or given up.
// False on Esc.
bool check_answer(NumberSession& s, std::int16_t n) {
    Console& con = s.con;
    trim_spelled_blanks(s.answer_text);
    AnswerStart start{con_where_x(con), con_where_y(con)};
    std::vector<std::string> tries_typed;  // each try's text, for the history
    bool hint_shown = false;
    for (int tries = 1;; ++tries) {
        AnswerText typed;
        if (!read_answer(con, typed, start)) {
            if (hint_shown) show_hint(con, start, {});  // the hint goes with its answer
            return false;
        }
        tries_typed.push_back(cp437_to_utf8(typed.view()));
        if (typed.empty()) {
            con_puts(con, s.answer_text.c_str());
            record_answer(s, n, tries, true, std::move(tries_typed));
            break;
        }
        if (typed.view() == s.answer_text.view()) {
            record_answer(s, n, tries, false, std::move(tries_typed));
            break;
        }
        clear_answer(con, start);
        const std::string hint = number_slip_hint(typed.view(), s.answer_text.view());
        if (!hint.empty() || hint_shown) show_hint(con, start, hint);
        hint_shown = !hint.empty();
    }
    if (hint_shown) show_hint(con, start, {});  // the next number's row
    con_print_dollar(con, end_of_line);
    return true;
}

// The range prompts at the bottom row, until a valid range is typed.
void read_range(NumberSession& s) {
    Console& con = s.con;
    for (;;) {
        con_window(con, 1, 3, 80, 25);
        con_goto(con, 1, 23);
        con_print_dollar(con, beginning_prompt);
        con_clear_eol(con);
        s.beginning = read_number(con);
        if (s.beginning < 0) continue;
        con_print_dollar(con, ending_prompt);
        con_clear_eol(con);
        s.ending = read_number(con);
        if (s.ending == 0) {
            s.ending = 32767;
            con_puts(con, "\b32767");
        }
        if (s.ending > s.beginning) return;
    }
}

std::int16_t draw_number(NumberSession& s) {
    const int span = s.ending - s.beginning + 1;
    int n;
    do { n = s.beginning + con_random(s.con) % span; } while (n == s.previous_number);
    s.previous_number = static_cast<std::int16_t>(n);
    return s.previous_number;
}

// One series of numbers; Esc in an answer ends it early.
void run_series(NumberSession& s) {
    Console& con = s.con;
    con_window(con, 1, 3, 80, 24);
    con_clear(con);
    for (s.series_count = 0; s.series_count < SERIES_LENGTH;) {
        std::int16_t n = draw_number(s);
        con_puts(con, n);
        con_print_dollar(con, after_number);
        s.answer_text.clear();
        spell_number(static_cast<std::uint16_t>(n), s.answer_text);
        ++s.series_count;
        if (!check_answer(s, n)) return;
    }
}

}  // namespace

std::string number_slip_hint(std::string_view typed, std::string_view expected) {
    const Words t = split_words(typed), e = split_words(expected);
    if (t == e) return {};
    // The rule, then an example from each list that is not the answer: none
    // that is its words, holds them or stands whole within them.
    auto hint = [&e](const char* rule, std::initializer_list<std::initializer_list<const char*>> lists,
                     std::size_t per_list = 1) {
        std::string out = rule;
        const char* separator = ": ";
        for (const auto& list : lists) {
            std::size_t taken = 0;
            for (const char* example : list) {
                const Words w = split_words(example);
                if (taken == per_list || std::search(e.begin(), e.end(), w.begin(), w.end()) != e.end() ||
                    std::search(w.begin(), w.end(), e.begin(), e.end()) != w.end())
                    continue;
                out.append(separator).append(example);
                separator = ", ";
                ++taken;
            }
        }
        return out;
    };
    const std::vector<std::string> joined = teens_joined(t);
    if (joined.size() != t.size() && same_words(joined, e))
        return hint("16 to 29 are one word",
                    {{"diecis\x82is", "veintiuno", "veintitr\x82s", "diecinueve", "veintiocho"}}, 3);
    auto without_y = [](const Words& w) {
        Words out;
        for (std::string_view x : w)
            if (x != "y") out.push_back(x);
        return out;
    };
    if (without_y(t) == without_y(e))
        return hint("y only between tens and units", {{"treinta y uno", "cuarenta y dos", "noventa y nueve"},
                                                      {"ciento uno", "mil dos", "doscientos cinco"}});
    auto cien_as_ciento = [](Words w) {
        for (std::string_view& x : w)
            if (x == "cien") x = "ciento";
        return w;
    };
    if (cien_as_ciento(t) == cien_as_ciento(e))
        return hint("cien alone, ciento before other numbers",
                    {{"cien", "mil cien"}, {"ciento uno", "ciento diez", "ciento cincuenta"}});
    return {};
}

int run_numbers(Console& con, ProgressStore& store) {
    NumberSession s{con, store};
    return run_session(
        store,
        [&]() -> int {
            con_randomize(con);
            con_window(con, 1, 1, con_width(con), CON_ROWS);
            con_clear(con);
            con_print_dollar(con, header_text);
            s.answer_text.clear();
            for (;;) {
                read_range(s);
                run_series(s);
            }
        },
        [&] { return -1; });
}

int run_numbers(Console& con) {
    NullStore none;
    return run_numbers(con, none);
}
