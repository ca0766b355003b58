#include "key_decoder.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "console.h"
#include "cp437.h"

namespace {

// Bytes that stand for a key of another code.
struct ByteKey {
    char byte;
    int key;
};
constexpr ByteKey byte_keys[] = {
    {'\x7f', KEY_BACKSPACE},  // DEL: Backspace on most terminals
    {'\b', KEY_BACKSPACE},    // ^H: Backspace on some (vt100, PuTTY, the Linux console's option)
    {'\r', KEY_ENTER},        // Enter
    {'\n', KEY_ENTER},        // ^J: Enter where the terminal or a paste sends LF
};

// Escape sequences of the extended keys.  A CSI sequence is looked up
// without its parameters (a modifier does not change the key), except for
// the number before "~".
struct KeySequence {
    std::string_view bytes;
    int scan;
};
constexpr KeySequence key_sequences[] = {
    {"\033[A", SCAN_UP},     // kcuu1, normal cursor mode (xterm, linux, rxvt, vt100)
    {"\033[B", SCAN_DOWN},   // kcud1
    {"\033[C", SCAN_RIGHT},  // kcuf1
    {"\033[D", SCAN_LEFT},   // kcub1
    {"\033OA", SCAN_UP},     // xterm, vt100 kcuu1, application cursor mode
    {"\033OB", SCAN_DOWN},   // xterm, vt100 kcud1, application cursor mode
    {"\033OC", SCAN_RIGHT},  // xterm, vt100 kcuf1, application cursor mode
    {"\033OD", SCAN_LEFT},   // xterm, vt100 kcub1, application cursor mode
    {"\033[H", SCAN_HOME},   // xterm khome
    {"\033[F", SCAN_END},    // xterm kend
    {"\033OH", SCAN_HOME},   // xterm khome, application cursor mode
    {"\033OF", SCAN_END},    // xterm kend, application cursor mode
    {"\033[1~", SCAN_HOME},  // linux, vt220, screen, tmux khome
    {"\033[4~", SCAN_END},   // linux, vt220, screen, tmux kend
    {"\033[7~", SCAN_HOME},  // rxvt khome
    {"\033[8~", SCAN_END},   // rxvt kend
    {"\033[2~", SCAN_INS},   // kich1 (xterm, linux, rxvt, vt220)
    {"\033[3~", SCAN_DEL},   // kdch1
    {"\033[5~", SCAN_PGUP},  // kpp
    {"\033[6~", SCAN_PGDN},  // knp
    {"\033OP", SCAN_F1},     // xterm, vt100 kf1
    {"\033OQ", SCAN_F2},     // xterm, vt100 kf2
    {"\033OR", SCAN_F3},     // xterm, vt100 kf3
    {"\033OS", SCAN_F4},     // xterm, vt100 kf4
    {"\033[P", SCAN_F1},     // xterm kf1 with a modifier (ESC [ 1 ; 2 P)
    {"\033[Q", SCAN_F2},     // xterm kf2 with a modifier
    {"\033[R", SCAN_F3},     // xterm kf3 with a modifier
    {"\033[S", SCAN_F4},     // xterm kf4 with a modifier
    {"\033[[A", SCAN_F1},    // linux kf1
    {"\033[[B", SCAN_F2},    // linux kf2
    {"\033[[C", SCAN_F3},    // linux kf3
    {"\033[[D", SCAN_F4},    // linux kf4
    {"\033[[E", SCAN_F5},    // linux kf5
    {"\033[11~", SCAN_F1},   // rxvt, vt220 kf1
    {"\033[12~", SCAN_F2},   // rxvt, vt220 kf2
    {"\033[13~", SCAN_F3},   // rxvt, vt220 kf3
    {"\033[14~", SCAN_F4},   // rxvt, vt220 kf4
    {"\033[15~", SCAN_F5},   // xterm, rxvt kf5
    {"\033[17~", SCAN_F6},   // xterm, rxvt, linux kf6
    {"\033[18~", SCAN_F7},   // xterm, rxvt, linux kf7
    {"\033[19~", SCAN_F8},   // xterm, rxvt, linux kf8
    {"\033[20~", SCAN_F9},   // xterm, rxvt, linux kf9
    {"\033[21~", SCAN_F10},  // xterm, rxvt, linux kf10
    {"\033[23~", SCAN_F11},  // xterm, rxvt kf11
    {"\033[24~", SCAN_F12},  // xterm, rxvt kf12
};

// What the bytes at the front of the input make.
enum class Outcome { key, dropped, incomplete };
struct Step {
    Outcome outcome;
    std::size_t used = 0;  // bytes taken, for a key or a drop
    int key = 0;
};

constexpr Step incomplete{Outcome::incomplete};
constexpr Step drop(std::size_t used) { return {Outcome::dropped, used}; }
constexpr Step key(std::size_t used, int k) { return {Outcome::key, used, k}; }

unsigned byte_at(std::string_view in, std::size_t i) { return static_cast<unsigned char>(in[i]); }

// The extended key of a whole sequence, or a drop of it when no row names it.
Step lookup(std::string_view seq, std::size_t used) {
    for (const KeySequence& k : key_sequences)
        if (k.bytes == seq) return key(used, KEY_EXTENDED | k.scan);
    return drop(used);
}

// ESC [, then parameters (0x30-0x3F) and intermediates (0x20-0x2F) in any
// order, then a final byte (0x40-0x7E).  The Linux console's function keys
// are ESC [ [ and a letter.
Step csi(std::string_view in) {
    if (in.size() >= 3 && in[2] == '[') {
        if (in.size() == 3) return incomplete;
        return lookup(in.substr(0, 4), 4);
    }
    std::size_t i = 2;
    int first = -1;  // the first parameter, digits before any ';'
    bool more_params = false;
    while (i < in.size() && byte_at(in, i) >= 0x20 && byte_at(in, i) <= 0x3F) {
        const char c = in[i];
        if (c >= '0' && c <= '9' && !more_params) first = (first < 0 ? 0 : first) * 10 + (c - '0');
        else if (c == ';') more_params = true;
        if (first > 9999) first = 9999;
        ++i;
    }
    if (i == in.size()) return incomplete;
    const unsigned fin = byte_at(in, i);
    if (fin < 0x40 || fin > 0x7E) return drop(i);  // not a sequence after all: drop what came before
    char seq[8] = {'\033', '['};
    std::size_t n = 2;
    if (fin == '~') {
        if (first < 0) return drop(i + 1);
        n = static_cast<std::size_t>(std::to_chars(seq + n, seq + sizeof seq - 1, first).ptr - seq);
    }
    seq[n++] = static_cast<char>(fin);
    return lookup({seq, n}, i + 1);
}

// ESC O and a letter: the keys of application mode.
Step ss3(std::string_view in) {
    if (in.size() == 2) return incomplete;
    return lookup(in.substr(0, 3), 3);
}

Step escape(std::string_view in) {
    if (in.size() == 1) return incomplete;
    switch (in[1]) {
    case '[': return csi(in);
    case 'O': return ss3(in);
    case '\033': return key(1, KEY_ESC);  // Esc, then another sequence or Esc
    default: return drop(2);              // Alt + key: not a key the programs know
    }
}

// A character with a code page 437 byte becomes that byte.
Step utf8(std::string_view in) {
    if (utf8_incomplete(in)) return incomplete;
    std::size_t used = 0;
    const long cp = decode_utf8(in, &used);
    if (cp < 0) return drop(used);
    const int byte = unicode_to_cp437(static_cast<char32_t>(cp));
    if (byte < 0x80) return drop(used);  // no byte, or a disguised ASCII
    return key(used, byte);
}

Step decode(std::string_view in) {
    const char b = in[0];
    if (b == '\033') return escape(in);
    for (const ByteKey& k : byte_keys)
        if (k.byte == b) return key(1, k.key);
    if (b == '\0') return drop(1);  // Ctrl-@: a bare 0 would read as an extended key
    if (byte_at(in, 0) < 0x80) {
        // A letter and the combining mark after it in the same input (NFD
        // text: o + U+0301) are one key, the composed letter (ó).
        std::size_t used = 0;
        if (const int c = composed_cp437(byte_at(in, 0), in.substr(1), &used); c >= 0)
            return key(1 + used, c);
        return key(1, static_cast<int>(byte_at(in, 0)));
    }
    return utf8(in);
}

}  // namespace

void KeyDecoder::push(std::uint8_t byte) {
    if (len_ == cap) len_ = 0;  // a runaway sequence: drop it whole
    buf_[len_++] = byte;
}

void KeyDecoder::consume(std::size_t n) {
    std::memmove(buf_, buf_ + n, len_ - n);
    len_ -= n;
}

bool KeyDecoder::next(int* k, bool timed_out) {
    while (len_ > 0) {
        const Step step = decode({reinterpret_cast<const char*>(buf_), len_});
        if (step.outcome == Outcome::incomplete) {
            if (!timed_out) return false;
            if (len_ == 1 && buf_[0] == '\033') {
                consume(1);
                *k = KEY_ESC;
                return true;
            }
            // A sequence cut short: drop it rather than guess.
            len_ = 0;
            return false;
        }
        consume(step.used);
        if (step.outcome == Outcome::key) {
            *k = step.key;
            return true;
        }
    }
    return false;
}
