// Text of at most Cap bytes, kept in place (no heap) and always
// zero-terminated.  Inside the system text is code page 437 bytes.
//
// One overflow rule for every write: what does not fit is left out, the
// text keeps the Cap bytes that fit and remembers that it was cut
// (overflowed()).  No operation reads or writes past the buffer, whatever
// its argument; callers whose text must never be cut check overflowed().
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

template <std::size_t Cap>
struct Text {
    static constexpr std::size_t capacity() { return Cap; }

    constexpr Text() = default;
    constexpr Text(std::string_view s) { append(s); }  // NOLINT: implicit by design
    constexpr Text(const char* s) : Text(std::string_view(s ? s : "")) {}

    constexpr std::size_t size() const { return len_; }
    constexpr bool empty() const { return len_ == 0; }
    constexpr bool overflowed() const { return cut_; }
    constexpr const char* c_str() const { return buf_; }
    constexpr std::string_view view() const { return {buf_, len_}; }
    constexpr operator std::string_view() const { return view(); }

    // The byte at i, or 0 at and past the end.
    constexpr char operator[](std::size_t i) const { return i < len_ ? buf_[i] : '\0'; }
    constexpr char back() const { return len_ ? buf_[len_ - 1] : '\0'; }

    constexpr Text& clear() {
        len_ = 0;
        buf_[0] = '\0';
        cut_ = false;
        return *this;
    }
    constexpr Text& assign(std::string_view s) {
        len_ = 0;  // append writes the terminator
        cut_ = false;
        return append(s);
    }
    // s may be a part of this text: copy_n copies front to back, so the
    // bytes it reads are read before they are written.
    constexpr Text& append(std::string_view s) {
        const std::size_t n = std::min(s.size(), Cap - len_);
        if (n < s.size()) cut_ = true;
        std::copy_n(s.data(), n, buf_ + len_);
        len_ = static_cast<Length>(len_ + n);
        buf_[len_] = '\0';
        return *this;
    }
    constexpr Text& push_back(char c) {
        const std::size_t len = len_;
        if (len == Cap) {
            cut_ = true;
            return *this;
        }
        buf_[len] = c;
        buf_[len + 1] = '\0';
        len_ = static_cast<Length>(len + 1);
        return *this;
    }
    constexpr Text& operator+=(std::string_view s) { return append(s); }
    constexpr Text& operator+=(char c) { return push_back(c); }

    // Replace the byte at i (ignored past the end).
    constexpr void set(std::size_t i, char c) {
        if (i < len_ && c != '\0') buf_[i] = c;
    }
    // Keep the first n bytes (all of them when n is larger).
    constexpr void truncate(std::size_t n) {
        if (n >= len_) return;
        len_ = static_cast<Length>(n);
        buf_[len_ < Cap ? len_ : Cap] = '\0';  // bounded as the compiler can see
    }
    constexpr void pop_back() { truncate(len_ ? len_ - 1 : 0); }
    // Drop the first n bytes.
    constexpr void erase_front(std::size_t n) {
        if (n > len_) n = len_;
        std::copy_n(buf_ + n, len_ - n + 1, buf_);  // the terminator too
        len_ = static_cast<Length>(len_ - n);
    }

    constexpr bool starts_with(std::string_view s) const { return view().starts_with(s); }
    constexpr bool ends_with(std::string_view s) const { return view().ends_with(s); }
    friend constexpr bool operator==(const Text& a, std::string_view b) { return a.view() == b; }

private:
    char buf_[Cap + 1] = {};
    // The smallest type that holds Cap: records of many short texts stay small.
    using Length = std::conditional_t<(Cap < 256), std::uint8_t,
                                      std::conditional_t<(Cap < 65536), std::uint16_t, std::size_t>>;
    Length len_ = 0;
    bool cut_ = false;
};
