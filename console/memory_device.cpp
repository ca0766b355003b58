#include "memory_device.h"

#include "cp437.h"

MemoryDevice& MemoryDevice::type(const std::string& cp437) {
    for (unsigned char b : cp437) keys.push_back(b);
    return *this;
}

MemoryDevice& MemoryDevice::key(int code) {
    keys.push_back(code);
    return *this;
}

MemoryDevice& MemoryDevice::ext(int scan) { return key(KEY_EXTENDED | scan); }

int MemoryDevice::read_key() {
    if (keys.empty()) return -end_status;
    int k = keys.front();
    keys.pop_front();
    return k;
}

void MemoryDevice::tone(unsigned hertz) {
    if (tone_on) tone_off();
    tone_on = true;
    tone_hz = hertz;
    tone_start = now_ms;
}

void MemoryDevice::tone_off() {
    if (!tone_on) return;
    tones.push_back(ToneEvent{tone_hz, tone_start, now_ms - tone_start});
    tone_on = false;
}

std::string row_cp437(const Console& c, int row) {
    std::string s;
    for (int x = 0; x < c.screen.width; ++x) s += static_cast<char>(c.screen.cells[row - 1][x].ch);
    return s;
}

static std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string row_utf8(const Console& c, int row) { return rtrim(cp437_to_utf8(row_cp437(c, row))); }

std::string text_at(const Console& c, int x, int row, int len) {
    return cp437_to_utf8(row_cp437(c, row).substr(x - 1, len));
}

std::string screen_utf8(const Console& c) {
    std::string out;
    for (int y = 1; y <= CON_ROWS; ++y) {
        out += row_utf8(c, y);
        if (y < CON_ROWS) out += '\n';
    }
    return out;
}
