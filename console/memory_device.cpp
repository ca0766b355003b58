/*
 * Plays a scripted session without a terminal: read_key() takes keys from the front of the queue,
 * while screens, tones and elapsed time are recorded for a test to inspect. Time moves only in
 * delay(), so tone lengths come out the same on each run. The free functions turn a recorded
 * screen's cells back into text.
 */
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

void MemoryDevice::present(const ConScreen& s) {
    ++presents;
    shown = s;
}

int MemoryDevice::read_key() {
    if (keep_screens) at_key.push_back(shown);
    // The queue is tested again below because the hook may have filled it.
    if (keys.empty() && on_key_wait) on_key_wait(shown);
    // The sign tells the end from a key: status 124 comes back as -124.
    if (keys.empty()) return -end_status;
    int k = keys.front();
    keys.pop_front();
    return k;
}

void MemoryDevice::delay(unsigned ms) {
    if (keep_screens) at_delay.push_back(shown);
    now_ms += ms;
}

void MemoryDevice::tone(unsigned hertz) {
    // A tone still sounding is logged first, or its length would be lost.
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

std::string row_cp437(const ConScreen& s, int row) {
    std::string out;
    if (row < 1 || row > CON_ROWS) return out;
    for (int x = 0; x < s.width; ++x) out += static_cast<char>(s.cells[row - 1][x].ch);
    return out;
}

static std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string row_utf8(const ConScreen& s, int row) { return rtrim(cp437_to_utf8(row_cp437(s, row))); }

std::string text_at(const ConScreen& s, int x, int row, int len) {
    const std::string r = row_cp437(s, row);
    // substr() throws past the end, but a start equal to the size gives an empty text.
    if (x < 1 || len < 0 || static_cast<std::size_t>(x - 1) > r.size()) return {};
    return cp437_to_utf8(r.substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(len)));
}

std::string screen_utf8(const ConScreen& s) {
    std::string out;
    for (int y = 1; y <= CON_ROWS; ++y) {
        out += row_utf8(s, y);
        if (y < CON_ROWS) out += '\n';
    }
    return out;
}
