// The marks the analysis gives a field as it takes it, the marks of the
// tables of whole forms, and the verb's explanation.
#include "origins.h"

#include <algorithm>

#include "cp437.h"
#include "meanings.h"
#include "pc.h"
#include "tables.h"
#include "tenses.h"
#include "verb_analysis.h"

namespace {

using std::string_view;
using namespace origin;

// The marks of the whole forms, as a grammar tells them: in haber's
// present only habéis is regular (vos has as tú); the accent of estás, and of
// the prefixed ver and dar (prevés, desdás), where the norm writes one.
struct KeyedMarks {
    string_view key;
    FormSetMarks marks;
};
constexpr KeyedMarks present_marks[] = {
    {"dar", {{"..i", "...", "..", ".....", "....", "..."}, "..."}},
    {"estar", {{"....i", "...i.", "...i", ".......", "......", "...i."}, "...i."}},
    {"haber", {{"ii", "iii", "ii", "ii...", "......", "iii"}, "iii"}},
    {"ir", {{"iii", "iii", "ii", "iiiii", "iiii", "iii"}, "iii"}},
    {"saber", {{"ii", ".....", "....", ".......", "......", "....."}, "....."}},
    {"ser", {{"iii", "iiii", "ii", "iiiii", "iiii", "iii"}, "iii"}},
    {"ver", {{".i.", "...", "..", ".....", "....", "..."}, "..."}},
};
constexpr FormSetMarks prefixed_ver_marks = {{".i.", ".o.", ".o", ".....", ".o..", ".o."}, ".o."};
constexpr FormSetMarks prefixed_dar_marks = {{"..i", ".o.", ".o", ".....", ".o..", ".o."}, ".o."};

bool raised(char from, char to) { return (from == 'e' && to == 'i') || (from == 'o' && to == 'u'); }

void append_arrow(WhyText& out, string_view from, string_view to) {
    out += from;
    out += '\x1a';  // →
    out += to;
}

// A verb the student knows: one with a meaning in the tables.
bool known_verb(string_view infinitive) {
    Text<FIELD_LETTERS> z = infinitive;
    return !z.overflowed() && lookup_verb_meaning(z.c_str()) != nullptr;
}

// The model of each group of present_stem_table, by theme vowel a, e, i.
// clang-format off
constexpr string_view group_models[6][3] = {
    {"acertar", "entender", "sentir"}, {"contar", "volver", "dormir"}, {"", "", "pedir"},
    {"enviar", "", "prohibir"},        {"aullar", "", "reunir"},       {"", "", ""},
};
// clang-format on

// The ending rules of the present: the verb each is modelled on.
string_view rule_model(string_view infinitive) {
    if (infinitive.ends_with("uir")) return "huir";
    if (infinitive.ends_with("e\xa1r")) return "re\xa1r";
    if (infinitive.ends_with("o\xa1r")) return "o\xa1r";
    if (infinitive.ends_with("uar")) return "actuar";
    if (infinitive.ends_with("iar")) return "enviar";
    return "";
}

}  // namespace

const FormSetMarks ser_ir_preterite_marks = {{"ii.", "ii....", "ii.", "ii....", "ii......", "ii...."},
                                             "ii...."};

void mark_whole(FieldMarks& marks, string_view value, char mark) {
    marks.clear();
    for (std::size_t i = 0; i < value.size(); ++i) marks.push_back(mark);
}

void mark_change(FieldMarks& marks, string_view stem, string_view value, char mark, Text<8>* from,
                 Text<8>* to) {
    std::size_t a = 0;
    while (a < stem.size() && a < value.size() && stem[a] == value[a]) ++a;
    std::size_t b = 0;
    while (b < stem.size() - a && b < value.size() - a &&
           stem[stem.size() - 1 - b] == value[value.size() - 1 - b])
        ++b;
    // A letter added is shown with the vowel it grew from: jug, jueg (u
    // to ue); err, yerr (e to ye).
    if (a + b == stem.size() && a + b < value.size()) {
        const string_view added = value.substr(a, value.size() - b - a);
        const bool vowels = added.find_first_not_of("aeiou") == string_view::npos;
        if (vowels && a > 0) --a;
        else if (a == 0 && b > 0) --b;
    }
    mark_whole(marks, value, REGULAR);
    for (std::size_t i = a; i < value.size() - b; ++i) marks.set(i, mark);
    if (from) *from = stem.substr(a, stem.size() - b - a);
    if (to) *to = value.substr(a, value.size() - b - a);
}

