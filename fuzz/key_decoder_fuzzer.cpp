// Terminal input bytes through the key decoder, once with the timeout only
// at the end and once after every byte: every key is a valid PC key, and a
// timeout leaves nothing pending.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console.h"
#include "key_decoder.h"

namespace {

void check_key(int k) {
    const bool plain = k > 0 && k < 256 && k != 127 && k != 10;
    const bool extended = (k & ~0xFF) == KEY_EXTENDED && (k & 0xFF) > 0;
    if (!plain && !extended) std::abort();
}

void decode(const std::uint8_t* data, std::size_t size, bool timeout_each_byte) {
    KeyDecoder d;
    int k;
    for (std::size_t i = 0; i < size; ++i) {
        d.push(data[i]);
        while (d.next(&k, false)) check_key(k);
        if (timeout_each_byte) {
            while (d.next(&k, true)) check_key(k);
            if (d.pending()) std::abort();
        }
    }
    while (d.next(&k, true)) check_key(k);
    if (d.pending()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decode(data, size, false);
    decode(data, size, true);
    return 0;
}
