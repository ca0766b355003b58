/*
 * Flattens the console's cell grid into two arrays for the page, and passes keys, tones, waits and
 * the clock seed straight through to functions the page supplies.
 */
#include "browser_device.h"

#include "cp437.h"

// The page's side (browser_device.js); read_key and delay are asyncify
// imports.
extern "C" {
void web_present(const std::uint16_t* glyphs, const std::uint8_t* attrs, int width, int cursor_x,
                 int cursor_y);
int web_read_key();
void web_delay(unsigned ms);
void web_tone(unsigned hertz);
void web_tone_off();
std::uint32_t web_clock_seed();
}

void BrowserDevice::present(const ConScreen& screen) {
    // Any width but 40 is shown as CON_MAX_COLS. Rows are packed w apart, so at width 40 the
    // second row starts at index 40.
    const int w = screen.width == 40 ? 40 : CON_MAX_COLS;
    for (int y = 0; y < CON_ROWS; ++y)
        for (int x = 0; x < w; ++x) {
            const Cell c = screen.cells[y][x];
            glyphs[y * w + x] = static_cast<std::uint16_t>(shown_glyph(c));
            // Drops the top attribute bit: 0x9F goes out as 0x1F.
            attrs[y * w + x] = c.attr & 0x7F;
        }
    // The cursor counts from 1 and is held on the screen: at width 40, 0 becomes 1 and 41 becomes
    // 40.
    const int cx = screen.cursor_x < 1 ? 1 : screen.cursor_x > w ? w : screen.cursor_x;
    const int cy = screen.cursor_y < 1 ? 1 : screen.cursor_y > CON_ROWS ? CON_ROWS : screen.cursor_y;
    web_present(glyphs, attrs, w, cx, cy);
}

int BrowserDevice::read_key() { return web_read_key(); }

void BrowserDevice::tone(unsigned hertz) { web_tone(hertz); }

void BrowserDevice::tone_off() { web_tone_off(); }

void BrowserDevice::delay(unsigned ms) { web_delay(ms); }

std::uint32_t BrowserDevice::clock_seed() { return web_clock_seed(); }
