#include "screens.h"

#include <cstring>

#include "cp437.h"

namespace {

// Box-drawing characters of code page 437.
namespace box {
constexpr std::uint8_t H = 196, V = 179;                                // ─ │
constexpr std::uint8_t TL = 218, TR = 191, BL = 192, BR = 217;          // ┌ ┐ └ ┘
constexpr std::uint8_t TEE_RIGHT = 195, TEE_LEFT = 180;                 // ├ ┤
constexpr std::uint8_t DH = 205, DV = 186;                              // ═ ║
constexpr std::uint8_t DTL = 201, DTR = 187, DBL = 200, DBR = 188;      // ╔ ╗ ╚ ╝
constexpr std::uint8_t DH_DOWN_TEE = 209;                               // ╤
constexpr std::uint8_t DV_LEFT_TEE = 182, DV_RIGHT_TEE = 199;           // ╢ ╟

// The characters of a frame.
struct Lines {
    std::uint8_t h, v, tl, tr, bl, br;
};
constexpr Lines single_lines{H, V, TL, TR, BL, BR};
constexpr Lines double_lines{DH, DV, DTL, DTR, DBL, DBR};
}  // namespace box

constexpr std::uint8_t attr(int fg) { return static_cast<std::uint8_t>(fg & 0x0F); }

// Drawing into an image whose top-left cell is screen cell (left, top).
// Cells outside the image are not touched.
class Canvas {
public:
    Canvas(std::uint8_t* cells, int left, int top, int width, int height)
        : cells_(cells), left_(left), top_(top), width_(width), height_(height) {}

    void fill(std::uint8_t ch, int fg) {
        for (int y = top_; y < top_ + height_; ++y)
            for (int x = left_; x < left_ + width_; ++x) put(x, y, ch, fg);
    }
    void put(int x, int y, std::uint8_t ch, int fg) {
        const int cx = x - left_, cy = y - top_;
        if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) return;
        std::uint8_t* cell = cells_ + 2 * (cy * width_ + cx);
        cell[0] = ch;
        cell[1] = attr(fg);
    }
    // Writes text from (x, y); returns the column after it.
    int text(int x, int y, const char* s, int fg) {
        for (; *s; ++s) put(x++, y, static_cast<std::uint8_t>(*s), fg);
        return x;
    }
    // Gives the first occurrence of word in row y a new colour.
    void highlight(int y, const char* word, int fg) {
        const int n = static_cast<int>(std::strlen(word));
        for (int x = left_; x + n <= left_ + width_; ++x) {
            int k = 0;
            while (k < n && ch(x + k, y) == static_cast<std::uint8_t>(word[k])) ++k;
            if (k == n) {
                for (k = 0; k < n; ++k) put(x + k, y, ch(x + k, y), fg);
                return;
            }
        }
    }
    void row(int y, int from, int to, std::uint8_t c, int fg) {
        for (int x = from; x <= to; ++x) put(x, y, c, fg);
    }
    void column(int x, int from, int to, std::uint8_t c, int fg) {
        for (int y = from; y <= to; ++y) put(x, y, c, fg);
    }
    void frame(int l, int t, int r, int b, int fg, const box::Lines& k = box::single_lines) {
        row(t, l + 1, r - 1, k.h, fg);
        row(b, l + 1, r - 1, k.h, fg);
        column(l, t + 1, b - 1, k.v, fg);
        column(r, t + 1, b - 1, k.v, fg);
        put(l, t, k.tl, fg);
        put(r, t, k.tr, fg);
        put(l, b, k.bl, fg);
        put(r, b, k.br, fg);
    }
    void double_frame(int l, int t, int r, int b, int fg) { frame(l, t, r, b, fg, box::double_lines); }

private:
    std::uint8_t ch(int x, int y) const {
        return cells_[2 * ((y - top_) * width_ + (x - left_))];
    }

    std::uint8_t* cells_;
    int left_, top_, width_, height_;
};

