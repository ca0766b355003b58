/*
 * Plays a scripted student against run_numbers on an in-memory console and checks the screen, then
 * checks number_slip_hint on its own. A test queues keys and steps in dev before it calls run; the
 * session reads the keys, and a step runs once they are used up, reads the screen and queues the
 * next keys or steps. Steps have to be nested or queued in the order the quiz will ask, because
 * the numbers are random and an answer can be chosen only after its number is on the screen. A
 * script has to finish with Esc at a range prompt, or the session ends with STATUS_SCRIPT_ENDED
 * instead of 0. The hint tests need no console: they feed made slips of the numbers 0 to 32767 to
 * the function and take its examples apart.
 */
#include "number_quiz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <set>
#include <string>

#include "cp437.h"
#include "memory_device.h"
#include "number_test_script.h"
#include "pc.h"
#include "spell_number.h"

namespace {

const std::string header_row =
    "OMBRATEK ── Spanish drills, free software (MIT) ── <Esc> to Quit ── 'a = á, etc.";
// The text is 22 characters and a blank follows it, so the entry begins in column 24. The row
// helper gives no trailing blanks, which is why the blank is missing here.
const std::string beginning_prompt = "BEGINNING NUMBER [0] :";

struct NumberQuiz : ::testing::Test {
    Student dev;
    // Built from dev, so it has to be declared after it. The tests that make their own Student and
    // Console keep the same order.
    Console con{dev};

    void then(std::function<void()> step) { dev.steps.push_back(std::move(step)); }
    // Uses the overload without a store, so nothing is recorded.
    int run() { return run_numbers(con); }
    std::string row(int y) const { return row_utf8(con, y); }
    int cursor_x() const { return con.screen.cursor_x; }
    int cursor_y() const { return con.screen.cursor_y; }
    // The number shown at the start of a screen row, -1 if none.
    int number_on(int y) const {
        std::string r = row(y);
        if (r.empty() || r[0] < '0' || r[0] > '9') return -1;
        // stoi stops at the colon, so "21: veintiuno" gives 21.
        return std::stoi(r);
    }
    // The number being asked: on the cursor's row.
    int asked() const { return number_on(cursor_y()); }
    std::string answer_keys(int n) const { return keys_for(spelled_words(static_cast<std::uint16_t>(n))); }
    // Answer each number asked rightly until n is asked, then at_n.
    void answer_until(int n, std::function<void()> at_n) {
        // n and at_n are captured by value because answer_until has returned by the time the step
        // runs. With the range 99 to 100 and n 100, a 99 on the screen is answered and the step
        // queues itself again; the next number is then 100, since a number is not asked twice
        // running.
        then([this, n, at_n] {
            if (asked() != n) {
                dev.type(answer_keys(asked())).enter();
                answer_until(n, at_n);
                return;
            }
            at_n();
        });
    }
    // Give up on every number until back at the range prompt.
    void give_up_all() {
        then([this] { give_up_step(); });
    }
    void give_up_step() {
        // Row 25 holds the range prompt, so the cursor there means the series is over.
        if (cursor_y() == 25) return;
        dev.enter();
        // Put at the front, so that steps the test has already queued wait until the whole series
        // is given up. At the back, the next check would run after a single Enter.
        dev.steps.push_front([this] { give_up_step(); });
    }
};

TEST_F(NumberQuiz, HeaderThenBeginningPromptAndEscEnds) {
    dev.esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(row(1), header_row);
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(25), beginning_prompt);
    EXPECT_EQ(cursor_x(), 24);
    EXPECT_EQ(cursor_y(), 25);
    EXPECT_TRUE(dev.tones.empty());
}

TEST_F(NumberQuiz, EscAtTheEndingPromptEndsWithTheScreenAsItIs) {
    dev.type("12\r").esc();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(row(25), beginning_prompt + " 12 ── ENDING NUMBER [32767] :");
}

TEST_F(NumberQuiz, WritesInTheStartingColours) {
    Student d;
    Console c{d, MODE_C80, 0x1E};
    // Enter gives up the first number, which fills row 3 and puts the second number on row 4. The
    // first Esc leaves the answer for the range prompt, the second ends the session there; most
    // scripts here close this way.
    d.type("5\r6\r").enter().esc().esc();
    EXPECT_EQ(run_numbers(c), 0);
    // The header, both number rows and the prompt row, over all 80 columns, so blanks are checked
    // for their colour too.
    for (int y : {1, 3, 4, 25})
        for (int x = 1; x <= 80; ++x) ASSERT_EQ(attr_at(c, x, y), 0x1E) << x << "," << y;
}

