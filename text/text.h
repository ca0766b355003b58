// Text of at most Cap bytes, kept in place (no heap) and always
// zero-terminated.  Inside the system text is code page 437 bytes.
//
// One overflow rule for every write: what does not fit is left out, the
// text keeps the Cap bytes that fit and remembers that it was cut
// (overflowed()).  No operation reads or writes past the buffer, whatever
// its argument; callers whose text must never be cut check overflowed().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <string_view>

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
    // A text of this capacity: its whole buffer as one fixed-size move.
    template <class Same>
    requires std::is_same_v<Same, Text>
    constexpr Text& assign(const Same& other) {
        if (std::is_constant_evaluated() || &other == this) return assign(other.view());
        std::memcpy(buf_, other.buf_, sizeof buf_);
        len_ = other.len_;
        cut_ = false;
        return *this;
    }
    // The n letters of s, an array padded with zeros after them: with room
    // for the whole array one fixed-size move, the padding the terminator.
    template <std::size_t N>
    constexpr Text& append_padded(const char (&s)[N], std::size_t n) {
        if (std::is_constant_evaluated() || n >= N || len_ + N > Cap + 1 || s[n] != '\0')
            return append(std::string_view(s, n < N ? n : N));
        std::memcpy(buf_ + len_, s, N);
        len_ = static_cast<Length>(len_ + n);
        return *this;
    }
    constexpr Text& append(std::string_view s) {
        const std::size_t len = len_;
        std::size_t n = s.size();
        if (n > Cap - len) {
            n = Cap - len;
            cut_ = true;
        }
        if (std::is_constant_evaluated()) {
            for (std::size_t i = 0; i < n; ++i) buf_[len + i] = s[i];
        } else {
            copy_bytes(buf_ + len, s.data(), n);
        }
        buf_[len + n] = '\0';
        len_ = static_cast<Length>(len + n);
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
        buf_[len_ < Cap ? len_ : Cap] = '\0';
    }
    constexpr void pop_back() { truncate(len_ ? len_ - 1 : 0); }
    // Drop the first n bytes.
    constexpr void erase_front(std::size_t n) {
        if (n > len_) n = len_;
        for (std::size_t i = n; i <= len_; ++i) buf_[i - n] = buf_[i];
        len_ = static_cast<Length>(len_ - n);
    }

    constexpr bool starts_with(std::string_view s) const { return view().starts_with(s); }
    constexpr bool ends_with(std::string_view s) const { return view().ends_with(s); }
    friend constexpr bool operator==(const Text& a, std::string_view b) { return a.view() == b; }

private:
    // n bytes from s to d; short copies inline, as fixed-size moves that
    // overlap rather than a call (the common appends are a few letters).
    static void copy_bytes(char* d, const char* s, std::size_t n) {
        if constexpr (Cap >= 8) {
            if (n > 16) {
                std::memmove(d, s, n);
                return;
            }
            if (n >= 8) {
                copy_ends<std::uint64_t>(d, s, n);
                return;
            }
        }
        if constexpr (Cap >= 4) {
            if (n >= 4) {
                copy_ends<std::uint32_t>(d, s, n);
                return;
            }
        }
        if (n >= 2) copy_ends<std::uint16_t>(d, s, n);
        else if (n == 1) *d = *s;
    }
    // n bytes (sizeof(Word) <= n <= 2 * sizeof(Word)) as a first and a last
    // word, both read before either is written.
    template <class Word>
    static void copy_ends(char* d, const char* s, std::size_t n) {
        Word first, last;
        std::memcpy(&first, s, sizeof first);
        std::memcpy(&last, s + n - sizeof last, sizeof last);
        std::memcpy(d, &first, sizeof first);
        std::memcpy(d + n - sizeof last, &last, sizeof last);
    }

    char buf_[Cap + 1] = {};
    // The smallest type that holds Cap: records of many short texts stay small.
    using Length = std::conditional_t<(Cap < 256), std::uint8_t,
                                      std::conditional_t<(Cap < 65536), std::uint16_t, std::size_t>>;
    Length len_ = 0;
    bool cut_ = false;
};