void mark_vowel_change(FieldMarks& marks, string_view stem, string_view value, std::size_t to_letters,
                       Text<8>* from, Text<8>* to) {
    std::size_t at = stem.size();
    for (std::size_t i = stem.size(); i-- > 0;) {
        const char c = stem[i];
        if (c != 'a' && c != 'e' && c != 'i' && c != 'o' && c != 'u') continue;
        if (c == 'u' && i > 0 && (stem[i - 1] == 'g' || stem[i - 1] == 'q')) continue;
        at = i;
        break;
    }
    if (at == stem.size() ||
        at + to_letters > value.size()) {  // not the table's change: the letters that differ
        mark_change(marks, stem, value, STEM, from, to);
        return;
    }
    mark_whole(marks, value, REGULAR);
    for (std::size_t i = at; i < at + to_letters; ++i) marks.set(i, STEM);
    *from = stem.substr(at, 1);
    *to = value.substr(at, to_letters);
}

void mark_irregular(FieldMarks& marks, string_view value, std::size_t lead) {
    mark_whole(marks, value, IRREGULAR);
    for (std::size_t i = 0; i < lead && i < value.size(); ++i) marks.set(i, REGULAR);
}

void mark_table_stem(FieldMarks& marks, string_view stem, string_view value, std::size_t lead) {
    if (value == stem) {
        marks.clear();
        return;
    }
    // crezqu (crec), ozqu (oc), evanezqu (evanesc): a z before the c,
    // kept as qu for the -a and -o endings
    if (value.ends_with("zqu") && stem.ends_with("c")) {
        const string_view head = value.substr(0, value.size() - 3);
        if (head == stem.substr(0, stem.size() - 1) ||
            (stem.ends_with("sc") && head == stem.substr(0, stem.size() - 2))) {
            mark_whole(marks, value, REGULAR);
            marks.set(head.size(), STEM);
            marks.set(head.size() + 1, STORED);
            marks.set(head.size() + 2, STORED);
            return;
        }
    }
    if (value.size() == stem.size()) {
        bool vowels_only = true;
        for (std::size_t i = 0; i < stem.size(); ++i)
            if (stem[i] != value[i] && !raised(stem[i], value[i])) vowels_only = false;
        if (vowels_only) {
            mark_change(marks, stem, value, STEM);
            return;
        }
    }
    mark_irregular(marks, value, lead);
}

const FormSetMarks* present_set_marks(string_view infinitive, bool prefixed) {
    if (prefixed && infinitive == "ver") return &prefixed_ver_marks;
    if (prefixed && infinitive == "dar") return &prefixed_dar_marks;
    for (const KeyedMarks& row : present_marks)
        if (row.key == infinitive) return &row.marks;
    return nullptr;
}

char prefix_mark(const VerbAnalysis& v) {
    // a single letter (a + costar, o + poner) is seldom a prefix a student sees
    return v.prefix.size() >= 2 && known_verb(v.infinitive) ? PREFIX : REGULAR;
}