TEST_F(NumberQuiz, FirstNumberIsNeverZero) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        Student d;
        d.seed = seed;
        Console c{d};
        // With 0 to 1 as the range, a first number that may not be 0 has to be 1, and the second
        // has to be 0 because it must differ from the one before. Several seeds are tried, as a
        // single one could draw 1 by chance.
        d.type("0\r1\r").enter().esc().esc();
        EXPECT_EQ(run_numbers(c), 0);
        EXPECT_EQ(row_utf8(c, 3), "1: uno") << seed;
        EXPECT_EQ(row_utf8(c, 4), "0:") << seed;
    }
}

TEST_F(NumberQuiz, TwoNumberRangeAlternatesAcrossSeries) {
    dev.type("5\r6\r");
    give_up_all();
    // Steps may hold this by reference, because run is called, and so the steps are run, before
    // the test returns.
    int last_of_first = -1;
    then([&] {
        EXPECT_EQ(row(25), beginning_prompt);
        // A series is 21 numbers on rows 3 to 23, leaving row 24 blank.
        for (int y = 3; y <= 23; ++y) {
            int n = number_on(y);
            ASSERT_TRUE(n == 5 || n == 6) << y;
            EXPECT_EQ(row(y), n == 5 ? "5: cinco" : "6: seis");
            if (y > 3) { EXPECT_NE(n, number_on(y - 1)) << y; }
        }
        EXPECT_EQ(row(24), "");
        last_of_first = number_on(23);
        dev.type("5\r6\r").enter();
    });
    then([&] {
        // The last number asked is remembered from one series to the next, so the rule against
        // repeats holds across the range prompt as well.
        EXPECT_NE(number_on(3), last_of_first);
        // 5 + 6 is 11, so this sum shows that both numbers were asked, in either order.
        EXPECT_EQ(number_on(3) + number_on(4), 11);
        EXPECT_EQ(row(5), "");
        dev.esc().esc();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, DefaultRangeIsAllOfZeroTo32767) {
    // A second console with the same seed repeats the quiz's own draws. Over the full range the
    // number asked is the draw itself, and a 0 is drawn again as the first number. This relies on
    // the quiz seeding once and drawing nothing else before its first number; an extra draw there
    // would make this test fail.
    MemoryDevice probe;
    probe.seed = dev.seed;
    Console p{probe};
    con_randomize(p);
    int first = con_random(p);
    if (first == 0) first = con_random(p);

    dev.enter().enter();
    then([&] {
        EXPECT_EQ(row(25), beginning_prompt + " 0 ── ENDING NUMBER [32767] : 32767");
        EXPECT_EQ(number_on(3), first);
        dev.esc().esc();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, ZeroAtTheEndingPromptMeans32767) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case& k :
         {Case{"", "32767"}, Case{"0", "32767"}, Case{"00", "032767"}, Case{"32767", "32767"}}) {
        Student d;
        Console c{d};
        d.type("32766\r").type(k.typed).enter();
        d.steps.push_back([&] {
            EXPECT_EQ(row_utf8(c, 25), beginning_prompt + " 32766 ── ENDING NUMBER [32767] : " + k.shown);
            // The series of 32766 and 32767 has begun.
            const std::string first = row_utf8(c, 3);
            EXPECT_TRUE(first == "32766:" || first == "32767:") << first;
            d.esc().esc();
        });
        EXPECT_EQ(run_numbers(c), 0) << k.typed;
    }
}

TEST_F(NumberQuiz, NegativeBeginningNumberAsksAgain) {
    // The number is taken as a signed 16-bit value: 40000 - 65536 is -25536, which is refused,
    // while 70000 - 65536 is 4464, which is accepted.
    dev.type("40000\r");
    then([&] {
        EXPECT_EQ(row(25), beginning_prompt);
        EXPECT_EQ(cursor_x(), 24);
        // 70000 reads as 4464.
        dev.type("70000\r4465\r").enter().enter();
    });
    then([&] {
        std::set<int> seen{number_on(3), number_on(4)};
        EXPECT_EQ(seen, (std::set<int>{4464, 4465}));
        dev.esc().esc();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, EndingNumberNotGreaterStartsTheRangeOver) {
    // Equal, smaller, and 32767 with the default ending number, which is 32767 too and so not
    // greater. Row 3 staying blank shows that no series began, and one Esc is enough because the
    // quiz is back at the range prompt.
    for (const char* keys : {"10\r10\r", "10\r9\r", "32767\r\r"}) {
        Student d;
        Console c{d};
        d.type(keys);
        d.steps.push_back([&] {
            EXPECT_EQ(row_utf8(c, 25), beginning_prompt) << keys;
            EXPECT_EQ(row_utf8(c, 3), "") << keys;
            d.esc();
        });
        EXPECT_EQ(run_numbers(c), 0);
    }
}

TEST_F(NumberQuiz, BackspaceInTheDigitsAndWithNothingTyped) {
    // Alt-N is 0, 49 '1': an extended key is ignored whole.
    dev.key(8).type("12").key(8).key(8).key(8).type("34").key(8).ext(49).enter();
    then([&] {
        EXPECT_EQ(row(25), beginning_prompt + " 3 ── ENDING NUMBER [32767] :");
        dev.type("4\r");
    });
    then([&] {
        EXPECT_TRUE(number_on(3) == 3 || number_on(3) == 4);
        dev.esc().esc();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, GiveUpShowsTheWordsWithTheirAccents) {
    dev.type("21\r22\r").enter().enter();
    then([&] {
        std::set<std::string> rows{row(3), row(4)};
        // Compared as a set because either number may come first.
        EXPECT_EQ(rows, (std::set<std::string>{"21: veintiuno", "22: veintidós"}));
        EXPECT_EQ(cursor_y(), 5);
        EXPECT_EQ(cursor_x(), 5);  // after "NN: "
        dev.esc().esc();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, RightAnswerEndsTheLineAndTheNextNumberFollows) {
    int first = -1;
    dev.type("10\r30\r");
    then([&] {
        first = asked();
        EXPECT_EQ(cursor_x(), 5);  // after "NN: "
        dev.type(answer_keys(first)).enter();
    });
    then([&] {
        EXPECT_EQ(row(3), std::to_string(first) + ": " +
                              cp437_to_utf8(spelled_words(static_cast<std::uint16_t>(first))));
        EXPECT_EQ(cursor_y(), 4);
        EXPECT_NE(asked(), first);
        EXPECT_EQ(cursor_x(), 5);
        dev.esc().esc();
    });
    EXPECT_EQ(run(), 0);
    // A right answer sounds no tone.
    EXPECT_TRUE(dev.tones.empty());
}

TEST_F(NumberQuiz, WrongAnswerIsErasedAndAskedAgain) {
    dev.type("31\r32\r");
    then([&] {
        int n = asked();
        const std::string words = n == 31 ? "treinta y uno" : "treinta y dos";
        // "treinta y " is 10 characters, so substr(10) leaves uno or dos, and the keys are the
        // right words but for the doubled blank.
        dev.type("treinta  y " + words.substr(10)).enter();  // two blanks: wrong
        // n and words are copied because they belong to the enclosing step, which has returned
        // before this one runs. Queuing from inside a step makes each check follow the keys typed
        // just before it.
        then([&, n, words] {
            EXPECT_EQ(row(3), std::to_string(n) + ":");
            EXPECT_EQ(cursor_x(), 5);
            EXPECT_EQ(cursor_y(), 3);
            // The beginning of the right answer is still a wrong answer.
            dev.type("treinta").enter();
            then([&, n, words] {
                EXPECT_EQ(row(3), std::to_string(n) + ":");
                EXPECT_EQ(cursor_x(), 5);
                dev.type(words).enter();
                then([&, n, words] {
                    EXPECT_EQ(row(3), std::to_string(n) + ": " + words);
                    EXPECT_EQ(cursor_y(), 4);
                    dev.esc().esc();
                });
            });
        });
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, BlanksLeftByTheSpellerAreNotTyped) {
    struct Case {
        int n;
        const char* with_blank;
        const char* words;  // keys
        const char* shown;
    };
    // The version with the outer blank must be refused and the one without it accepted. In the
    // keys, the mark and the u after it make one accented letter.
    const Case cases[] = {
        {1000, " mil", "mil", "1000: mil"},
        {300, "trescientos ", "trescientos", "300: trescientos"},
        {21000, "veinti'un mil ", "veinti'un mil", "21000: veintiún mil"},
    };
    for (const Case& k : cases) {
        Student d;
        Console c{d};
        d.type(std::to_string(k.n) + "\r" + std::to_string(k.n + 1) + "\r");
        bool done = false;
        // The function queues itself again, so it is captured by reference and has to outlive
        // run_numbers. It does, being local to the same pass of the loop.
        std::function<void()> answer = [&] {
            int y = c.screen.cursor_y;
            if (done) {
                d.esc().esc();
                return;
            }
            // The range is n and n + 1, so n is asked either first or right after the other number
            // has been given up.
            if (std::stoi(row_utf8(c, y)) != k.n) {
                d.enter();  // the other number: give up
                d.steps.push_back(answer);
                return;
            }
            d.type(k.with_blank).enter();
            d.steps.push_back([&, y] {
                EXPECT_EQ(row_utf8(c, y), std::to_string(k.n) + ":") << k.n;
                d.type(k.words).enter();
                d.steps.push_back([&, y] {
                    EXPECT_EQ(row_utf8(c, y), k.shown);
                    EXPECT_EQ(c.screen.cursor_y, y + 1);
                    done = true;
                    // Called directly with done set, which only types the two Esc keys that end
                    // the session.
                    answer();
                });
            });
        };
        d.steps.push_back(answer);
        EXPECT_EQ(run_numbers(c), 0) << k.n;
        // Without this the case would also pass if the session ended before n had been checked.
        EXPECT_TRUE(done) << k.n;
    }
}

TEST_F(NumberQuiz, CompositionKeysGiveTheSpanishLetters) {
    dev.type("5\r6\r");
    // The mark ' joins with the vowel after it, while : and ~ give their letter at once. Seven
    // letters from column 4 and an x in column 11 put the last mark in column 12, where the cursor
    // waits on it.
    then([&] { dev.type("'a'e'i'o'u:~").type("x'"); });
    then([&] {
        EXPECT_EQ(text_at(con, 4, 3, 9), "áéíóúüñx'");
        EXPECT_EQ(cursor_x(), 12);  // on the mark
        dev.type("q");              // used up: stores nothing
    });
    then([&] {
        // A q cannot take the accent, so both the mark and the q are dropped from the entry. The
        // mark stays visible until the next letter is written over it.
        EXPECT_EQ(text_at(con, 12, 3, 1), "'");
        EXPECT_EQ(cursor_x(), 12);
        // Ignored: capitals, digits, signs, and extended keys (Alt-F1 is 0, 104 'h').
        dev.type("ABC1!?;").ext(SCAN_RIGHT).ext(104).type("b");  // then b over the mark
    });
    then([&] {
        EXPECT_EQ(row(3).substr(row(3).find(':') + 2), "áéíóúüñxb");
        dev.enter();  // wrong
    });
    then([&] {
        int n = asked();
        EXPECT_EQ(row(3), std::to_string(n) + ":");
        // A mark then Enter: the Enter is used up and the entry goes on.
        dev.type("'").enter();
        then([&, n] {
            EXPECT_EQ(cursor_y(), 3);
            dev.type(n == 5 ? "cinco" : "seis").enter();
            then([&, n] {
                EXPECT_EQ(row(3), n == 5 ? "5: cinco" : "6: seis");
                dev.esc().esc();
            });
        });
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, SpanishLettersTypedDirectly) {
    // Each letter as its code page 437 byte, as a Spanish layout or a
    // phone's keyboard sends it; dieciséis and diecisiete then answered so.
    dev.type("16\r17\r");
    then([&] { dev.type("\xA0\x82\xA1\xA2\xA3\xA4\x81"); });
    then([&] {
        EXPECT_EQ(text_at(con, 5, 3, 7), "áéíóúñü");
        dev.enter();  // wrong
    });
    then([&] {
        const bool sixteen = asked() == 16;
        // A hex escape in a string takes in all the hex digits that follow it. It ends after 82
        // here because i is not one; a letter from a to f in that place would need the string
        // split in two.
        dev.type(sixteen ? "diecis\x82is" : "diecisiete").enter();
        then([&, sixteen] {
            EXPECT_EQ(row(3), sixteen ? "16: dieciséis" : "17: diecisiete");
            EXPECT_EQ(cursor_y(), 4);
            dev.type(sixteen ? "diecisiete" : "diecis\x82is").enter();
        });
        then([&, sixteen] {
            EXPECT_EQ(row(4), sixteen ? "17: diecisiete" : "16: dieciséis");
            dev.esc().esc();
        });
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, BackspaceInAnAnswer) {
    dev.type("5\r6\r");
    // The two leading Backspaces have nothing to remove and must not reach the number or its
    // colon; the last two take off the xx.
    then([&] { dev.key(8).key(8).type("cinxx").key(8).key(8); });
    then([&] {
        EXPECT_EQ(row(3).substr(3), "cin");
        EXPECT_EQ(cursor_x(), 7);
        dev.esc().esc();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, EscInAnAnswerGoesBackToTheRangePrompt) {
    int abandoned = -1;
    dev.type("5\r6\r").enter().type("ci");
    then([&] {
        abandoned = asked();
        dev.esc();
    });
    then([&] {
        EXPECT_EQ(row(25), beginning_prompt);
        EXPECT_EQ(cursor_x(), 24);
        EXPECT_EQ(cursor_y(), 25);
        EXPECT_EQ(row(4), std::to_string(abandoned) + ": ci");  // the series stays shown
        dev.type("5\r6\r");
    });
    then([&] {
        // A number left with Esc still counts as the last one asked, so the new series may not
        // begin with it. Row 4 being blank shows that the old series is cleared only when the new
        // one begins.
        EXPECT_NE(number_on(3), abandoned);
        EXPECT_EQ(row(4), "");
        dev.esc().esc();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, ExtraDigitsPastNineteenAreIgnored) {
    dev.type("0000000000000000005").type("999");
    // Eighteen zeros and the 5 fill the 19 places, so the three nines are neither stored nor
    // shown, and the cursor stops at 24 + 19.
    then([&] {
        EXPECT_EQ(row(25), beginning_prompt + " 0000000000000000005");
        EXPECT_EQ(cursor_x(), 24 + 19);
        dev.enter().type("6\r");  // 5 to 6, not 5999 to 6
    });
    then([&] {
        EXPECT_TRUE(number_on(3) == 5 || number_on(3) == 6);
        dev.esc().esc();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, AnswerHoldsSeventySevenCharacters) {
    dev.type("10000\r10001\r");
    then([&] { dev.type(std::string(80, 'a')); });
    then([&] {
        // 77 letters from column 8: 73 on the number's row, 4 on the next.
        EXPECT_EQ(row(3).substr(7), std::string(73, 'a'));
        EXPECT_EQ(row(4), "aaaa");
        EXPECT_EQ(cursor_y(), 4);
        EXPECT_EQ(cursor_x(), 5);
        // Three more than the 77 characters held. Deleting has to go back from row 4 to the end of
        // row 3, and the extra keys do nothing at the start of the entry.
        for (int i = 0; i < 80; ++i) dev.key(8);
    });
    then([&] {
        EXPECT_EQ(row(3), std::to_string(asked()) + ":");
        EXPECT_EQ(row(4), "");
        EXPECT_EQ(cursor_x(), 8);
        EXPECT_EQ(cursor_y(), 3);
        // The entry is full after 77 letters, so the composed letters that follow are dropped too.
        // The wrong answer must then be erased from both of its rows.
        dev.type(std::string(90, 'b') + "'a:~").enter();
    });
    then([&] {
        EXPECT_EQ(row(3), std::to_string(asked()) + ":");
        EXPECT_EQ(row(4), "");
        EXPECT_EQ(cursor_x(), 8);
        EXPECT_EQ(cursor_y(), 3);
        dev.enter();
    });
    then([&] {
        // 10000 + 10001 is 20001, so subtracting the number on row 3 gives the other one.
        EXPECT_EQ(number_on(4), 20001 - number_on(3));
        dev.esc().esc();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(NumberQuiz, AnEndedScriptEndsTheSessionWithItsStatus) {
    // No Esc is queued: the keys run out in the middle of an answer, and what was typed stays on
    // the screen.
    dev.type("5\r6\rcin");
    EXPECT_EQ(run(), STATUS_SCRIPT_ENDED);
    EXPECT_EQ(row(3).substr(3), "cin");
}

}  // namespace

// A wrong answer that is a known slip gets its hint; others none.
TEST(NumberSlipHint, KnownSlipsByTheirRule) {
    struct Case {
        const char* typed;
        const char* expected;
        const char* hint_start;  // nullptr: no hint
    };
    // Words are compared whole, so cien against doscientos is no slip. Accents are passed over
    // when a number from 16 to 29 is written apart, as in veinte y tres, and that rule takes such
    // an answer before the one about y. A missing accent alone, another number, an empty answer
    // and the right answer get no hint.
    const Case cases[] = {
        {"ciento", "cien", "cien alone"},
        {"mil ciento", "mil cien", "cien alone"},
        {"cien uno", "ciento uno", "cien alone"},
        {"veinte y uno", "veintiuno", "16 to 29 are one word"},
        {"veinte uno", "veintiuno", "16 to 29 are one word"},
        {"veinti un mil", "veinti\xa3n mil", "16 to 29 are one word"},
        {"ciento veinte y tres", "ciento veintitr\x82s", "16 to 29 are one word"},
        {"diez y seis", "diecis\x82is", "16 to 29 are one word"},
        {"treinta uno", "treinta y uno", "y only between tens and units"},
        {"ciento y uno", "ciento uno", "y only between tens and units"},
        {"mil y dos", "mil dos", "y only between tens and units"},
        {"treinta y dos", "treinta y uno", nullptr},
        {"veintidos", "veintid\xa2s", nullptr},
        {"cien", "doscientos", nullptr},
        {"", "cien", nullptr},
        {"cien", "cien", nullptr},
    };
    for (const Case& c : cases) {
        const std::string hint = number_slip_hint(c.typed, c.expected);
        if (!c.hint_start) EXPECT_EQ(hint, "") << c.typed;
        else EXPECT_TRUE(hint.starts_with(c.hint_start)) << c.typed << ": " << hint;
    }
}

// Words of text (code page 437), split at blanks.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> w;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        // Leading, trailing and doubled blanks make no empty words, so " mil" gives the single
        // word mil.
        if (end > at) w.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return w;
}

// Whether the words of part stand together in whole.
bool within(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    // Compares whole words in a row: treinta y uno is found in ciento treinta y uno, but uno is
    // not found in veintiuno.
    return std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

// The slips a hint is for, of every number's words: cien and ciento
// swapped, a y put in or left out, 16 to 29 written apart.
std::vector<std::string> slips_of(const std::vector<std::string>& w) {
    // Joins with single blanks and none at the ends, the trimmed form number_slip_hint expects of
    // the typed answer.
    auto joined = [](const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& x : v) s += (s.empty() ? "" : " ") + x;
        return s;
    };
    std::vector<std::string> out;
    for (std::size_t i = 0; i < w.size(); ++i) {
        std::vector<std::string> v = w;
        if (w[i] == "cien" || w[i] == "ciento") {
            v[i] = w[i] == "cien" ? "ciento" : "cien";
            out.push_back(joined(v));
        }
        v = w;
        // A y is taken out, or put in after any word but the last: mil dos becomes mil y dos. Some
        // results are no slip, such as treinta y y uno; for the last word the list stays unchanged
        // unless that word is y, giving the right answer itself. The caller skips those that get
        // no hint.
        if (w[i] == "y") v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        else if (i + 1 < w.size()) v.insert(v.begin() + static_cast<std::ptrdiff_t>(i) + 1, "y");
        out.push_back(joined(v));
        for (const char* stem : {"dieci", "veinti"}) {
            if (!w[i].starts_with(stem) || w[i].size() == std::strlen(stem)) continue;
            std::string unit = w[i].substr(std::strlen(stem));
            // The part after the stem loses its accent, as the separate word has none: veintidós
            // becomes veinte y dos, and dieciséis becomes diez y seis.
            for (char& ch : unit) ch = ch == '\xa2' ? 'o' : ch == '\x82' ? 'e' : ch == '\xa3' ? 'u' : ch;
            v = w;
            v[i] = std::string(stem[0] == 'd' ? "diez" : "veinte") + " y " + unit;
            out.push_back(joined(v));
        }
    }
    return out;
}

// No hint shows the answer: none of its examples is the answer's words or
// holds them, nor stands whole within them (ciento uno while 101 is asked,
// treinta y uno within ciento treinta y uno).
TEST(NumberSlipHint, NoExampleIsTheAnswer) {
    // The usual example for these rules, ciento uno, is the answer here, so others must be given.
    // For 100 below it may be shown.
    EXPECT_EQ(number_slip_hint("ciento y uno", "ciento uno"),
              "y only between tens and units: treinta y uno, mil dos");
    EXPECT_EQ(number_slip_hint("ciento", "cien"), "cien alone, ciento before other numbers: ciento uno");
    int hints = 0;
    for (int n = 0; n <= 32767; ++n) {
        const std::string answer = spelled_words(static_cast<std::uint16_t>(n));
        const std::vector<std::string> words = words_of(answer);
        for (const std::string& typed : slips_of(words)) {
            const std::string hint = number_slip_hint(typed, answer);
            if (hint.empty()) continue;
            ++hints;
            // A hint is its rule, a colon and a blank, then examples parted by commas. The search
            // for examples starts after the colon because a rule may hold a comma itself, as the
            // one for cien does; a rule with a colon of its own would break this.
            const std::size_t colon = hint.find(": ");
            ASSERT_NE(colon, std::string::npos) << hint;
            for (std::string_view rest = std::string_view(hint).substr(colon + 2); !rest.empty();) {
                // For "treinta y uno, mil dos" the comma is at 13, so 15 characters are removed
                // and mil dos is left. With no further comma the limit is the rest's size, which
                // empties it and ends the loop.
                const std::size_t comma = std::min(rest.find(", "), rest.size());
                const std::vector<std::string> example = words_of(rest.substr(0, comma));
                // Checked both ways: an example must not be part of the answer, nor the answer
                // part of an example. For 1002, typed mil y dos, the example mil dos is therefore
                // ruled out.
                EXPECT_FALSE(within(example, words) || within(words, example))
                    << n << " typed " << typed << ": " << hint;
                rest.remove_prefix(std::min(comma + 2, rest.size()));
            }
        }
    }
    // Numbers that get no hint are skipped above, so without this count the test would pass even
    // if no hint were ever given.
    EXPECT_GT(hints, 32768);  // every rule's slips met
}

// ciento typed for 100: the hint in the row under the answer while it is
// asked again, gone when the number is answered.
TEST_F(NumberQuiz, CientoForOneHundredShowsTheHint) {
    dev.type("99\r100\r");
    answer_until(100, [&] {
        const int y = cursor_y();
        dev.type("ciento").enter();
        then([&, y] {
            EXPECT_EQ(row(y), "100:");
            // The five blanks are the width of "100: ", which puts the hint straight under the
            // answer at column 6.
            EXPECT_EQ(row(y + 1), "     cien alone, ciento before other numbers: ciento uno");
            EXPECT_EQ(cursor_y(), y);
            EXPECT_EQ(cursor_x(), 6);
            dev.type("cien").enter();
            then([&, y] {
                EXPECT_EQ(row(y), "100: cien");
                EXPECT_EQ(row(y + 1), "99:");  // the next number, on a row blanked
                dev.esc().esc();
            });
        });
    });
    EXPECT_EQ(run(), 0);
}

// Esc in an answer under its hint: the hint goes with it, the number and
// what was typed staying as the series does.
TEST_F(NumberQuiz, EscClearsTheHintWithItsAnswer) {
    dev.type("99\r100\r");
    answer_until(100, [&] {
        const int y = cursor_y();
        dev.type("ciento").enter().type("ci");
        then([&, y] {
            // Typing a new answer leaves the hint in place; 15 characters cover the indent and its
            // first two words.
            EXPECT_EQ(row(y + 1).substr(0, 15), "     cien alone");
            dev.esc();
            then([&, y] {
                EXPECT_EQ(row(y), "100: ci");
                EXPECT_EQ(row(y + 1), "");
                dev.esc();
            });
        });
    });
    EXPECT_EQ(run(), 0);
}
