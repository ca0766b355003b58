// The intro, the instructions box and the working screen, cell by cell.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_session.h"
#include "test_text.h"

namespace {

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }


// A coloured piece of text: row, first column, the text (UTF-8), colour.
struct Span {
    int row;
    int x;
    std::string text;
    int fg;
};

int glyph_count(const std::string& utf8) { return static_cast<int>(cp(utf8).size()); }

// text (UTF-8) padded with blanks to width glyphs.
std::string field(const std::string& text, int width) {
    EXPECT_LE(glyph_count(text), width) << text;
    return text + sp(width - glyph_count(text));
}

bool is_box_drawing(int ch) { return ch >= 179 && ch <= 218; }

// Checks that the screen shows rows[] (UTF-8) from column first_col of row
// first_row, that every cell is on black, shading is green, frames
// are light grey unless a span says otherwise, and every other visible
// character has the colour of a span.  Cells in masks are left out.
void expect_image(const Console& c, const std::vector<std::string>& rows, int first_row,
                  int first_col, const std::vector<Span>& spans,
                  const std::vector<Span>& masks = {}) {
    std::vector<std::vector<int>> want_fg(26, std::vector<int>(81, -1));
    std::vector<std::vector<bool>> masked(26, std::vector<bool>(81, false));
    for (const Span& s : spans) {
        const std::string bytes = cp(s.text);
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            const int x = s.x + static_cast<int>(k);
            want_fg[s.row][x] = s.fg;
            EXPECT_EQ(ch_at(c, x, s.row), static_cast<unsigned char>(bytes[k]))
                << "span \"" << s.text << "\" at column " << x << " of row " << s.row;
        }
    }
    for (const Span& m : masks)
        for (int k = 0; k < glyph_count(m.text); ++k) masked[m.row][m.x + k] = true;

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = first_row + static_cast<int>(i);
        const std::string want = cp(rows[i]);
        for (std::size_t k = 0; k < want.size(); ++k) {
            const int x = first_col + static_cast<int>(k);
            if (masked[y][x]) continue;
            const int ch = ch_at(c, x, y);
            EXPECT_EQ(ch, static_cast<unsigned char>(want[k])) << "column " << x << " of row " << y;
            EXPECT_EQ(bg_at(c, x, y), 0) << "column " << x << " of row " << y;
            int fg = want_fg[y][x];
            if (fg < 0 && ch == 176) fg = GREEN;
            if (fg < 0 && is_box_drawing(ch)) fg = LIGHT_GREY;
            if (ch != ' ') {
                EXPECT_GE(fg, 0) << "no colour given for column " << x << " of row " << y;
                EXPECT_EQ(fg_at(c, x, y), fg) << "column " << x << " of row " << y;
            }
        }
    }
}

// ---- The intro ----

const std::string shade20 = rep("░", 20);

std::string intro_inner(const std::string& content) {  // a row inside the main box
    return " ░░ │" + field(content, 70) + "│ ░░ ";
}