unsigned why_bits_of_tense(string_view name) {
    using namespace why_in;
    struct Row {
        string_view name;
        unsigned bits;
    };
    // clang-format off
    static constexpr Row rows[] = {
        {"present", PRESENT}, {"future", FUTURE}, {"imperfect", IMPERFECT}, {"preterite", PRETERITE},
        {"present_subjunctive", PRESENT_SUBJUNCTIVE}, {"imperfect_subjunctive", IMPERFECT_SUBJUNCTIVE},
        {"conditional", CONDITIONAL}, {"imperative", IMPERATIVE}, {"participles", why_in::GERUND | PARTICIPLE},
    };
    // clang-format on
    for (const Row& r : rows)
        if (r.name == name) return r.bits;
    // A periphrasis shows the verb's form after its auxiliary: the past
    // participle after haber, the gerund after estar; the infinitive after
    // ir a is every verb's own.
    const Tense* tense = tense_named(name);
    if (!tense || !tense->auxiliary.any()) return 0;
    switch (tense->auxiliary.main) {
    case MainForm::PARTICIPLE: return PARTICIPLE;
    case MainForm::PRESENT_PARTICIPLE: return why_in::GERUND;
    case MainForm::INFINITIVE: return 0;
    }
    return 0;
}

void explain_verb(const VerbAnalysis& v, string_view infinitive, WhyText& out, WhyShows* shows) {
    using namespace why_in;
    const AnalysisMarks& m = v.marks;
    const char theme = v.theme_ending[0];
    const bool pronominal = infinitive.ends_with("se") && !v.infinitive.view().ends_with("se");
    const string_view bare = pronominal ? infinitive.substr(0, infinitive.size() - 2) : infinitive;
    out.assign(infinitive).append(": ");
    const std::size_t start = out.size();
    if (shows) shows->count = 0;
    // A new part, seen in the tenses of `bits`; told when it says more
    // than the prefix and the spelling rules.
    bool told = false;
    auto part = [&](unsigned bits, bool spelling = false) -> WhyText& {
        told = told || !spelling;
        if (out.size() > start) out += "; ";
        if (shows && shows->count < WHY_PARTS) shows->part[shows->count++] = bits;
        return out;
    };
    // The part "des- + hacer" names the longest verb that a prefix of the
    // tables leaves of the word, as the word is made: des- + aparecer,
    // auto- + imponer (not desa- + parecer, autoim- + poner), but entre- +
    // tener and pro- + poner (ent and pr are no prefixes).
    const string_view prefix = v.prefix.view();
    auto is_prefix = [](string_view p) {
        auto in = [&](std::span<const string_view> list) {
            return std::find(list.begin(), list.end(), p) != list.end();
        };
        return in(first_prefixes) || in(second_prefixes);
    };
    std::size_t cut = prefix.size();
    if (m.prefix == PREFIX)
        for (std::size_t i = 2; i < prefix.size(); ++i) {
            Text<FIELD_LETTERS> verb = prefix.substr(i);
            verb += v.infinitive.view();
            if (is_prefix(prefix.substr(0, i)) && known_verb(verb.view())) {
                cut = i;
                break;
            }
        }
    // A stem or form the explanation names, as the student sees it: with
    // the prefix, or what that part leaves of it (impong- after auto- + imponer).
    auto named = [&](string_view s) -> WhyText& {
        out.append(m.prefix == PREFIX ? prefix.substr(cut) : prefix);
        return out.append(s);
    };
    if (m.prefix == PREFIX)
        part(ALL, true)
            .append(prefix.substr(0, cut))
            .append("- + ")
            .append(prefix.substr(cut))
            .append(v.infinitive);
    const std::size_t after_prefix = out.size();

    // The present stem's change.
    constexpr unsigned stressed = PRESENT | PRESENT_SUBJUNCTIVE | IMPERATIVE;
    if (!m.present_from.empty() || !m.present_to.empty()) {
        const int g = m.present_group;
        const string_view model = g >= 0 ? group_models[g][theme == 'a'   ? 0
                                                           : theme == 'e' ? 1
                                                                          : 2]
                                         : rule_model(v.infinitive);
        WhyText& o = part(stressed);
        if (!model.empty() && model != bare) o.append("like ").append(model).append(", ");
        if (m.present_from.empty()) o.append(m.present_to).append(" added when stressed");
        else {
            append_arrow(o, m.present_from, m.present_to);
            o.append(" when stressed");
        }
    }
    // The raised vowel of the gerund (pidiendo, durmiendo), and where the
    // verb raises it too: the preterite's 3rd persons and what follows them
    // when the preterite is not a strong one, the subjunctive's 1pl and 2pl
    // of an -ir verb whose stem is not a table's.
    const string_view sm = m.subjunctive_stem;
    if (!m.gerund_stem.empty() && m.gerund_stem.view().find(STEM) != string_view::npos) {
        const std::size_t at = m.gerund_stem.view().find(STEM);
        const string_view from = v.stem.view().substr(at, 1), to = v.gerund_stem.view().substr(at, 1);
        const bool weak_preterite = !m.strong_preterite && !m.preterite_forms;
        WhyText& o = part(why_in::GERUND | (weak_preterite ? PRETERITE | IMPERFECT_SUBJUNCTIVE : 0));
        append_arrow(o, from, to);
        o.append(weak_preterite ? " in the gerund, 3rd-person preterite and imperfect subjunctive"
                                : " in the gerund");
        if (theme == 'i' && sm.find(IRREGULAR) == string_view::npos && sm.find(STORED) == string_view::npos) {
            WhyText& p = part(PRESENT_SUBJUNCTIVE | IMPERATIVE);
            append_arrow(p, from, to);
            p.append(" in the 1pl and 2pl present subjunctive");
        }
    }
    // An -eír verb's e raised to the i that stands for it: r + iendo, rio,
    // riera, riamos.
    if (v.infinitive.view().ends_with("e\xa1r")) {
        part(why_in::GERUND | PRETERITE | IMPERFECT_SUBJUNCTIVE)
            .append("e\x1ai in the gerund, 3rd-person preterite and imperfect subjunctive");
        part(PRESENT_SUBJUNCTIVE | IMPERATIVE).append("e\x1ai in the 1pl and 2pl present subjunctive");
    }
    // The -zc- verbs, and the wholly irregular subjunctive stem.
    if (sm.find(STORED) != string_view::npos) {
        part(stressed)
            .append(bare == "conocer" ? "like parecer, " : "like conocer, ")
            .append("c\x1azc before a and o");
    } else if (!sm.empty() && sm.find(IRREGULAR) != string_view::npos) {
        Text<FIELD_LETTERS> shown = v.subjunctive_stem.view();
        respell_stem(shown, 'o', theme);
        if (m.present_forms) {
            part(PRESENT_SUBJUNCTIVE | IMPERATIVE).append("irregular subjunctive stem ");
            named(shown).append("-");
        } else {
            part(stressed).append("irregular present 1sg and subjunctive stem ");
            named(shown).append("-");
        }
    }
    // The spelling rule: the stem's last consonant kept before a new vowel.
    // Only where a form shows it: the stem before a or o (e in the
    // a-verbs) is not a table's irregular one (hag, pong) or kept
    // respelled (crezqu).
    const char vowel = theme == 'a' ? 'e' : 'o';
    const bool subjunctive = !v.subjunctive_stem.empty();
    const string_view base = subjunctive ? v.subjunctive_stem.view() : v.present_stem.view();
    const string_view base_marks = subjunctive ? m.subjunctive_stem.view() : m.present_stem.view();
    const Respelling r = respelling(base, vowel, theme);
    if ((!r.add.empty() || r.cut) && !base.empty()) {
        const std::size_t at = base.size() - (r.cut ? r.cut : 1);
        const char mark = base_marks.size() == base.size() ? base_marks[at] : REGULAR;
        if (mark == REGULAR || mark == STEM) {
            // busc c>qu; pag g>gu, averigu gu>gü, sigu gu>g: with the letter before
            const bool wider = r.cut == 0 || r.add.empty() || r.add == "\x81" || r.add == "u";
            const std::size_t from =
                wider && base.size() > r.cut ? base.size() - r.cut - 1 : base.size() - r.cut;
            WhyText& o = part((theme == 'a' ? PRETERITE : PRESENT) | PRESENT_SUBJUNCTIVE | IMPERATIVE, true);
            Text<8> to = base.substr(from, base.size() - r.cut - from);
            to += r.add;
            append_arrow(o, base.substr(from), to);
            o.append(theme == 'a' ? " before e" : " before a and o");
        }
    }
    const char g_last = v.gerund_stem.back();
    if (theme != 'a' && (g_last == 'a' || g_last == 'e' || g_last == 'o' || m.gerund_stem.back() == SPELLING))
        part(PRETERITE | IMPERFECT_SUBJUNCTIVE | why_in::GERUND, true).append("i\x1ay between vowels");
    // The whole present forms: the 1sg alone (sé, doy, veo), or those the
    // marks call irregular (soy, eres, es ...).
    if (m.present_forms) {
        int irregular = 0;
        bool first_only = true;
        for (int p = 0; p < PERSON_COUNT; ++p)
            if (m.present_forms->form[p].find(IRREGULAR) != string_view::npos) {
                ++irregular;
                first_only = first_only && p == FIRST_SINGULAR;
            }
        WhyText& o = part(PRESENT);
        if (irregular <= 1) {
            o.append("irregular present 1sg ");
            named(v.present_forms[FIRST_SINGULAR]);
        } else {
            o.append("irregular present");
            const char* sep = " ";
            for (int p = 0; p < PERSON_COUNT; ++p)
                if (m.present_forms->form[p].find(IRREGULAR) != string_view::npos) {
                    o.append(sep);
                    named(v.present_forms[p]);
                    sep = ", ";
                }
        }
    }
    // The three irregular imperfects.
    if (const string_view imperfect = v.infinitive == "ser"   ? "era"
                                      : v.infinitive == "ir"  ? "iba"
                                      : v.infinitive == "ver" ? "ve\xa1"
                                                                "a"
                                                              : "";
        !imperfect.empty()) {
        part(IMPERFECT).append("irregular imperfect ");
        named(imperfect);
    }
    constexpr unsigned preterite = PRETERITE | IMPERFECT_SUBJUNCTIVE;
    if (m.strong_preterite) {
        part(preterite).append("irregular preterite stem ");
        named(v.strong_preterite_stem).append("-");
    }
    if (m.preterite_forms) {
        part(preterite).append("irregular preterite ");
        named(v.preterite_forms[FIRST_SINGULAR]);
    }
    if (v.infinitive == "dar")
        part(preterite).append("-er endings in the preterite and imperfect subjunctive: di, diera");
    if (!m.future_stem.empty()) {
        part(FUTURE | CONDITIONAL).append("irregular stem ");
        named(v.future_stem).append("- in the future and conditional");
    }
    // bendecir and maldecir: bendecido, maldecido, as the participle builder writes them.
    const bool regular_participle = (v.prefix == "ben" || v.prefix == "mal") && v.infinitive == "decir";
    if (!m.participle.empty() && !regular_participle) {
        WhyText& o = part(PARTICIPLE);
        // -scribir after a prefix that is no verb of its own (describir, inscribir)
        if (m.prefix != PREFIX && !v.prefix.empty() && v.infinitive.view().ends_with("scribir"))
            o.append("like escribir, ");
        o.append("irregular participle ");
        named(v.participle);
    }
    if (!m.imperative_singular.empty() && m.imperative_singular[0] == IRREGULAR) {
        // As the drill shows it: its accent (obtén), a pronominal verb's
        // with its pronoun (vete, atente).
        TenseForms forms;
        build_tense(*tense_named("imperative"), v, false, pronominal, forms);
        part(IMPERATIVE).append("irregular imperative ").append(forms.cell[SECOND_SINGULAR].form);
    }
    // A prefix before a verb that only the spelling rules change explains
    // nothing of its forms, and is seldom the word's make-up (tra- + bajar,
    // auto- + rizar): it goes.
    if (m.prefix == PREFIX && !told) {
        const WhyText rest = out.view().substr(std::min(out.size(), after_prefix + 2));
        out.truncate(start);
        out.append(rest.view());
        if (shows && shows->count > 0) {
            std::copy(shows->part + 1, shows->part + shows->count, shows->part);
            shows->part[--shows->count] = 0;
        }
    }
    if (out.size() == start) out.append("regular");
}