Canvas whole_screen(ScreenImage& image) {
    return Canvas(image.data(), 1, 1, SCREEN_WIDTH, SCREEN_HEIGHT);
}

// Writes text centred between columns from and to of row y.
void centred(Canvas& c, int y, int from, int to, const char* s, int fg) {
    const int n = static_cast<int>(std::strlen(s));
    c.text(from + (to - from + 1 - n) / 2, y, s, fg);
}

ScreenImage build_intro() {
    ScreenImage image{};
    Canvas c = whole_screen(image);
    c.fill(' ', LIGHT_GREY);

    // Background shading around the boxes.
    c.row(1, 2, 79, glyph::SHADE, GREEN);
    c.row(25, 2, 79, glyph::SHADE, GREEN);
    for (int y = 2; y <= 4; ++y) {
        c.row(y, 2, 21, glyph::SHADE, GREEN);
        c.row(y, 60, 79, glyph::SHADE, GREEN);
    }
    for (int y = 5; y <= 23; ++y) {
        c.row(y, 2, 3, glyph::SHADE, GREEN);
        c.row(y, 78, 79, glyph::SHADE, GREEN);
    }
    c.row(24, 2, 20, glyph::SHADE, GREEN);
    c.row(24, 62, 79, glyph::SHADE, GREEN);

    // Title box, its bottom edge carrying the version tab.
    c.double_frame(23, 2, 58, 4, LIGHT_GREY);
    c.put(26, 4, box::DH_DOWN_TEE, LIGHT_GREY);
    c.put(55, 4, box::DH_DOWN_TEE, LIGHT_GREY);
    centred(c, 3, 24, 57, "TELQUORAN", BRIGHT_WHITE);

    // Main box; its top edge meets the tab, its bottom edge the question box.
    c.frame(5, 5, 76, 23, LIGHT_GREY);
    c.row(5, 26, 55, ' ', LIGHT_GREY);
    c.put(26, 5, box::TEE_LEFT, LIGHT_GREY);
    c.put(55, 5, box::TEE_RIGHT, LIGHT_GREY);
    c.put(26, 6, box::BL, LIGHT_GREY);
    c.row(6, 27, 54, box::H, LIGHT_GREY);
    c.put(55, 6, box::BR, LIGHT_GREY);
    c.text(30, 5, "DALVOREN", YELLOW);
    c.text(39, 5, "-", GREEN);
    c.text(41, 5, "Version 3.1d", YELLOW);

    // The notice of the suite the program belongs to.
    c.text(6, 6, " Spanish drills", LIGHT_GREY);
    c.text(57, 6, "Free: MIT License", LIGHT_GREY);
    centred(c, 15, 6, 75, "Part of Spanish drills, four drill programs for English-speaking", GREEN);
    centred(c, 16, 6, 75, "students of Spanish.", GREEN);
    centred(c, 18, 6, 75, "Copyright (c) 2026 The Spanish drills developers", LIGHT_GREY);
    centred(c, 20, 6, 75, "Free software under the MIT License: use, copy, change and share it", LIGHT_GREY);
    centred(c, 21, 6, 75, "freely; it comes with no warranty of any kind.", LIGHT_GREY);

    // Description.
    c.text(12, 8, "Dalvoren is a complete tool to help the Spanish student learn", GREEN);
    c.highlight(8, "Dalvoren", YELLOW);
    c.text(7, 9, "the conjugated forms of any regular or irregular verb.", GREEN);
    c.highlight(9, "any", YELLOW);

    // How the command line changes the quiz.
    int x = c.text(12, 11, "If you wish to study ", GREEN);
    x = c.text(x, 11, "\"vosotros\"", LIGHT_GREY);
    x = c.text(x, 11, " forms, type ", GREEN);
    x = c.text(x, 11, "\"Dalvoren x\"", YELLOW);
    c.text(x, 11, " at the", GREEN);
    x = c.text(7, 12, "command line.  If you wish to study ", GREEN);
    x = c.text(x, 12, "\"vos\"", LIGHT_GREY);
    x = c.text(x, 12, " forms, type ", GREEN);
    c.text(x, 12, "\"Dalvoren vos\"", YELLOW);
    c.text(7, 13, "at the command line.  Otherwise Dalvoren does not quiz these forms.", GREEN);

    // Question box, joined to the main box's bottom edge.
    c.double_frame(22, 22, 60, 24, LIGHT_GREY);
    c.put(22, 23, box::DV_LEFT_TEE, LIGHT_GREY);
    c.put(60, 23, box::DV_RIGHT_TEE, LIGHT_GREY);
    c.row(23, 23, 59, ' ', LIGHT_GREY);
    c.text(25, 23, ">>> DO YOU WANT INSTRUCTIONS? <<<", BRIGHT_WHITE);
    return image;
}