std::vector<std::string> intro_rows() {
    std::vector<std::string> r;
    r.push_back(" " + rep("░", 78) + " ");
    r.push_back(" " + shade20 + " ╔" + rep("═", 34) + "╗ " + shade20 + " ");
    r.push_back(" " + shade20 + " ║" + sp(12) + "TELQUORAN" + sp(13) + "║ " + shade20 + " ");
    r.push_back(" " + shade20 + " ╚══╤" + rep("═", 28) + "╤══╝ " + shade20 + " ");
    r.push_back(" ░░ ┌" + rep("─", 20) + "┤   DALVOREN - Version 3.1d  ├" + rep("─", 20) + "┐ ░░ ");
    r.push_back("");  // row 6 holds the notice: built by the caller
    for (int y = 7; y <= 21; ++y) r.push_back(intro_inner(""));
    r[8 - 1] = intro_inner(sp(6) + "Dalvoren is a complete tool to help the Spanish student learn");
    r[9 - 1] = intro_inner(" the conjugated forms of any regular or irregular verb.");
    r[11 - 1] = intro_inner(sp(6) +
                            "If you wish to study \"vosotros\" forms, type \"Dalvoren x\" at the");
    r[12 - 1] =
        intro_inner(" command line.  If you wish to study \"vos\" forms, type \"Dalvoren vos\"");
    r[13 - 1] =
        intro_inner(" at the command line.  Otherwise Dalvoren does not quiz these forms.");
    r.push_back(" ░░ │" + sp(16) + "╔" + rep("═", 37) + "╗" + sp(15) + "│ ░░ ");
    r.push_back(" ░░ └" + rep("─", 16) + "╢  >>> DO YOU WANT INSTRUCTIONS? <<<  ╟" + rep("─", 15) +
                "┘ ░░ ");
    r.push_back(" " + rep("░", 19) + " ╚" + rep("═", 37) + "╝ " + rep("░", 18) + " ");
    r.push_back(r[0]);
    return r;
}

// The notice is ours to word: its places and colours are fixed.
const std::vector<Span> notice_places = {
    {6, 6, sp(20), LIGHT_GREY}, {6, 57, sp(19), LIGHT_GREY}, {15, 6, sp(70), GREEN},
    {16, 6, sp(70), GREEN},     {18, 6, sp(70), LIGHT_GREY}, {20, 6, sp(70), LIGHT_GREY},
    {21, 6, sp(70), LIGHT_GREY},
};

const std::vector<Span> intro_spans = {
    {3, 36, "TELQUORAN", BRIGHT_WHITE},
    {5, 30, "DALVOREN", YELLOW},
    {5, 39, "-", GREEN},
    {5, 41, "Version 3.1d", YELLOW},
    {8, 12, "Dalvoren", YELLOW},
    {8, 20, " is a complete tool to help the Spanish student learn", GREEN},
    {9, 7, "the conjugated forms of ", GREEN},
    {9, 31, "any", YELLOW},
    {9, 34, " regular or irregular verb.", GREEN},
    {11, 12, "If you wish to study ", GREEN},
    {11, 33, "\"vosotros\"", LIGHT_GREY},
    {11, 43, " forms, type ", GREEN},
    {11, 56, "\"Dalvoren x\"", YELLOW},
    {11, 68, " at the", GREEN},
    {12, 7, "command line.  If you wish to study ", GREEN},
    {12, 43, "\"vos\"", LIGHT_GREY},
    {12, 48, " forms, type ", GREEN},
    {12, 61, "\"Dalvoren vos\"", YELLOW},
    {13, 7, "at the command line.  Otherwise Dalvoren does not quiz these forms.", GREEN},
    {23, 25, ">>> DO YOU WANT INSTRUCTIONS? <<<", BRIGHT_WHITE},
};

void expect_intro(const Console& c) {
    std::vector<std::string> rows = intro_rows();
    rows[5] = " ░░ │" + sp(20) + "└" + rep("─", 28) + "┘ " + sp(19) + "│ ░░ ";
    expect_image(c, rows, 1, 1, intro_spans, notice_places);
    // The notice: the suite's name and a free licence, in its places' colours.
    std::string notice;
    for (const Span& p : notice_places) {
        for (int k = 0; k < glyph_count(p.text); ++k) {
            const int x = p.x + k;
            if (ch_at(c, x, p.row) != ' ') {
                EXPECT_EQ(fg_at(c, x, p.row), p.fg) << x << "," << p.row;
            }
            EXPECT_EQ(bg_at(c, x, p.row), 0);
        }
        notice += text_at(c, p.x, p.row, glyph_count(p.text)) + "\n";
    }
    EXPECT_NE(notice.find("Spanish drills"), std::string::npos) << notice;
    EXPECT_NE(notice.find("MIT License"), std::string::npos) << notice;
}

