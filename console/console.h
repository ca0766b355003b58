// The emulated PC colour text console: a 80x25 or 40x25 grid of cells
// (code page 437 byte + colour byte), a window, a cursor, a current colour,
// the keyboard, the speaker and the clock.  All state lives in a Console
// value, so one process can run one session after another.
//
// Coordinates are 1-based.  con_goto/con_where_* are relative to the
// current window; con_window, con_save_rect and con_restore_rect take
// screen cells.
#pragma once

#include <cstddef>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "exit_status.h"
#include "text.h"

constexpr int CON_ROWS = 25;
constexpr int CON_MAX_COLS = 80;

// Modes, numbered as the PC BIOS numbers them.
enum ConMode : int {
    MODE_STARTUP = -1,  // the mode in force when the program started
    MODE_C40 = 1,       // 40-column colour
    MODE_C80 = 3,       // 80-column colour
};

struct Cell {
    std::uint8_t ch;    // code page 437 byte
    std::uint8_t attr;  // bits 0-3 foreground, 4-6 background, bit 7 clear
};

// The glyph a device shows for a cell: its code page 437 glyph, or a blank
// for 0, 255 and text in the colour of its background.
char32_t shown_glyph(Cell c);

// What a device shows: the grid and the cursor (screen coordinates).
struct ConScreen {
    int width = 80;  // 80 or 40
    Cell cells[CON_ROWS][CON_MAX_COLS] = {};
    int cursor_x = 1;
    int cursor_y = 1;
};

// A key as a device reports it: a byte 0..255, or KEY_EXTENDED | scan code
// for a key the PC reports as 0 followed by its scan code.  A negative value
// -s ends the session with exit status s (Ctrl-C, SIGTERM, a hung-up
// terminal, an exhausted test script).
constexpr int KEY_EXTENDED = 0x100;

// Codes of the plain keys the programs name.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;

// PC scan codes of the extended keys the programs and devices name.
// clang-format off
enum ScanCode : int {
    SCAN_F1 = 59, SCAN_F2, SCAN_F3, SCAN_F4, SCAN_F5,
    SCAN_F6, SCAN_F7, SCAN_F8, SCAN_F9, SCAN_F10,
    SCAN_HOME = 71, SCAN_UP = 72, SCAN_PGUP = 73,
    SCAN_LEFT = 75, SCAN_RIGHT = 77,
    SCAN_END = 79, SCAN_DOWN = 80, SCAN_PGDN = 81,
    SCAN_INS = 82, SCAN_DEL = 83,
    SCAN_F11 = 133, SCAN_F12 = 134,
};
// clang-format on

// The backend under the console.
struct ConDevice {
    virtual ~ConDevice() = default;
    // Bring the display up to date (called before each key wait and delay).
    virtual void present(const ConScreen& screen) = 0;
    // Wait for the next key; see KEY_EXTENDED and negative values above.
    virtual int read_key() = 0;
    virtual void tone(unsigned hertz) = 0;
    virtual void tone_off() = 0;
    // Wait; may throw ProgramEnd when the session is ended meanwhile.
    virtual void delay(unsigned ms) = 0;
    // Time of day, for seeding the random generator.
    virtual std::uint32_t clock_seed() = 0;
};

// Thrown by con_get_key or con_delay when the device ends the session
// (a device's read_key returns -status; its delay may throw it itself), and
// by a program that ends itself from deep inside (Esc).  Each program's session function
// catches it, runs what must run at the end, and returns the status.
struct ProgramEnd {
    int status;
};

struct Console {
    explicit Console(ConDevice& device, ConMode startup_mode = MODE_C80, std::uint8_t startup_attr = 0x07);

    ConDevice* dev;
    ConScreen screen;
    int mode;
    int startup_mode;
    std::uint8_t startup_attr;
    std::uint8_t attr;
    int win_left, win_top, win_right, win_bottom;  // screen cells
    int pending_scan = -1;                         // second code of an extended key, still to come
    std::uint32_t rand_state = 1;
};

void con_goto(Console& c, int x, int y);
int con_where_x(const Console& c);
int con_where_y(const Console& c);
void con_window(Console& c, int left, int top, int right, int bottom);
void con_clear(Console& c);
void con_clear_eol(Console& c);
void con_putc(Console& c, std::uint8_t ch);
void con_puts(Console& c, const char* s);
// The same for text that carries its length (zero bytes included), a
// Text, a field (its text cut or blank-padded to its width) and a whole
// number in decimal.
void con_puts(Console& c, std::string_view s);
template <std::size_t N>
void con_puts(Console& c, const Text<N>& t) {
    con_puts(c, t.view());
}
struct ConField {
    std::string_view text;
    std::size_t width;
};
void con_puts(Console& c, ConField field);
void con_puts_number(Console& c, std::uint64_t n);
// A number, not a character: char, its signed and unsigned kinds and bool
// are not taken.
template <class I>
concept ConNumber = std::integral<I> && !std::same_as<I, bool> && !std::same_as<I, char> &&
                    !std::same_as<I, signed char> && !std::same_as<I, unsigned char>;
template <ConNumber I>
void con_puts(Console& c, I n) {
    if constexpr (std::is_signed_v<I>) {
        if (n < 0) {
            con_putc(c, '-');
            con_puts_number(c, 0 - static_cast<std::uint64_t>(n));
            return;
        }
    }
    con_puts_number(c, static_cast<std::uint64_t>(n));
}
// n blanks.
inline void con_blanks(Console& c, std::size_t n) { con_puts(c, ConField{{}, n}); }
// At column x, row y: con_goto, then the text.
template <class T>
void con_puts_at(Console& c, int x, int y, const T& text) {
    con_goto(c, x, y);
    con_puts(c, text);
}
void con_set_color(Console& c, int fg);
void con_set_background(Console& c, int bg);
void con_set_mode(Console& c, int mode);
// Copy a rectangle of screen cells to/from buf (character then colour byte,
// row by row).  A rectangle off the screen, or a buffer smaller than
// 2 * width * height bytes, leaves everything unchanged and returns false.
bool con_save_rect(const Console& c, int left, int top, int right, int bottom, std::uint8_t* buf,
                   std::size_t buf_size);
bool con_restore_rect(Console& c, int left, int top, int right, int bottom, const std::uint8_t* buf,
                      std::size_t buf_size);
int con_get_key(Console& c);
void con_tone(Console& c, unsigned hertz);
void con_tone_off(Console& c);
void con_delay(Console& c, unsigned ms);
void con_print_dollar(Console& c, const char* s);
void con_randomize(Console& c);  // seed from the clock
void con_seed(Console& c, std::uint32_t seed);
int con_random(Console& c);  // 0..32767

// Screen width of the current mode (80 or 40).
inline int con_width(const Console& c) { return c.screen.width; }
// The width of the window con_window set, in cells.
inline int con_window_width(const Console& c) { return c.win_right - c.win_left + 1; }
