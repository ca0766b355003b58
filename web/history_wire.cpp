/*
 * Packs answers and due forms into strings and unpacks them again. The writers append fields with
 * put, and the parsers pull them back through Reader in the same order; no field carries a name,
 * so a change to one side needs the same change to the other. Parsing fills a local value and
 * hands it over only when the whole string was good.
 */
#include "history_wire.h"

#include <charconv>
#include <cstdint>

namespace {

// The length counts bytes, not characters: pedir becomes 5:pedir.
void put(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
}
// Numbers travel as decimal text in the same frame: -1 becomes 2:-1.
void put(std::string& out, std::int64_t n) { put(out, std::to_string(n)); }

// Reads the fields of a wire string in order; ok() turns false at the
// first malformed one and stays false.
class Reader {
public:
    explicit Reader(std::string_view wire) : rest_(wire) {}
    bool ok() const { return ok_; }
    bool done() const { return rest_.empty(); }

    std::string text() {
        std::size_t size = 0;
        const auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), size);
        const std::size_t digits = static_cast<std::size_t>(end - rest_.data());
        // digits is checked against the remaining size first, so the subtraction cannot wrap. For
        // 5:tener it gives 7 - 1 - 1 = 5, just enough; a length of 6 fails.
        if (ec != std::errc{} || digits == 0 || digits >= rest_.size() || rest_[digits] != ':' ||
            size > rest_.size() - digits - 1) {
            ok_ = false;
            // With nothing left, each later read fails as well. done() is then true, so callers
            // must ask ok() too.
            rest_ = {};
            return {};
        }
        std::string field(rest_.substr(digits + 1, size));
        rest_.remove_prefix(digits + 1 + size);
        return field;
    }

    std::int64_t number() {
        const std::string t = text();
        std::int64_t n = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        // The number must fill its field: 12x is refused.
        if (ec != std::errc{} || end != t.data() + t.size() || t.empty()) ok_ = false;
        return n;
    }
    int small() {
        const std::int64_t n = number();
        if (n < INT32_MIN || n > INT32_MAX) ok_ = false;
        return ok_ ? static_cast<int>(n) : 0;
    }

private:
    std::string_view rest_;
    bool ok_ = true;
};

}  // namespace

std::string answer_to_wire(const Answer& a) {
    std::string out;
    put(out, a.item);
    put(out, a.group);
    put(out, a.tense);
    put(out, a.person);
    put(out, a.mode);
    put(out, a.form);
    put(out, a.tries);
    put(out, a.points);
    put(out, a.right ? 1 : 0);
    put(out, a.gave_up ? 1 : 0);
    put(out, static_cast<std::int64_t>(a.typed.size()));
    for (const std::string& t : a.typed) put(out, t);
    put(out, static_cast<std::int64_t>(a.slips.size()));
    for (const std::string& t : a.slips) put(out, t);
    return out;
}

bool answer_from_wire(std::string_view wire, Answer* a) {
    Reader r(wire);
    Answer got;
    got.item = r.text();
    got.group = r.text();
    got.tense = r.text();
    got.person = r.small();
    got.mode = r.text();
    got.form = r.text();
    got.tries = r.small();
    got.points = r.small();
    got.right = r.number() != 0;
    got.gave_up = r.number() != 0;
    const std::int64_t typed = r.number();
    // Testing ok() on each turn ends a huge count at the first field that is not there; a negative
    // count runs no turns and is refused below.
    for (std::int64_t i = 0; r.ok() && i < typed; ++i) got.typed.push_back(r.text());
    const std::int64_t slips = r.number();
    for (std::int64_t i = 0; r.ok() && i < slips; ++i) got.slips.push_back(r.text());
    if (!r.ok() || !r.done() || typed < 0 || slips < 0) return false;
    *a = std::move(got);
    return true;
}

std::string due_forms_to_wire(const std::vector<DueForm>& forms) {
    std::string out;
    for (const DueForm& f : forms) {
        put(out, f.verb);
        put(out, f.tense);
        put(out, f.person);
        put(out, f.due_ms);
    }
    return out;
}

bool due_forms_from_wire(std::string_view wire, std::vector<DueForm>* forms) {
    Reader r(wire);
    std::vector<DueForm> got;
    // No count is sent: forms are read until the string runs out, so an empty string is an empty
    // list.
    while (r.ok() && !r.done()) {
        DueForm f;
        f.verb = r.text();
        f.tense = r.text();
        f.person = r.small();
        f.due_ms = r.number();
        if (r.ok()) got.push_back(std::move(f));
    }
    if (!r.ok()) return false;
    *forms = std::move(got);
    return true;
}