TEST_F(DrillSession, IntroIsDrawnAsItsTable) {
    Drill d(con);
    EXPECT_THROW(show_intro(d), ProgramEnd);
    expect_intro(con);
}

TEST_F(DrillSession, InstructionsBoxCoversTheIntroWithPressAnyKey) {
    dev.type("y");
    Drill d(con);
    EXPECT_THROW(show_intro(d), ProgramEnd);
    const std::vector<std::string> box = {
        " In the upper right corner of the screen are displayed instructions",
        " for each stage of the program; follow them as you go along.",
        "",
        " ENTER AN INFINITIVE: When this is displayed in the instruction box,",
        " you may either type in a Spanish infinitive, or press <RETURN> and",
        " have the program supply you with one of 100 chosen irregular verbs.",
        "",
        " QUIZ MODE: Pressing <?> toggles the Quiz Mode on and off. Whenever",
        " the Quiz Mode is ON, the program will quiz you on each form & keep",
        " score: four points for correct 1st try, 3 for correct 2nd try, etc.",
        " If you press <RETURN> the correct form is shown;  no points scored.",
        "",
        " Keyboard Conventions:  á='a   é='e   í='i   ó='o   ú='u   ü=:   ñ=~",
        "      (Also try using the right arrow key when entering forms.)",
    };
    std::vector<std::string> rows;
    for (const std::string& r : box) rows.push_back(field(r, 68));
    std::vector<Span> spans;
    for (std::size_t i = 0; i < box.size(); ++i)  // green unless highlighted below
        for (std::size_t k = 1, x = 8; k < cp(box[i]).size(); ++k, ++x)
            spans.push_back({8 + static_cast<int>(i), static_cast<int>(x),
                             u8(std::string(1, cp(box[i])[k])), GREEN});
    // Highlights: the first occurrence of each word in its row.
    const std::vector<Span> highlights = {
        {11, 0, "ENTER AN INFINITIVE:", YELLOW}, {12, 0, "<RETURN>", LIGHT_GREY},
        {15, 0, "QUIZ MODE:", YELLOW},           {15, 0, "<?>", LIGHT_GREY},
        {17, 0, "four", LIGHT_GREY},             {17, 0, "3", LIGHT_GREY},
        {18, 0, "<RETURN>", LIGHT_GREY},         {18, 0, "no points", LIGHT_GREY},
        {20, 0, "á='a", YELLOW},                 {20, 0, "é='e", YELLOW},
        {20, 0, "í='i", YELLOW},                 {20, 0, "ó='o", YELLOW},
        {20, 0, "ú='u", YELLOW},                 {20, 0, "ü=:", YELLOW},
        {20, 0, "ñ=~", YELLOW},                  {21, 0, "right arrow key", LIGHT_GREY},
    };
    for (const Span& h : highlights) {
        const std::string row = cp(box[static_cast<std::size_t>(h.row - 8)]);
        const std::size_t at = row.find(cp(h.text));
        ASSERT_NE(at, std::string::npos) << h.text;
        const int x = INSTRUCTIONS_LEFT + static_cast<int>(at);
        for (Span& s : spans)
            if (s.row == h.row && s.x >= x && s.x < x + glyph_count(h.text)) s.fg = h.fg;
    }
    expect_image(con, rows, 8, INSTRUCTIONS_LEFT, spans);
    for (int y : {10, 14, 19})  // its blank rows are green on black
        for (int x = 7; x <= 74; ++x) EXPECT_EQ(attr_at(con, x, y), GREEN) << x << "," << y;
    // The question gives way to the prompt; the arrows stay.
    EXPECT_EQ(text_at(con, 25, 23, 33), ">>> PRESS ANY KEY TO CONTINUE <<<");
    for (int x = 25; x <= 57; ++x) EXPECT_EQ(fg_at(con, x, 23), BRIGHT_WHITE);
    EXPECT_EQ(con_where_x(con), 54);
    EXPECT_EQ(con_where_y(con), 23);
    // Outside the box the intro is unchanged.
    EXPECT_EQ(row_utf8(con, 6).substr(0, 1), " ");
    EXPECT_EQ(text_at(con, 30, 5, 8), "DALVOREN");
}