InstructionsImage build_instructions() {
    InstructionsImage image{};
    Canvas c(image.data(), INSTRUCTIONS_LEFT, INSTRUCTIONS_TOP,
             INSTRUCTIONS_RIGHT - INSTRUCTIONS_LEFT + 1, INSTRUCTIONS_BOTTOM - INSTRUCTIONS_TOP + 1);
    c.fill(' ', GREEN);
    c.text(8, 8, "In the upper right corner of the screen are displayed instructions", GREEN);
    c.text(8, 9, "for each stage of the program; follow them as you go along.", GREEN);
    c.text(8, 11, "ENTER AN INFINITIVE: When this is displayed in the instruction box,", GREEN);
    c.highlight(11, "ENTER AN INFINITIVE:", YELLOW);
    c.text(8, 12, "you may either type in a Spanish infinitive, or press <RETURN> and", GREEN);
    c.highlight(12, "<RETURN>", LIGHT_GREY);
    c.text(8, 13, "have the program supply you with one of 100 chosen irregular verbs.", GREEN);
    c.text(8, 15, "QUIZ MODE: Pressing <?> toggles the Quiz Mode on and off. Whenever", GREEN);
    c.highlight(15, "QUIZ MODE:", YELLOW);
    c.highlight(15, "<?>", LIGHT_GREY);
    c.text(8, 16, "the Quiz Mode is ON, the program will quiz you on each form & keep", GREEN);
    c.text(8, 17, "score: four points for correct 1st try, 3 for correct 2nd try, etc.", GREEN);
    c.highlight(17, "four", LIGHT_GREY);
    c.highlight(17, "3", LIGHT_GREY);
    c.text(8, 18, "If you press <RETURN> the correct form is shown;  no points scored.", GREEN);
    c.highlight(18, "<RETURN>", LIGHT_GREY);
    c.highlight(18, "no points", LIGHT_GREY);
    int x = c.text(8, 20, "Keyboard Conventions:  ", GREEN);
    const char* const pairs[] = {"á='a"_cp437, "é='e"_cp437, "í='i"_cp437, "ó='o"_cp437,
                                 "ú='u"_cp437, "ü=:"_cp437, "ñ=~"_cp437};
    bool first = true;
    for (const char* pair : pairs) {
        if (!first) x = c.text(x, 20, "   ", GREEN);
        x = c.text(x, 20, pair, YELLOW);
        first = false;
    }
    c.text(13, 21, "(Also try using the right arrow key when entering forms.)", GREEN);
    c.highlight(21, "right arrow key", LIGHT_GREY);
    return image;
}

// A menu line: light grey, the key name between the brackets green.
void menu_line(Canvas& c, int y, const char* key, const char* gap, const char* text) {
    int x = c.text(51, y, "<", LIGHT_GREY);
    x = c.text(x, y, key, GREEN);
    x = c.text(x, y, ">", LIGHT_GREY);
    x = c.text(x, y, gap, LIGHT_GREY);
    c.text(x, y, text, LIGHT_GREY);
}

