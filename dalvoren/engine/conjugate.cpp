// The --conjugate mode: command-line words through the entry check, the
// analysis and every tense builder, out as TAB-separated UTF-8 lines.
#include "conjugate.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "cp437.h"
#include "printable.h"
#include "tenses.h"
#include "verb_analysis.h"

namespace {

// A verb as the line editor would have delivered it: lower-case code page
// 437 letters, at most ENTRY_LETTERS.  False for anything it could not have
// produced.
bool entry_text(const char* utf8, char (&text)[FIELD_CAP]) {
    const std::string_view s(utf8);
    std::size_t pos = 0, n = 0;
    while (pos < s.size()) {
        long cp = decode_utf8(s, &pos);
        if (cp < 0) return false;
        if ((cp >= 'A' && cp <= 'Z') || cp == 0xC1 || cp == 0xC9 || cp == 0xCD || cp == 0xD3 ||
            cp == 0xDA || cp == 0xD1 || cp == 0xDC)
            cp += 0x20;  // capitals, the Spanish ones too
        const int byte = unicode_to_cp437(static_cast<char32_t>(cp));
        if (byte < 0 || !is_entry_letter(static_cast<unsigned char>(byte)) || n == ENTRY_LETTERS)
            return false;
        text[n++] = static_cast<char>(byte);
    }
    text[n] = 0;
    return n > 0;
}

// The UTF-8 bytes of each code page 437 byte.
struct Utf8 {
    char bytes[3];
    unsigned char n;
};

constexpr std::array<Utf8, 256> make_utf8_table() {
    std::array<Utf8, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = cp437_to_unicode[b];
        Utf8& u = table[b];
        if (cp < 0x80) {
            u = {{static_cast<char>(cp), 0, 0}, 1};
        } else if (cp < 0x800) {
            u = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
        } else {
            u = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (cp & 0x3F))},
                 3};
        }
    }
    return table;
}

constexpr std::array<Utf8, 256> utf8_of = make_utf8_table();

// Output into a fixed buffer; what does not fit is dropped.
class Out {
public:
    Out(char* buf, std::size_t cap) : buf_(buf), cap_(cap) {}

    void byte(char c) {
        if (n_ < cap_) buf_[n_++] = c;
    }
    void ascii(const char* s) {
        while (*s) byte(*s++);
    }
    // A code page 437 text as UTF-8.
    void text(const char* s) {
        const std::size_t len = std::strlen(s);
        if (cap_ - n_ < 3 * len) {  // near the end: byte by byte
            for (; *s; ++s) {
                const Utf8& u = utf8_of[static_cast<unsigned char>(*s)];
                for (unsigned k = 0; k < u.n; ++k) byte(u.bytes[k]);
            }
            return;
        }
        char* out = buf_ + n_;  // a local, so that the stores cannot alias it
        for (std::size_t i = 0; i < len; ++i) {
            const auto b = static_cast<unsigned char>(s[i]);
            if (b < 0x80) {
                *out++ = static_cast<char>(b);
            } else {
                const Utf8& u = utf8_of[b];
                std::memcpy(out, u.bytes, 3);
                out += u.n;
            }
        }
        n_ = static_cast<std::size_t>(out - buf_);
    }
    void line(const char* name, const PersonForms& forms) {
        ascii(name);
        for (const auto& f : forms.form) {
            byte('\t');
            text(f);
        }
        byte('\n');
    }
    std::size_t size() const { return n_; }

private:
    char* buf_;
    std::size_t cap_;
    std::size_t n_ = 0;
};

}  // namespace

std::size_t conjugation_text(const char* verb, bool vos, char* buf, std::size_t cap) {
    char text[FIELD_CAP];
    char theme = 0;
    if (!entry_text(verb, text) || !complete_infinitive(text, &theme)) return 0;

    VerbAnalysis v;
    start_analysis(v, text, theme);
    analyse_verb(v, vos);
    Conjugation c;
    build_all(v, vos, c);

    Out out(buf, cap);
    out.ascii("verb\t");
    out.text(text);
    out.ascii("\nmeaning\t");
    if (const char* meaning = lookup_meaning(text)) out.text(meaning);
    out.byte('\n');
    out.line("present", c.present);
    out.line("future", c.future);
    out.line("imperfect", c.imperfect);
    out.line("preterite", c.preterite);
    out.line("present_subjunctive", c.present_subjunctive);
    out.line("imperfect_subjunctive", c.imperfect_subjunctive);
    out.line("conditional", c.conditional);
    out.ascii("imperative");
    for (int p = 1; p < 6; ++p) {
        const ImperativeRow& row = c.imperative.row[p];
        out.byte('\t');
        out.text(row.affirmative);
        if (row.has_negative) {
            out.text(imperative_negation);
            out.text(row.negative);
        }
    }
    out.ascii("\nparticiples\t");
    out.text(c.participles.gerund);
    out.byte('\t');
    out.text(c.participles.past);
    out.ascii("\n\n");
    return out.size();
}

int run_conjugate(int count, const char* const* verbs, bool vos, std::FILE* out, std::FILE* err) {
    int status = 0;
    char buf[CONJUGATION_TEXT_CAP];
    for (int i = 0; i < count; ++i) {
        const std::size_t n = conjugation_text(verbs[i], vos, buf, sizeof buf);
        if (n == 0) {
            std::fprintf(err, "dalvoren: %s: SELECTION NOT VALID\n",
                         printable(verbs[i], SHOWN_ARGUMENT_CHARS).c_str());
            status = 1;
            continue;
        }
        if (std::fwrite(buf, 1, n, out) != n) break;
    }
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "dalvoren: cannot write the tables: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}