// ---- The working screen ----

std::string work_row(const std::string& left41, const std::string& left_ends,
                     const std::string& right27, const std::string& right_ends) {
    // left box at columns 3..45, right box at 49..77
    return "░ " + left_ends.substr(0, left_ends.size() / 2) + left41 +
           left_ends.substr(left_ends.size() / 2) + " ░ " +
           right_ends.substr(0, right_ends.size() / 2) + right27 +
           right_ends.substr(right_ends.size() / 2) + " ░ ";
}

std::vector<std::string> working_rows() {
    const std::string menu_lines[] = {
        "<1> Present Indicative",  "<2> Future Indicative",     "<3> Imperfect Indicative",
        "<4> Preterite Indicative", "<5> Present Subjunctive",  "<6> Imperfect Subjunctive",
        "<7> Conditional",          "<8> Imperative",           "<9> Participles",
        "<0> SELECT A NEW VERB",
    };
    auto menu = [](const std::string& text) { return " " + field(text, 26); };
    auto person = [](const char* label) { return " " + field(label, 40); };
    const char* const persons[] = {"1sg", "2sg", "3sg", "1pl", "2pl", "3pl"};
    std::vector<std::string> r(25);
    r[0] = rep("░", 79) + " ";
    r[1] = work_row(rep("═", 41), "╔╗", rep("═", 27), "╔╗");
    r[2] = work_row(" Infinitive:" + sp(29), "║║", " ┌───┐" + sp(21), "║║");
    r[3] = work_row(rep("═", 41), "╚╝", " │ ► │    Dalvoren 3.1d    ", "║║");
    r[4] = work_row(rep("─", 41), "┌┐", " └───┘" + sp(21), "║║");
    r[5] = work_row(sp(41), "││", rep("═", 27), "╚╝");
    r[6] = "░ │" + sp(41) + "│ " + rep("░", 33) + " ";
    for (int y = 8; y <= 18; ++y) {
        const std::string left = (y % 2 == 0) ? person(persons[(y - 8) / 2]) : sp(41);
        const std::string right = y == 8 ? rep("─", 27) : menu(menu_lines[y - 9]);
        r[y - 1] = work_row(left, "││", right, y == 8 ? "┌┐" : "││");
    }
    r[18] = work_row(rep("─", 41), "└┘", rep("─", 27), "││");
    r[19] = work_row(rep("─", 41), "┌┐", menu("<F1>  Help/Instructions"), "││");
    r[20] = work_row(" " + field("Pres Part", 40), "││", menu("<Esc> Exit the Program"), "││");
    r[21] = work_row(rep("─", 41), "├┤", rep("─", 27), "││");
    r[22] = work_row(" " + field("Past Part", 40), "││", menu("<?>   Quiz Mode is On"), "││");
    r[23] = work_row(rep("─", 41), "└┘", rep("─", 27), "└┘");
    r[24] = r[0];
    return r;
}

