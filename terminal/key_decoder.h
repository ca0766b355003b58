// Terminal input bytes to the PC's key codes: a byte, or KEY_EXTENDED |
// scan code.  Pure: bytes and the passing of time go in, keys come out, so
// a lone Esc is told from the start of an escape sequence by a timeout the
// caller measures.
#pragma once

#include <cstddef>
#include <cstdint>

struct KeyDecoder {
    // Add one input byte.
    void push(std::uint8_t byte);
    // Take the next decoded key into *key.  Returns false when nothing can
    // be decoded yet: the pending bytes may be the start of a longer
    // sequence.  With timed_out set (no byte came for a while), pending
    // bytes are decided: a lone Esc is Esc, a truncated sequence is dropped.
    bool next(int* key, bool timed_out);
    // Bytes waiting for more input.
    bool pending() const { return len_ > 0; }
    // No room for another byte: decode before the next push.
    bool full() const { return len_ == cap; }

private:
    void consume(std::size_t n);

    static constexpr std::size_t cap = 32;
    std::uint8_t buf_[cap] = {};
    std::size_t len_ = 0;
};
