/*
 * Draws text into a grid of cells in a Console and passes keys, tones and waits on to its
 * ConDevice. Drawing changes memory only; the grid is presented when the device is asked for a
 * key, a tone or a delay. Window output goes through con_putc, which wraps and scrolls inside the
 * window, while con_print_dollar works on the whole screen and leaves window and current colour
 * aside. A Console starts with a full window, and a change of mode brings that window back.
 */
#include "console.h"

#include "cp437.h"

#include <cstring>

namespace {

// Takes 1-based screen coordinates and checks no bounds; callers pass positions already held
// within the window or passed by on_screen.
Cell& cell(Console& c, int x, int y) { return c.screen.cells[y - 1][x - 1]; }

void blank_row(Console& c, int y, int left, int right, std::uint8_t attr) {
    for (int x = left; x <= right; ++x) cell(c, x, y) = Cell{' ', attr};
}

// Scroll rows top..bottom of columns left..right up one row.
void scroll_up(Console& c, int left, int top, int right, int bottom, std::uint8_t attr) {
    // Goes downwards so that each row is read before it is overwritten. A one-row area skips the
    // loop and is just blanked.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x <= right; ++x) cell(c, x, y) = cell(c, x, y + 1);
    blank_row(c, bottom, left, right, attr);
}

// A new mode: its width, a blank screen in the start-up colour, the
// cursor at the top-left.
void reset_screen(Console& c, int mode) {
    c.mode = mode;
    c.screen.width = mode == MODE_C40 ? 40 : 80;
    // Clears all 80 columns in either mode, so nothing stale stays beyond column 40.
    for (auto& row : c.screen.cells)
        for (auto& ce : row) ce = Cell{' ', c.startup_attr};
    c.screen.cursor_x = 1;
    c.screen.cursor_y = 1;
}

// The right limit is the current mode's width: column 41 passes in 80 columns and fails in 40.
bool on_screen(const Console& c, int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= c.screen.width && bottom <= CON_ROWS && left <= right &&
           top <= bottom;
}

void full_window(Console& c) {
    c.win_left = 1;
    c.win_top = 1;
    c.win_right = c.screen.width;
    c.win_bottom = CON_ROWS;
}

// Next row in the window, scrolling at its bottom.
void line_feed(Console& c) {
    // The column stays as it is; a carriage return is a separate byte.
    if (c.screen.cursor_y < c.win_bottom) ++c.screen.cursor_y;
    else scroll_up(c, c.win_left, c.win_top, c.win_right, c.win_bottom, c.attr);
}

}  // namespace

// A startup mode other than MODE_C40 becomes MODE_C80, so MODE_STARTUP is never stored.
// startup_mode is set from the member mode, which relies on mode being declared first. The mask
// keeps bit 7 clear, and full_window comes last because it needs the width reset_screen sets.
Console::Console(ConDevice& device, ConMode startup, std::uint8_t start_attr)
    : dev(&device),
      mode(startup == MODE_C40 ? MODE_C40 : MODE_C80),
      startup_mode(mode),
      startup_attr(start_attr & 0x7F),
      attr(start_attr & 0x7F) {
    reset_screen(*this, mode);
    full_window(*this);
}

// In a window of columns 10..20, x = 3 lands on screen column 12; x = 12 would be 21, so the
// cursor stays put.
void con_goto(Console& c, int x, int y) {
    int sx = c.win_left + x - 1, sy = c.win_top + y - 1;
    if (x < 1 || y < 1 || sx > c.win_right || sy > c.win_bottom) return;
    c.screen.cursor_x = sx;
    c.screen.cursor_y = sy;
}

int con_where_x(const Console& c) { return c.screen.cursor_x - c.win_left + 1; }
int con_where_y(const Console& c) { return c.screen.cursor_y - c.win_top + 1; }

// A refused rectangle keeps the old window and cursor. An accepted one moves the cursor to its
// top-left and leaves the cells alone.
void con_window(Console& c, int left, int top, int right, int bottom) {
    if (!on_screen(c, left, top, right, bottom)) return;
    c.win_left = left;
    c.win_top = top;
    c.win_right = right;
    c.win_bottom = bottom;
    c.screen.cursor_x = left;
    c.screen.cursor_y = top;
}

void con_clear(Console& c) {
    for (int y = c.win_top; y <= c.win_bottom; ++y) blank_row(c, y, c.win_left, c.win_right, c.attr);
    c.screen.cursor_x = c.win_left;
    c.screen.cursor_y = c.win_top;
}

// The cursor does not move, and its own cell is blanked too.
void con_clear_eol(Console& c) { blank_row(c, c.screen.cursor_y, c.screen.cursor_x, c.win_right, c.attr); }

void con_putc(Console& c, std::uint8_t ch) {
    ConScreen& s = c.screen;
    switch (ch) {
    case 13: s.cursor_x = c.win_left; return;
    case 10: line_feed(c); return;
    case 8:
        if (s.cursor_x > c.win_left) --s.cursor_x;
        return;
    default: break;
    }
    cell(c, s.cursor_x, s.cursor_y) = Cell{ch, c.attr};
    // The wrap comes at once, not before the next character: a byte in the window's bottom-right
    // cell scrolls the window immediately.
    if (++s.cursor_x > c.win_right) {
        s.cursor_x = c.win_left;
        line_feed(c);
    }
}

// Stops at the first zero byte; the string_view form prints that byte as a cell.
void con_puts(Console& c, const char* s) {
    while (*s) con_putc(c, static_cast<std::uint8_t>(*s++));
}

void con_puts(Console& c, std::string_view s) {
    for (char ch : s) con_putc(c, static_cast<std::uint8_t>(ch));
}

