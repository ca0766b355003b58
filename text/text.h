// Text of at most Cap bytes, kept in place (no heap) and always
// zero-terminated.  Inside the system text is code page 437 bytes.
//
// One overflow rule for every write: what does not fit is left out, the
// text keeps the Cap bytes that fit and remembers that it was cut
// (overflowed()).  No operation reads or writes past the buffer, whatever
// its argument; callers whose text must never be cut check overflowed().
#pragma once

#include <cstddef>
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
    constexpr Text& assign(std::string_view s) { return clear().append(s); }
    constexpr Text& append(std::string_view s) {
        std::size_t n = s.size();
        if (n > Cap - len_) {
            n = Cap - len_;
            cut_ = true;
        }
        for (std::size_t i = 0; i < n; ++i) buf_[len_ + i] = s[i];
        len_ += n;
        buf_[len_] = '\0';
        return *this;
    }
    constexpr Text& push_back(char c) { return append(std::string_view(&c, 1)); }
    constexpr Text& operator+=(std::string_view s) { return append(s); }
    constexpr Text& operator+=(char c) { return push_back(c); }

    // Replace the byte at i (ignored past the end).
    constexpr void set(std::size_t i, char c) {
        if (i < len_ && c != '\0') buf_[i] = c;
    }
    // Keep the first n bytes (all of them when n is larger).
    constexpr void truncate(std::size_t n) {
        if (n >= len_) return;
        len_ = n;
        buf_[len_ < Cap ? len_ : Cap] = '\0';
    }
    constexpr void pop_back() { truncate(len_ ? len_ - 1 : 0); }
    // Drop the first n bytes.
    constexpr void erase_front(std::size_t n) {
        if (n > len_) n = len_;
        for (std::size_t i = n; i <= len_; ++i) buf_[i - n] = buf_[i];
        len_ -= n;
    }

    constexpr bool starts_with(std::string_view s) const { return view().starts_with(s); }
    constexpr bool ends_with(std::string_view s) const { return view().ends_with(s); }
    friend constexpr bool operator==(const Text& a, std::string_view b) { return a.view() == b; }

private:
    char buf_[Cap + 1] = {};
    std::size_t len_ = 0;
    bool cut_ = false;
};