ScreenImage build_working_screen() {
    ScreenImage image{};
    Canvas c = whole_screen(image);
    c.fill(' ', LIGHT_GREY);

    c.row(1, 1, 79, glyph::SHADE, GREEN);
    c.row(25, 1, 79, glyph::SHADE, GREEN);
    for (int y = 2; y <= 24; ++y) {
        c.put(1, y, glyph::SHADE, GREEN);
        c.put(47, y, glyph::SHADE, GREEN);
        c.put(79, y, glyph::SHADE, GREEN);
    }
    c.row(7, 47, 79, glyph::SHADE, GREEN);
    c.column(80, 1, 25, ' ', BLACK);

    // Infinitive box.
    c.double_frame(3, 2, 45, 4, LIGHT_GREY);
    c.text(5, 3, "Infinitive:", GREEN);

    // Forms box.
    c.frame(3, 5, 45, 19, LIGHT_GREY);
    const char* const persons[] = {"1sg", "2sg", "3sg", "1pl", "2pl", "3pl"};
    for (int p = 0; p < 6; ++p) c.text(5, 8 + 2 * p, persons[p], YELLOW);

    // Participles box.
    c.frame(3, 20, 45, 24, LIGHT_GREY);
    c.put(3, 22, box::TEE_RIGHT, LIGHT_GREY);
    c.row(22, 4, 44, box::H, LIGHT_GREY);
    c.put(45, 22, box::TEE_LEFT, LIGHT_GREY);
    c.text(5, 21, "Pres Part", YELLOW);
    c.text(5, 23, "Past Part", YELLOW);

    // Status box.
    c.double_frame(49, 2, 77, 6, LIGHT_GREY);
    c.frame(51, 3, 55, 5, RED);
    c.put(53, 4, glyph::RIGHT_POINTER, LIGHT_RED);
    c.text(60, 4, "Dalvoren 3.1d", LIGHT_RED);

    // Menu box.
    c.frame(49, 8, 77, 24, LIGHT_GREY);
    for (int y : {19, 22}) {
        c.put(49, y, box::V, LIGHT_GREY);
        c.row(y, 50, 76, box::H, LIGHT_GREY);
        c.put(77, y, box::V, LIGHT_GREY);
    }
    const char* const tenses[] = {
        "Present Indicative",  "Future Indicative",     "Imperfect Indicative",
        "Preterite Indicative", "Present Subjunctive",  "Imperfect Subjunctive",
        "Conditional",          "Imperative",           "Participles",
    };
    for (int k = 0; k < 9; ++k) {
        const char key[2] = {static_cast<char>('1' + k), 0};
        menu_line(c, 9 + k, key, " ", tenses[k]);
    }
    menu_line(c, 18, "0", " ", "SELECT A NEW VERB");
    c.highlight(18, "SELECT A NEW VERB", GREEN);
    menu_line(c, 20, "F1", "  ", "Help/Instructions");
    c.highlight(20, "Help", YELLOW);
    menu_line(c, 21, "Esc", " ", "Exit the Program");
    c.highlight(21, "Exit", YELLOW);
    menu_line(c, 23, "?", "   ", "Quiz Mode is On");
    return image;
}

}  // namespace

const ScreenImage& intro_screen() {
    static const ScreenImage image = build_intro();
    return image;
}

const InstructionsImage& instructions_box() {
    static const InstructionsImage image = build_instructions();
    return image;
}

const ScreenImage& working_screen_template() {
    static const ScreenImage image = build_working_screen();
    return image;
}

const char* const tense_titles[9] = {
    "                     ", "PRESENT INDICATIVE   ", "FUTURE INDICATIVE    ",
    "IMPERFECT INDICATIVE ", "PRETERITE INDICATIVE ", "PRESENT SUBJUNCTIVE  ",
    "IMPERFECT SUBJUNCTIVE", "CONDITIONAL          ", "IMPERATIVE           ",
};
