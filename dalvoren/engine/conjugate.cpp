// The --conjugate mode: command-line words through the entry check, the
// analysis and every tense builder, out as TAB-separated UTF-8 lines.
#include "conjugate.h"

#include <cstring>

#include "cp437.h"
#include "meanings.h"
#include "origins.h"
#include "pronominal.h"
#include "tenses.h"
#include "verb_analysis.h"

namespace {

// A verb as the line editor would have delivered it: lower-case code page
// 437 letters, at most ENTRY_LETTERS, each letter and a combining mark after
// it composed as NFC composes them.  False for anything it could not have
// produced.
bool entry_text(std::string_view utf8, EntryWord& text) {
    std::size_t pos = 0;
    text.clear();
    while (pos < utf8.size()) {
        long cp = decode_utf8(utf8, &pos);
        if (cp < 0) return false;
        std::size_t used = 0;  // a decomposed letter (NFD soñar) composed first
        if (const int c = composed_cp437(static_cast<char32_t>(cp), utf8.substr(pos), &used); c >= 0) {
            cp = cp437_to_unicode[c];
            pos += used;
        }
        if ((cp >= 'A' && cp <= 'Z') || cp == 0xC1 || cp == 0xC9 || cp == 0xCD || cp == 0xD3 || cp == 0xDA ||
            cp == 0xD1 || cp == 0xDC)
            cp += 0x20;  // capitals, the Spanish ones too
        const int byte = unicode_to_cp437(static_cast<char32_t>(cp));
        if (byte < 0 || !is_entry_letter(static_cast<unsigned char>(byte)) || text.size() == ENTRY_LETTERS)
            return false;
        text += static_cast<char>(byte);
    }
    return !text.empty();
}

// A verb's table as it is written: UTF-8 into the caller's text, which
// records an overflow as every Text does.
struct TableWriter {
    ConjugationText& out;

    void ascii(std::string_view s) { out.append(s); }
    void ascii(char c) { out.push_back(c); }
    // A form or a meaning, its first FORM_LETTERS bytes, encoded at once:
    // each glyph's whole four-byte record is copied and the end moved by
    // its size (the local buffer has a record's slack), then one append.
    void text(std::string_view cp437) {
        cp437 = cp437.substr(0, FORM_LETTERS);
        char utf8[3 * FORM_LETTERS + 1];
        std::size_t n = 0;
        for (char c : cp437) {
            const Utf8Glyph& g = cp437_utf8[static_cast<unsigned char>(c)];
            static_assert(sizeof g == 4);
            std::memcpy(utf8 + n, &g, 4);
            n += g.size;
        }
        out.append(std::string_view(utf8, n));
    }
};

// A row: its name, then each cell after a TAB.
void write_row(TableWriter& out, const Tense& tense, const TenseForms& forms) {
    out.ascii(tense.name);
    for (int i = tense.first_cell; i < tense.end_cell; ++i) {
        const TenseCell& cell = forms.cell[i];
        out.ascii('\t');
        out.text(cell.form);
        if (cell.has_negative()) {
            out.ascii(imperative_negation);
            out.text(cell.negative);
        }
    }
    out.ascii('\n');
}

// The row's marks: its name and "_spans", then each cell's marks after a
// TAB, the imperative's "/no " regular.
void write_spans(TableWriter& out, const Tense& tense, const TenseForms& forms, const TenseSpans& spans) {
    out.ascii(tense.name);
    out.ascii("_spans");
    for (int i = tense.first_cell; i < tense.end_cell; ++i) {
        out.ascii('\t');
        out.ascii(spans.form[i].view().substr(0, FORM_LETTERS));
        if (forms.cell[i].has_negative()) {
            out.ascii("....");
            out.ascii(spans.negative[i].view().substr(0, FORM_LETTERS));
        }
    }
    out.ascii('\n');
}

}  // namespace

bool conjugation_text(std::string_view verb, bool vos, ConjugationText& out, bool explain) {
    out.clear();
    EntryWord text;
    char theme = 0;
    if (!entry_text(verb, text)) return false;
    const bool reflexive = is_pronominal_entry(text);
    if (!complete_infinitive(text, &theme)) return false;

    // Kept from one verb to the next: building overwrites every cell, and
    // a fresh record and table would be zeroed first, each time.
    static thread_local VerbAnalysis v;
    static thread_local Conjugation c;
    start_analysis(v, text, theme);
    analyse_verb(v, vos);
    if (!explain) build_all(v, vos, c, reflexive);

    TableWriter w{out};
    w.ascii("verb\t");
    w.text(text);
    if (reflexive) w.ascii("se");
    w.ascii("\nmeaning\t");
    if (const char* meaning =
            reflexive ? lookup_pronominal_meaning(text.view()) : lookup_verb_meaning(text.c_str()))
        w.text(meaning);
    w.ascii('\n');
    if (explain) {
        WhyText why;
        Field shown = text.view();
        if (reflexive) shown += "se";
        explain_verb(v, shown, why);
        w.ascii("why\t");
        for (std::size_t at = 0; at < why.size(); at += FORM_LETTERS)
            w.text(why.view().substr(at, FORM_LETTERS));
        w.ascii('\n');
        static thread_local ConjugationSpans spans;
        build_all_spans(v, vos, c, reflexive, spans);
        for (int t = 0; t < TENSE_COUNT; ++t) {
            write_row(w, tenses[t], c.tense[t]);
            write_spans(w, tenses[t], c.tense[t], spans.tense[t]);
        }
    } else {
        for (int t = 0; t < TENSE_COUNT; ++t) write_row(w, tenses[t], c.tense[t]);
    }
    w.ascii('\n');
    if (!out.overflowed()) return true;
    out.clear();
    return false;
}
