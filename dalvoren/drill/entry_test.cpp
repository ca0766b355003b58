// The line editor and the verb entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_session.h"

namespace {

// ---- The line editor ----

struct Typing : DrillSession {
    Drill d{con, no_progress};
    EntryWord buf;

    Typing() {
        const ScreenImage& image = working_screen_template();
        con_restore_rect(con, 1, 1, 80, 25, image.data(), image.size());
        d.working_screen_saved = true;
        con_set_color(con, BRIGHT_WHITE);
    }
    // Reads one entry at the infinitive field; returns it as UTF-8.
    std::string entry() {
        con_goto(con, layout::INFINITIVE.x, layout::INFINITIVE.y);
        read_entry(d, buf);
        return u8(buf.view());
    }
};

struct EntryCase {
    const char* name;
    std::vector<int> keys;
    const char* text;    // the entry, UTF-8
    const char* field;   // columns 17 to 26 of row 3 afterwards, trailing blanks cut
    std::size_t unread;  // keys left for the next reader
};

class EntryKeys : public Typing, public ::testing::WithParamInterface<EntryCase> {};

std::vector<int> keys_of(const std::string& cp437) {
    std::vector<int> k;
    for (unsigned char b : cp437) k.push_back(b);
    return k;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const std::vector<int> kEnter{13};
const std::vector<int> kBackspace{8};
const std::vector<int> kRight{KEY_EXTENDED | SCAN_RIGHT};

TEST_P(EntryKeys, StoresAndEchoes) {
    for (int k : GetParam().keys) dev.key(k);
    EXPECT_EQ(entry(), GetParam().text);
    EXPECT_EQ(text_at(con, 1, 3, 16), "░ ║ Infinitive: ");
    std::string field = text_at(con, 17, 3, 10);
    while (!field.empty() && field.back() == ' ') field.pop_back();
    EXPECT_EQ(field, GetParam().field);
    EXPECT_EQ(con_where_x(con), 17 + static_cast<int>(buf.size()));
    EXPECT_EQ(con_where_y(con), 3);
    EXPECT_EQ(dev.keys.size(), GetParam().unread);
    EXPECT_EQ(d.recall_buffer.view(), buf.view());
}

INSTANTIATE_TEST_SUITE_P(
    LineEditor, EntryKeys,
    ::testing::Values(
        EntryCase{"SeventeenthLetterEndsTheEntry", keys_of("abcdefghijklmnopqrs"), "abcdefghijklmnopq",
                  "abcdefghij", 2},
        EntryCase{"ApostropheThenVowelIsOneCell", keys_of("'a'e'i'o'u") + kEnter, "áéíóú", "áéíóú", 0},
        EntryCase{"ApostropheThenCapitalRemovesTheMark", keys_of("'E") + kEnter, "", "", 0},
        EntryCase{"ApostropheThenEnterDoesNotEnd", keys_of("a'") + kEnter + keys_of("b") + kEnter, "ab", "ab",
                  0},
        EntryCase{"ApostropheThenLetterKeepsTheLetter", keys_of("'n") + kEnter, "n", "n", 0},
        EntryCase{"ApostropheThenColonTildeQuestionAreIgnored", keys_of("':'~'?'\x1b'") + kBackspace + kEnter,
                  "", "", 0},
        EntryCase{"ApostropheThenExtendedKeyIgnoresBothCodes", keys_of("'") + kRight + kEnter, "", "", 0},
        EntryCase{"ColonAndTilde", keys_of("pi:n~") + kEnter, "piünñ", "piünñ", 0},
        EntryCase{"SpanishLettersTypedDirectly", keys_of(cp("áéíóúñü")) + kEnter, "áéíóúñü", "áéíóúñü", 0},
        EntryCase{"OtherKeysIgnored", keys_of("A1 -b.Z\t") + keys_of(cp("ÑÉ¿")) + kEnter, "b", "b", 0},
        EntryCase{"BackspaceAtTheStartDoesNothing", kBackspace + kBackspace + keys_of("ab") + kEnter, "ab",
                  "ab", 0},
        EntryCase{"BackspaceRemovesAComposedLetter",
                  keys_of("ca'e") + kBackspace + kBackspace + keys_of("o") + kEnter, "co", "co", 0},
        EntryCase{"EnterAloneIsEmpty", kEnter + keys_of("x"), "", "", 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Typing, ApostropheShowsTheMarkUntilTheNextKey) {
    dev.type("ab'");
    EXPECT_THROW(entry(), ProgramEnd);
    Console shown = last();
    EXPECT_EQ(text_at(shown, 17, 3, 3), "ab'");
    EXPECT_EQ(shown.screen.cursor_x, 19);  // on the mark
}

TEST_F(Typing, RightArrowCopiesThePreviousEntry) {
    dev.type("hablo").enter();
    EXPECT_EQ(entry(), "hablo");
    for (int i = 0; i < 4; ++i) dev.ext(SCAN_RIGHT);
    dev.enter();
    EXPECT_EQ(entry(), "habl");
    // Copies past what was typed, and stops at the previous entry's end.
    dev.type("ab");
    for (int i = 0; i < 5; ++i) dev.ext(SCAN_RIGHT);
    dev.enter();
    EXPECT_EQ(entry(), "abbl");
    // After an empty entry there is nothing to copy.
    dev.enter();
    EXPECT_EQ(entry(), "");
    dev.ext(SCAN_RIGHT).type("x").enter();
    EXPECT_EQ(entry(), "x");
}

TEST_F(Typing, QuestionMarkSwitchesQuizModeAndTypingGoesOn) {
    dev.type("ab?c").enter();
    EXPECT_EQ(entry(), "abc");
    EXPECT_FALSE(d.quiz_mode);
    EXPECT_EQ(text_at(con, 51, 23, 22), "<?>   Quiz Mode is Off");
    EXPECT_EQ(fg_at(con, 71, 23), GREEN);
    EXPECT_EQ(fg_at(con, 72, 23), GREEN);
    ASSERT_EQ(dev.tones.size(), 1u);
    EXPECT_EQ(dev.tones[0].hertz, 555u);
    EXPECT_EQ(dev.tones[0].length_ms, 7u);
    EXPECT_EQ(text_at(con, 17, 3, 4), "abc ");
}

TEST_F(Typing, F1ShowsTheIntroThenTheScreenAsBefore) {
    dev.type("ha");
    const std::size_t f1 = dev.mark();
    dev.ext(SCAN_F1).type("y").type("z");
    const std::size_t after = dev.mark();
    dev.type("b").enter();
    EXPECT_EQ(entry(), "hab");
    Console before = at_key(f1);
    Console intro = at_key(f1 + 1);
    Console back = at_key(after);
    EXPECT_EQ(text_at(intro, 25, 23, 33), ">>> DO YOU WANT INSTRUCTIONS? <<<");
    EXPECT_EQ(std::memcmp(before.screen.cells, back.screen.cells, sizeof back.screen.cells), 0);
    EXPECT_EQ(back.screen.cursor_x, 19);
    EXPECT_EQ(back.screen.cursor_y, 3);
    EXPECT_EQ(text_at(con, 17, 3, 3), "hab");
}

TEST_F(Typing, EscEndsTheProgram) {
    dev.type("ab").esc().type("c");
    try {
        entry();
        FAIL() << "no end";
    } catch (const ProgramEnd& e) { EXPECT_EQ(e.status, 0); }
}

// ---- The verb entry ----

struct VerbEntry : Typing {
    // Types text (UTF-8) and Enter, then reads the verb entry.
    void enter(const std::string& text) {
        dev.type(cp(text)).enter();
        enter_verb(d);
    }
    std::string field() {
        return text_at(con, layout::INFINITIVE.x, layout::INFINITIVE.y, layout::INFINITIVE_WIDTH);
    }
    // The field, trailing blanks cut.
    std::string shown() {
        std::string t = field();
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
};

struct Accepted {
    const char* typed;
    const char* field;       // the infinitive field of row 3, columns 17 to 44, UTF-8
    const char* infinitive;  // prefix and bare infinitive together
    const char* theme_ending;
};

class AcceptedEntry : public VerbEntry, public ::testing::WithParamInterface<Accepted> {};

std::string pad(const std::string& utf8, int width) {
    return utf8 + std::string(static_cast<std::size_t>(width) - cp(utf8).size(), ' ');
}

TEST_P(AcceptedEntry, IsCompletedAndAnalysed) {
    enter(GetParam().typed);
    EXPECT_EQ(field(), pad(GetParam().field, layout::INFINITIVE_WIDTH));
    EXPECT_EQ(u8(std::string(d.verb.prefix.view()) + d.verb.infinitive.c_str()), GetParam().infinitive);
    EXPECT_STREQ(d.verb.theme_ending.c_str(), GetParam().theme_ending);
    EXPECT_EQ(text_at(con, 53, 4, 23), "▼ │  SELECT FROM BELOW ");
    EXPECT_TRUE(dev.tones.empty());
}

INSTANTIATE_TEST_SUITE_P(Completions, AcceptedEntry,
                         ::testing::Values(
                             // Typed with "se": the pronominal verb, shown with it, analysed without.
                             Accepted{"hablarse", "hablarse", "hablar", "ar"},  // no pronominal meaning known
                             Accepted{"hablarsese", "hablarse", "hablar", "ar"},
                             Accepted{"irse", "irse        'to leave'", "ir", "ir"},
                             Accepted{"oir", "oír         'to hear'", "oír", "ir"},
                             Accepted{"reirse", "reírse      'to laugh'", "reír", "ir"},
                             Accepted{"sonreir", "sonreír     'to smile'", "sonreír", "ir"},
                             Accepted{"huir", "huir        'to flee'", "huir", "ir"},
                             Accepted{"construir", "construir   'to construct'", "construir", "ir"},
                             Accepted{"componer", "componer    'to compose'", "componer", "er"},
                             Accepted{"averiguar", "averiguar   'to find out'", "averiguar", "ar"},
                             Accepted{"ir", "ir          'to go'", "ir", "ir"}),
                         [](const auto& p) { return std::string(p.param.typed); });

TEST_F(VerbEntry, EveryChosenVerbTypedShowsItsMeaning) {
    for (const ChosenVerb& row : chosen_verbs) {
        // í is typed plain: the entry accents it.
        std::string typed = row.infinitive;
        for (char& ch : typed)
            if (static_cast<unsigned char>(ch) == letter::I_ACUTE) ch = 'i';
        dev.type(typed).enter();
        enter_verb(d);
        const std::string meaning = "'to " + std::string(row.meaning) + "'";
        EXPECT_EQ(text_at(con, 29, 3, static_cast<int>(meaning.size())), meaning) << typed;
        EXPECT_EQ(text_at(con, 17, 3, static_cast<int>(std::strlen(row.infinitive))), u8(row.infinitive));
        // The longest meaning ends inside the box, at column 43.
        EXPECT_LE(28 + static_cast<int>(meaning.size()), 43) << typed;
        con_goto(con, 17, 3);
        con_puts(con, "                           ");
    }
    dev.type("abadernar").enter();  // a verb with no meaning known
    enter_verb(d);
    EXPECT_EQ(field(), pad("abadernar", layout::INFINITIVE_WIDTH));
}

// Beyond the chosen verbs: the meaning of every common verb, at column 29
// or one blank after a longer infinitive, and none that would not fit
// whole inside the box (column 44 at the most).
TEST_F(VerbEntry, MeaningsOfCommonVerbsWhereTheyFit) {
    struct Case {
        const char* typed;
        const char* shown;  // columns 17 to 44 of row 3, trailing blanks left out
    } cases[] = {
        {"presentar", "presentar   'to present'"},
        {"intentar", "intentar    'to try'"},
        {"soltar", "soltar      'to release'"},
        {"hablar", "hablar      'to speak'"},
        {"comer", "comer       'to eat'"},
        {"vivir", "vivir       'to live'"},
        {"tener", "tener       'to have'"},  // chosen verbs keep theirs
        {"ir", "ir          'to go'"},
        {"oir", "oír         'to hear'"},
        {"acertar", "acertar     'to get right'"},
        {"decir", "decir       'to say/tell'"},
        {"conducir", "conducir    'to conduct'"},
        {"averiguar", "averiguar   'to find out'"},
        // Compounds have their own meaning, never their base's.
        {"desenterrar", "desenterrar 'to dig up'"},
        {"componer", "componer    'to compose'"},
        {"contener", "contener    'to contain'"},
        {"suponer", "suponer     'to suppose'"},
        {"convenir", "convenir    'to suit'"},
        {"deshacer", "deshacer    'to undo'"},
        {"predecir", "predecir    'to predict'"},
        {"introducir", "introducir  'to bring in'"},
        // Reflexives: the meaning of the bare entry.
        {"quejarse", "quejarse    'to complain'"},
        // Pronominal verbs: the meaning of their own use, or none.
        {"arrepentirse", "arrepentirse 'to repent'"},
        {"atreverse", "atreverse   'to dare'"},
        {"equivocarse", "equivocarse 'to be wrong'"},
        {"acostarse", "acostarse   'to go to bed'"},
        {"quedarse", "quedarse    'to stay'"},
        {"hablarse", "hablarse"},
        {"sonreir", "sonreír     'to smile'"},
        {"enseñar", "enseñar     'to teach'"},
        {"añadir", "añadir      'to add'"},
        // Long infinitives: one blank after them, or nothing.
        {"acelerar", "acelerar    'to accelerate'"},  // ends at column 44
        {"perfeccionar", "perfeccionar 'to perfect'"},
        {"zancadillear", "zancadillear 'to trip up'"},
        {"tranquilizar", "tranquilizar 'to calm down'"},
        {"desenmascarar", "desenmascarar 'to unmask'"},
        {"malinterpretar", "malinterpretar 'to misread'"},
        {"responsabilizar", "responsabilizar"},      // 'blame' misled: none
        {"responsabilizarse", "responsabilizarse"},  // 17 letters, none known
        {"desesperanzar", "desesperanzar"},          // 'to dishearten' would end at 46
        {"confraternizar", "confraternizar"},
        {"preseleccionar", "preseleccionar"},
        {"descongestionar", "descongestionar"},
        {"acordar", "acordar     'to agree'"},  // acordarse has its own
        {"despedir", "despedir    'to dismiss'"},
        // No meaning rather than a doubtful one; rare verbs have none.
        {"fijarse", "fijarse     'to notice'"},
        {"ababillar", "ababillar"},
        {"abadernar", "abadernar"},
    };
    for (const Case& c : cases) {
        enter(c.typed);
        EXPECT_EQ(shown(), c.shown) << c.typed;
        EXPECT_EQ(text_at(con, 45, 3, 1), "║") << c.typed;  // the box's side untouched
        // Key 0 blanks the field to the box's side, the longest meaning included.
        dev.type("0").esc();
        try {
            menu_loop(d);
        } catch (const ProgramEnd&) {}
        EXPECT_EQ(text_at(con, layout::INFINITIVE.x, layout::INFINITIVE.y, 28), std::string(28, ' '))
            << c.typed;
    }
}

TEST_F(VerbEntry, EnterAloneDrawsAChosenVerbWithItsMeaning) {
    // Seeds that draw the rows of oír and abrir.
    auto seed_for = [](int row) {
        MemoryDevice m;
        Console c(m);
        for (std::uint32_t s = 1;; ++s) {
            con_seed(c, s);
            if (con_random(c) % 100 == row) return s;
        }
    };
    int oir_row = -1;
    for (int i = 0; i < 100; ++i)
        if (std::strcmp(chosen_verbs[i].infinitive, cp("oír").c_str()) == 0) oir_row = i;
    ASSERT_GE(oir_row, 0);
    for (int row : {oir_row, 0}) {
        con_seed(con, seed_for(row));
        dev.enter();
        enter_verb(d);
        const ChosenVerb& v = chosen_verbs[row];
        EXPECT_EQ(field(),
                  pad(pad(u8(v.infinitive), 12) + "'to " + v.meaning + "'", layout::INFINITIVE_WIDTH));
        EXPECT_STREQ(d.verb.infinitive.c_str(), v.infinitive);
        EXPECT_STREQ(d.verb.theme_ending.c_str(), "ir");  // oír and abrir
        con_goto(con, 17, 3);
        con_puts(con, "                           ");
    }
}

struct Rejected {
    const char* name;
    const char* typed;  // UTF-8 keys
    const char* left;   // the field after the rejection
};

class RejectedEntry : public VerbEntry, public ::testing::WithParamInterface<Rejected> {};

TEST_P(RejectedEntry, SignalsAndAsksAgain) {
    dev.type(cp(GetParam().typed));
    if (cp(GetParam().typed).size() < 17) dev.enter();
    const std::uint64_t start = dev.now_ms;
    EXPECT_THROW(enter_verb(d), ProgramEnd);
    // The signal: block and message in light magenta during the pause.
    ASSERT_EQ(dev.tones.size(), 1u);
    EXPECT_EQ(dev.tones[0].hertz, 1111u);
    EXPECT_EQ(dev.tones[0].length_ms, 8u);
    EXPECT_EQ(dev.now_ms - start, 1008u);
    Console pause = view(dev.at_delay.back());
    EXPECT_EQ(text_at(pause, 53, 4, 23), "█ │ SELECTION NOT VALID");
    EXPECT_EQ(fg_at(pause, 53, 4), LIGHT_MAGENTA);
    for (int x = 57; x <= 75; ++x) EXPECT_EQ(fg_at(pause, x, 4), LIGHT_MAGENTA);
    // Then the prompt again at the blanked field.
    Console again = last();
    EXPECT_EQ(text_at(again, 53, 4, 23), "◄ │  ENTER INFINITIVE  ");
    EXPECT_EQ(fg_at(again, 57, 4), BRIGHT_WHITE);
    EXPECT_EQ(text_at(again, 17, 3, layout::INFINITIVE_WIDTH),
              pad(GetParam().left, layout::INFINITIVE_WIDTH));
    EXPECT_EQ(again.screen.cursor_x, 17);
    EXPECT_EQ(again.screen.cursor_y, 3);
    EXPECT_EQ(con.attr & 0x0F, BRIGHT_WHITE);
}

INSTANTIATE_TEST_SUITE_P(
    Rejections, RejectedEntry,
    ::testing::Values(Rejected{"OneLetter", "r", ""}, Rejected{"TwoLetters", "ar", ""},
                      Rejected{"Se", "se", ""}, Rejected{"Sese", "sese", ""}, Rejected{"Ase", "ase", ""},
                      Rejected{"WrongNextToLast", "hablor", ""}, Rejected{"NoFinalR", "hablan", ""},
                      Rejected{"AccentTheInfinitiveLacks", "hu'ir", ""},
                      Rejected{"AccentInTheStem", "r'eir", ""}, Rejected{"AccentOnTheFirstVowel", "'oir", ""},
                      Rejected{"AccentInAPronominalStem", "acu'estarse", ""},
                      Rejected{"SeventeenLettersBlankedWhole", "abcdefghijklmnopq", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// The accented spelling, typed with ' or directly, is taken as the plain
// one is, and the field shows the accent either way.
TEST_F(VerbEntry, AccentedInfinitivesAreTakenAndShownAccented) {
    const struct {
        const char* typed;
        const char* shown;
        // clang-format off
    } cases[] = {
        {"o'ir", "oír         'to hear'"},    {"oír", "oír         'to hear'"},
        // clang-format on
        {"re'irse", "reírse      'to laugh'"},
        {"sonreír", "sonreír     'to smile'"},
        {"deso'ir", "desoír      'to disregard'"},
        {"freír", "freír       'to fry'"},
    };
    for (const auto& c : cases) {
        enter(c.typed);
        EXPECT_EQ(shown(), c.shown) << c.typed;
        EXPECT_TRUE(dev.tones.empty()) << c.typed;
        con_goto(con, 17, 3);
        con_puts(con, "                           ");
    }
}

}  // namespace
