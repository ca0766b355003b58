#include "key_decoder.h"

#include <cstring>

#include "console.h"
#include "cp437.h"

namespace {

// CSI sequences ending in "~": ESC [ n ~.
int tilde_key(int n) {
    switch (n) {
    case 1: case 7: return SCAN_HOME;
    case 2: return SCAN_INS;
    case 3: return SCAN_DEL;
    case 4: case 8: return SCAN_END;
    case 5: return SCAN_PGUP;
    case 6: return SCAN_PGDN;
    case 11: return SCAN_F1;
    case 12: return SCAN_F2;
    case 13: return SCAN_F3;
    case 14: return SCAN_F4;
    case 15: return SCAN_F5;
    case 17: return SCAN_F6;
    case 18: return SCAN_F7;
    case 19: return SCAN_F8;
    case 20: return SCAN_F9;
    case 21: return SCAN_F10;
    case 23: return SCAN_F11;
    case 24: return SCAN_F12;
    default: return -1;
    }
}

// The final letter of ESC [ ... X or ESC O X.
int letter_key(std::uint8_t c) {
    switch (c) {
    case 'A': return SCAN_UP;
    case 'B': return SCAN_DOWN;
    case 'C': return SCAN_RIGHT;
    case 'D': return SCAN_LEFT;
    case 'H': return SCAN_HOME;
    case 'F': return SCAN_END;
    case 'P': return SCAN_F1;
    case 'Q': return SCAN_F2;
    case 'R': return SCAN_F3;
    case 'S': return SCAN_F4;
    default: return -1;
    }
}

int ext(int scan) { return scan < 0 ? -1 : (KEY_EXTENDED | scan); }

}  // namespace

void KeyDecoder::push(std::uint8_t byte) {
    if (len_ == cap) len_ = 0;  // a runaway sequence: drop it whole
    buf_[len_++] = byte;
}

void KeyDecoder::consume(std::size_t n) {
    std::memmove(buf_, buf_ + n, len_ - n);
    len_ -= n;
}

KeyDecoder::Match KeyDecoder::match(int* key, std::size_t* used) const {
    const std::uint8_t b = buf_[0];
    *used = 1;
    if (b == 27) {
        if (len_ == 1) return Match::incomplete;
        const std::uint8_t second = buf_[1];
        if (second == '[') {
            // Linux console F1..F5: ESC [ [ A..E.
            if (len_ >= 3 && buf_[2] == '[') {
                if (len_ == 3) return Match::incomplete;
                *used = 4;
                if (buf_[3] >= 'A' && buf_[3] <= 'E') {
                    *key = ext(SCAN_F1 + (buf_[3] - 'A'));
                    return Match::key;
                }
                return Match::dropped;
            }
            // CSI: parameters 0x30-0x3F, intermediates 0x20-0x2F, final 0x40-0x7E.
            std::size_t i = 2;
            int first = -1;
            bool more_params = false;
            while (i < len_ && buf_[i] >= 0x20 && buf_[i] <= 0x3F) {
                std::uint8_t c = buf_[i];
                if (c >= '0' && c <= '9' && !more_params)
                    first = (first < 0 ? 0 : first) * 10 + (c - '0');
                else if (c == ';')
                    more_params = true;
                if (first > 9999) first = 9999;
                ++i;
            }
            if (i == len_) return Match::incomplete;
            *used = i + 1;
            std::uint8_t fin = buf_[i];
            if (fin < 0x40 || fin > 0x7E) {
                *used = i;  // not a sequence after all: drop what came before
                return Match::dropped;
            }
            int k = fin == '~' ? ext(tilde_key(first)) : ext(letter_key(fin));
            if (k < 0) return Match::dropped;
            *key = k;
            return Match::key;
        }
        if (second == 'O') {
            if (len_ == 2) return Match::incomplete;
            *used = 3;
            int k = ext(letter_key(buf_[2]));
            if (k < 0) return Match::dropped;
            *key = k;
            return Match::key;
        }
        if (second == 27) {  // Esc, then another sequence or Esc
            *key = KEY_ESC;
            return Match::key;
        }
        // Alt + key: not a key the programs know.
        *used = 2;
        return Match::dropped;
    }
    if (b == 127 || b == 8) {
        *key = 8;
        return Match::key;
    }
    if (b == 10 || b == 13) {
        *key = 13;
        return Match::key;
    }
    if (b == 0) return Match::dropped;  // Ctrl-@: a bare 0 would read as an extended key
    if (b < 0x80) {
        *key = b;
        return Match::key;
    }
    // UTF-8: a character with a code page 437 byte becomes that byte.
    std::size_t need = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (need == 0) return Match::dropped;
    for (std::size_t k = 1; k < need && k < len_; ++k)
        if ((buf_[k] & 0xC0) != 0x80) {
            *used = k;
            return Match::dropped;
        }
    if (len_ < need) return Match::incomplete;
    std::string_view sv(reinterpret_cast<const char*>(buf_), need);
    std::size_t pos = 0;
    long cp = decode_utf8(sv, &pos);
    *used = need;
    if (cp < 0) return Match::dropped;
    int byte = unicode_to_cp437(static_cast<char32_t>(cp));
    if (byte < 0x80) return Match::dropped;  // no byte, or a disguised ASCII
    *key = byte;
    return Match::key;
}

bool KeyDecoder::next(int* key, bool timed_out) {
    while (len_ > 0) {
        std::size_t used = 0;
        Match m = match(key, &used);
        if (m == Match::incomplete) {
            if (!timed_out) return false;
            if (buf_[0] == 27 && len_ == 1) {
                consume(1);
                *key = KEY_ESC;
                return true;
            }
            // A sequence cut short: drop it rather than guess.
            len_ = 0;
            return false;
        }
        consume(used);
        if (m == Match::key) return true;
    }
    return false;
}
