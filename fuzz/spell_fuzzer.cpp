// A numbers --spell argument: taken exactly when it is decimal digits of a
// value up to 32767 (a minus sign before them only when the value is 0),
// and then spelled as lower-case words with single blanks between them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "spell_number.h"

namespace {

// The value the argument should give, by a different road: -1 if refused.
long expected(std::string_view s) {
    const bool minus = !s.empty() && s[0] == '-';
    if (minus) s.remove_prefix(1);
    if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return -1;
    const std::size_t first = s.find_first_not_of('0');
    if (first == std::string_view::npos) return 0;
    if (minus || s.size() - first > 5) return -1;
    const long value = std::stol(std::string(s.substr(first)));
    return value <= 32767 ? value : -1;
}

bool is_word_letter(unsigned char c) {
    // a-z and the code page 437 letters á é í ó ú ñ ü.
    return (c >= 'a' && c <= 'z') || c == 0xA0 || c == 0x82 || c == 0xA1 || c == 0xA2 || c == 0xA3 ||
           c == 0xA4 || c == 0x81;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view arg(reinterpret_cast<const char*>(data), size);
    const int n = parse_spell_argument(arg);
    if (n != expected(arg)) std::abort();
    if (n < 0) return 0;
    const std::string words = spelled_words(static_cast<std::uint16_t>(n));
    if (words.empty() || words.front() == ' ' || words.back() == ' ' || words.find("  ") != std::string::npos)
        std::abort();
    for (unsigned char c : words)
        if (c != ' ' && !is_word_letter(c)) std::abort();
    return 0;
}