void con_puts(Console& c, ConField field) {
    const std::string_view shown = field.text.substr(0, field.width);
    con_puts(c, shown);
    for (std::size_t i = shown.size(); i < field.width; ++i) con_putc(c, ' ');
}

void con_puts_number(Console& c, std::uint64_t n) {
    // Twenty digits hold the largest value, 18446744073709551615. They are produced last digit
    // first, so 120 is stored as 0, 2, 1 and printed backwards; the do loop gives 0 its one digit.
    char digits[20];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (k > 0) con_putc(c, static_cast<std::uint8_t>(digits[--k]));
}

void con_set_color(Console& c, int fg) { c.attr = static_cast<std::uint8_t>((c.attr & 0x70) | (fg & 0x0F)); }

void con_set_background(Console& c, int bg) {
    c.attr = static_cast<std::uint8_t>((c.attr & 0x0F) | ((bg & 0x07) << 4));
}

// MODE_STARTUP must be resolved before the check that refuses unknown modes. The same mode keeps
// text and cursor but still resets colour and window; full_window runs after reset_screen to pick
// up the new width.
void con_set_mode(Console& c, int m) {
    if (m == MODE_STARTUP) m = c.startup_mode;
    if (m != MODE_C40 && m != MODE_C80) return;
    c.attr = c.startup_attr;
    if (m != c.mode) reset_screen(c, m);
    full_window(c);
}

// on_screen is tested first, so the size is computed only from a non-empty rectangle: 2 by 2 cells
// need 8 bytes.
static bool rect_ok(const Console& c, int left, int top, int right, int bottom, std::size_t size) {
    return on_screen(c, left, top, right, bottom) &&
           size >= static_cast<std::size_t>(2 * (right - left + 1) * (bottom - top + 1));
}

bool con_save_rect(const Console& c, int left, int top, int right, int bottom, std::uint8_t* buf,
                   std::size_t buf_size) {
    if (!rect_ok(c, left, top, right, bottom, buf_size)) return false;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const Cell& ce = c.screen.cells[y - 1][x - 1];
            *buf++ = ce.ch;
            *buf++ = ce.attr;
        }
    return true;
}

bool con_restore_rect(Console& c, int left, int top, int right, int bottom, const std::uint8_t* buf,
                      std::size_t buf_size) {
    if (!rect_ok(c, left, top, right, bottom, buf_size)) return false;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            Cell& ce = cell(c, x, y);
            ce.ch = *buf++;
            // Bit 7 is dropped here because the buffer may hold any byte, and a cell's colour
            // keeps that bit clear.
            ce.attr = static_cast<std::uint8_t>(*buf++ & 0x7F);
        }
    return true;
}

// An extended key takes two calls: F1 gives 0, then 59 from pending_scan, without asking the
// device again. A value of -1 means nothing is pending.
int con_get_key(Console& c) {
    if (c.pending_scan >= 0) {
        int scan = c.pending_scan;
        c.pending_scan = -1;
        return scan;
    }
    c.dev->present(c.screen);
    int k = c.dev->read_key();
    if (k < 0) throw ProgramEnd{-k};
    if (k & KEY_EXTENDED) {
        c.pending_scan = k & 0xFF;
        return 0;
    }
    return k & 0xFF;
}

// The screen is brought up to date first, so drawing never lengthens a tone.
void con_tone(Console& c, unsigned hertz) {
    c.dev->present(c.screen);
    c.dev->tone(hertz);
}
void con_tone_off(Console& c) { c.dev->tone_off(); }

void con_delay(Console& c, unsigned ms) {
    c.dev->present(c.screen);
    c.dev->delay(ms);
}

void con_print_dollar(Console& c, const char* s) {
    ConScreen& sc = c.screen;
    const int width = sc.width;
    for (; *s && *s != '$'; ++s) {
        auto ch = static_cast<std::uint8_t>(*s);
        // In this switch, continue goes on to the next character, while break drops out to the
        // line feed below.
        switch (ch) {
        case 8:
            if (sc.cursor_x > 1) --sc.cursor_x;
            continue;
        case 13: sc.cursor_x = 1; continue;
        case 10: break;
        default:
            c.screen.cells[sc.cursor_y - 1][sc.cursor_x - 1].ch = ch;
            if (++sc.cursor_x <= width) continue;
            sc.cursor_x = 1;
            break;
        }
        // Line feed, or wrap past the last column.
        if (sc.cursor_y < CON_ROWS) {
            ++sc.cursor_y;
        } else {
            // The new row takes the colour found in the bottom row at the cursor's column, read
            // before the scroll overwrites it.
            std::uint8_t a = c.screen.cells[CON_ROWS - 1][sc.cursor_x - 1].attr;
            scroll_up(c, 1, 1, width, CON_ROWS, a);
        }
    }
}

void con_seed(Console& c, std::uint32_t seed) { c.rand_state = seed; }
void con_randomize(Console& c) { con_seed(c, c.dev->clock_seed()); }

// The state wraps modulo 2^32, and bits 16 to 30 are the result. From state 1 it becomes 2745024,
// which gives 41.
int con_random(Console& c) {
    c.rand_state = c.rand_state * 214013u + 2531011u;
    return static_cast<int>((c.rand_state >> 16) & 0x7FFF);
}

// Background has three bits, so a bright foreground (8..15) never counts as equal to it.
char32_t shown_glyph(Cell c) {
    if ((c.attr & 0x0F) == ((c.attr >> 4) & 7)) return U' ';
    const char32_t g = cp437_to_unicode[c.ch];
    return g == 0 || g == 0xA0 ? U' ' : g;
}