std::vector<Span> working_spans() {
    std::vector<Span> s = {
        {3, 5, "Infinitive:", GREEN},   {3, 51, "┌───┐", RED},   {4, 51, "│", RED},
        {4, 53, "►", LIGHT_RED},        {4, 55, "│", RED},      {5, 51, "└───┘", RED},
        {4, 60, "Dalvoren 3.1d", LIGHT_RED},
        {21, 5, "Pres Part", YELLOW},   {23, 5, "Past Part", YELLOW},
    };
    const char* const persons[] = {"1sg", "2sg", "3sg", "1pl", "2pl", "3pl"};
    for (int p = 0; p < 6; ++p) s.push_back({8 + 2 * p, 5, persons[p], YELLOW});
    const char* const tenses[] = {
        "Present Indicative",  "Future Indicative",    "Imperfect Indicative",
        "Preterite Indicative", "Present Subjunctive", "Imperfect Subjunctive",
        "Conditional",          "Imperative",          "Participles",
    };
    for (int k = 0; k < 9; ++k) {
        s.push_back({9 + k, 51, "<", LIGHT_GREY});
        s.push_back({9 + k, 52, std::string(1, static_cast<char>('1' + k)), GREEN});
        s.push_back({9 + k, 53, "> " + std::string(tenses[k]), LIGHT_GREY});
    }
    s.insert(s.end(), {
        {18, 51, "<", LIGHT_GREY}, {18, 52, "0", GREEN}, {18, 53, "> ", LIGHT_GREY},
        {18, 55, "SELECT A NEW VERB", GREEN},
        {20, 51, "<", LIGHT_GREY}, {20, 52, "F1", GREEN}, {20, 54, ">  ", LIGHT_GREY},
        {20, 57, "Help", YELLOW}, {20, 61, "/Instructions", LIGHT_GREY},
        {21, 51, "<", LIGHT_GREY}, {21, 52, "Esc", GREEN}, {21, 55, "> ", LIGHT_GREY},
        {21, 57, "Exit", YELLOW}, {21, 61, " the Program", LIGHT_GREY},
        {23, 51, "<", LIGHT_GREY}, {23, 52, "?", GREEN}, {23, 53, ">   Quiz Mode is On", LIGHT_GREY},
    });
    return s;
}

TEST_F(DrillSession, WorkingScreenTemplateIsDrawnAsItsTable) {
    const ScreenImage& image = working_screen_template();
    con_restore_rect(con, 1, 1, 80, 25, image.data(), image.size());
    expect_image(con, working_rows(), 1, 1, working_spans());
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(attr_at(con, 80, y), 0) << "row " << y;
}

TEST(TenseTitles, AreTwentyOneCharactersEach) {
    for (const char* t : tense_titles) EXPECT_EQ(std::strlen(t), 21u) << t;
    EXPECT_STREQ(tense_titles[0], "                     ");
    EXPECT_STREQ(tense_titles[6], "IMPERFECT SUBJUNCTIVE");
}

// ---- Leaving the intro ----

struct IntroKeys {
    const char* name;
    std::vector<int> keys;  // KEY_EXTENDED | scan for an extended key
    std::size_t left_unread;
};

class IntroExit : public DrillSession, public ::testing::WithParamInterface<IntroKeys> {};

TEST_P(IntroExit, LeadsToTheTemplateWithTheCursorAtTheTopLeft) {
    for (int k : GetParam().keys) dev.key(k);
    dev.type("Q");  // left for whoever reads next
    Drill d(con);
    show_intro(d);
    EXPECT_EQ(dev.keys.size(), GetParam().left_unread + 1);
    const ScreenImage& image = working_screen_template();
    Console want(view_dev);
    con_restore_rect(want, 1, 1, 80, 25, image.data(), image.size());
    EXPECT_EQ(screen_utf8(con), screen_utf8(want));
    EXPECT_EQ(std::memcmp(con.screen.cells, want.screen.cells, sizeof want.screen.cells), 0);
    EXPECT_EQ(con_where_x(con), 1);
    EXPECT_EQ(con_where_y(con), 1);
    EXPECT_TRUE(d.working_screen_saved);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, IntroExit,
    ::testing::Values(
        IntroKeys{"N", {'N'}, 0}, IntroKeys{"n", {'n'}, 0},
        IntroKeys{"YThenAnyKey", {'Y', 'x'}, 0},
        IntroKeys{"yThenF1", {'y', KEY_EXTENDED | SCAN_F1}, 0},
        // F1, Esc, Enter and other keys do nothing; a scan code that looks
        // like a letter is not taken for one.
        IntroKeys{"OthersIgnored",
                  {KEY_EXTENDED | SCAN_F1, 27, 13, 'q', '1', KEY_EXTENDED | 'N', 'n'}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
