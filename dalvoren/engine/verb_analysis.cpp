// analyse_verb: split the known prefixes off, then fill each
// derived field from the irregular tables, the ending rules or the
// regular default.  Every field is a Text: a string that would not fit is
// cut and the record says so (overflowed()); analysis_fuzz_test proves
// that no accepted infinitive gets there.
#include <algorithm>

#include "cp437.h"
#include "pc.h"
#include "tables.h"
#include "verb_analysis.h"

namespace {

const FirstLetterIndex gerund_stem_index{gerund_stem_table};
const FirstLetterIndex participle_index{participle_table};
const FirstLetterIndex future_stem_index{future_stem_table};
const FirstLetterIndex subjunctive_stem_index{subjunctive_stem_table};
const FirstLetterIndex imperative_index{imperative_table};
const FirstLetterIndex strong_preterite_index{strong_preterite_table};
const FirstLetterIndex present_stem_index{present_stem_table};
const SortedList first_exceptions{first_prefix_exceptions};
const SortedList second_exceptions{second_prefix_exceptions};

// A working string: a field and one more letter for respell_stem.
using Work = Text<FIELD_LETTERS + 1>;

char theme_vowel(const VerbAnalysis& v) { return v.theme_ending[0]; }

// P comes off when it is shorter than the stem and begins it.
bool split_off(VerbAnalysis& v, std::string_view p) {
    if (p.size() >= v.stem.size() || v.stem[0] != p[0] || !v.stem.starts_with(p)) return false;
    v.prefix += p;
    v.stem.erase_front(p.size());
    v.infinitive.erase_front(p.size());
    return true;
}

// The prefixes: two passes over the prefix lists.
void split_prefixes(VerbAnalysis& v) {
    v.prefix.clear();
    if (v.stem.size() <= 2) return;  // caer, reír, ser, ir, dar, ver
    if (const std::string_view* both = lookup(double_prefix_table, v.infinitive)) {
        split_off(v, *both);
        return;
    }
    // First pass: every entry that fits comes off, in table order.
    if (!first_exceptions.has(v.infinitive))
        for (std::string_view p : first_prefixes) split_off(v, p);
    // Second pass: the first entry that fits, only it.
    if (!second_exceptions.has(v.infinitive))
        for (std::string_view p : second_prefixes)
            if (split_off(v, p)) break;
}

// The letters of a table's value for key that come before what a shorter
// key of the same table gives: com of compus (componer, as poner: pus),
// bs of bstendr (tener: tendr); 0 when no shorter key does.
std::size_t compound_lead(std::span<const KeyValue> table, std::string_view key, std::string_view value) {
    for (const KeyValue& row : table) {
        const std::size_t lead = key.size() - row.key.size();
        if (row.key.size() < key.size() && key.ends_with(row.key) && value.size() > lead &&
            value.substr(0, lead) == key.substr(0, lead) && value.substr(lead) == row.value)
            return lead;
    }
    return 0;
}

// The gerund stem.
void find_gerund_stem(VerbAnalysis& v) {
    if (const std::string_view* g = lookup_indexed(gerund_stem_table, gerund_stem_index, v.infinitive)) {
        v.gerund_stem = *g;
        mark_table_stem(v.marks.gerund_stem, v.stem, *g);
    } else if (v.infinitive.ends_with("eír"_cp437)) {
        v.gerund_stem = v.stem;  // reír r, freír fr, sonreír sonr
        v.gerund_stem.pop_back();
    } else {
        v.gerund_stem = v.stem;
    }
    if (v.gerund_stem.empty() || theme_vowel(v) == 'a') return;
    // huir huy, construir struy, argüir rguy; sigu and irgu stay.
    Work copy = v.gerund_stem.view();
    respell_stem(copy, 'a', theme_vowel(v));
    if (copy.back() == 'u') {
        copy += 'y';
        v.gerund_stem = copy.view();
        FieldMarks& m = v.marks.gerund_stem;  // huy: the y is the spelling of i between vowels
        if (m.size() + 1 != v.gerund_stem.size())
            mark_whole(m, v.gerund_stem.view().substr(1), origin::REGULAR);
        m += origin::SPELLING;
    }
}

// The stem respelled for a, followed by the theme ending (steps 5 and 6).
Work working_word(const VerbAnalysis& v) {
    Work w = v.stem.view();
    respell_stem(w, 'a', theme_vowel(v));
    w += v.theme_ending;
    return w;
}

// w with the rule's ending cut off and its replacement appended.
void apply_rule(Field& field, std::string_view w, const EndingRule& rule) {
    field = w.substr(0, w.size() - rule.ending.size());
    field += rule.replacement;
}

// The marks of a present stem from row `row` of present_stem_table: its
// changed letters, and the change and group for the explanation.
void mark_present_row(VerbAnalysis& v, const std::string_view* row) {
    std::size_t i = 0;
    while (i < present_stem_table.size() && &present_stem_table[i].value != row) ++i;
    int group = 0;
    while (group < 5 && i >= present_stem_group_start[group + 1]) ++group;
    v.marks.present_group = group;
    if (group < 5)
        mark_vowel_change(v.marks.present_stem, v.stem, *row, group < 2 ? 2 : 1, &v.marks.present_from,
                          &v.marks.present_to);
    else
        mark_change(v.marks.present_stem, v.stem, *row, origin::STEM, &v.marks.present_from,
                    &v.marks.present_to);
}

// The subjunctive stem: its table, else the ending rules.
void find_subjunctive_stem(VerbAnalysis& v, std::string_view w) {
    if (const std::string_view* s =
            lookup_indexed(subjunctive_stem_table, subjunctive_stem_index, v.infinitive)) {
        v.subjunctive_stem = *s;
        mark_table_stem(v.marks.subjunctive_stem, v.stem, *s,
                        compound_lead(subjunctive_stem_table, v.infinitive, *s));
    } else if (const EndingRule* r = matching_rule(subjunctive_ending_rules, w)) {
        apply_rule(v.subjunctive_stem, w, *r);
        mark_table_stem(v.marks.subjunctive_stem, v.stem, v.subjunctive_stem);  // the -zc- stems
    }
}

// The present stem: its table, else the ending rules, else the stem.
void find_present_stem(VerbAnalysis& v, std::string_view w) {
    if (const std::string_view* s = lookup_indexed(present_stem_table, present_stem_index, v.infinitive)) {
        v.present_stem = *s;
        mark_present_row(v, s);
    } else if (const EndingRule* r = matching_rule(present_ending_rules, w)) {
        apply_rule(v.present_stem, w, *r);
        if (v.present_stem.view() != v.stem.view())  // guar: averiguo, no change
            mark_change(v.marks.present_stem, v.stem, v.present_stem, origin::STEM, &v.marks.present_from,
                        &v.marks.present_to);
    } else v.present_stem = v.stem;
}

// The infinitive as entered: the prefix split off and the rest.
Field whole_infinitive(const VerbAnalysis& v) {
    Field whole = v.prefix;
    whole += v.infinitive;
    return whole;
}

// The n-th other value (from 1) of field for v's verb, or nullptr.
const std::string_view* other_value(const VerbAnalysis& v, int n, OtherField field) {
    const Field whole = whole_infinitive(v);
    for (std::size_t i = 0; i < other_form_count; ++i)
        if (other_forms[i].field == field && other_forms[i].key == whole.view() && --n == 0)
            return &other_forms[i].value;
    return nullptr;
}

// The other value of a whole verb's field, the prefix taken off it.
void take_other(const VerbAnalysis& v, int other, OtherField field, Field& value) {
    if (other == 0) return;
    if (const std::string_view* o = other_value(v, other, field)) value = o->substr(v.prefix.size());
}

// Whether every other value of v's verb begins with the prefix split off.
bool others_keep_prefix(const VerbAnalysis& v) {
    const Field whole = whole_infinitive(v);
    for (std::size_t i = 0; i < other_form_count; ++i)
        if (other_forms[i].key == whole.view() && !other_forms[i].value.starts_with(v.prefix)) return false;
    return true;
}

// The singular imperative.  Only decir itself has di: its compounds take
// -dice (bendice, predice, contradice).
void find_imperative_singular(VerbAnalysis& v) {
    if (const std::string_view* s = lookup_indexed(imperative_table, imperative_index, v.infinitive)) {
        v.imperative_singular = *s;
        mark_irregular(v.marks.imperative_singular, *s, compound_lead(imperative_table, v.infinitive, *s));
    }
    if (!v.prefix.empty() && v.infinitive == "decir") {
        v.imperative_singular = "dice";
        v.marks.imperative_singular = ".s..";  // e>i, as dices
    }
    if (v.imperative_singular.empty()) {
        v.imperative_singular = v.present_stem;
        v.imperative_singular += theme_vowel(v) == 'a' ? 'a' : 'e';
        FieldMarks& m = v.marks.imperative_singular;  // the present stem's marks and the ending
        m.clear();
        if (!v.marks.present_stem.empty()) m.assign(v.marks.present_stem).push_back(origin::REGULAR);
    }
}

void copy_forms(Field (&forms)[PERSON_COUNT], const FormSet& set_of, bool vos_mode) {
    for (int p = 0; p < PERSON_COUNT; ++p) forms[p] = form_of(set_of, p, vos_mode);
}

// The whole form sets and the strong preterite stem.
void find_whole_forms(VerbAnalysis& v, bool vos_mode) {
    const FormSet* present = nullptr;
    if (!v.prefix.empty() && v.infinitive == "ver") present = &prefixed_ver_present;
    else if (!v.prefix.empty() && v.infinitive == "dar") present = &prefixed_dar_present;
    else present = irregular_present(v.infinitive);
    if (present) {
        copy_forms(v.present_forms, *present, vos_mode);
        v.marks.present_forms = present_set_marks(v.infinitive, !v.prefix.empty());
    }

    if (v.infinitive == "ser" || v.infinitive == "ir") {
        copy_forms(v.preterite_forms, ser_ir_preterite, vos_mode);
        v.marks.preterite_forms = &ser_ir_preterite_marks;
    }

    if (v.preterite_forms[FIRST_SINGULAR].empty())
        if (const std::string_view* s =
                lookup_indexed(strong_preterite_table, strong_preterite_index, v.infinitive)) {
            v.strong_preterite_stem = *s;
            v.marks.strong_preterite = true;
            if (const std::size_t lead = compound_lead(strong_preterite_table, v.infinitive, *s))
                mark_irregular(v.marks.strong_preterite_stem, *s, lead);
        }
}

}  // namespace

std::size_t hiatus_vowel(std::string_view prefix, std::string_view stem) {
    constexpr std::string_view vowels = "aeiou";
    if (prefix.empty() || vowels.find(prefix.back()) == std::string_view::npos) return std::string_view::npos;
    const std::size_t at = !stem.empty() && stem[0] == 'h' ? 1 : 0;
    if (at >= stem.size() || (stem[at] != 'i' && stem[at] != 'u')) return std::string_view::npos;
    if (stem.find_first_of(vowels, at + 1) != std::string_view::npos) return std::string_view::npos;
    return at;
}

void accent_hiatus(std::string_view prefix, Field& stem) {
    const std::size_t at = hiatus_vowel(prefix, stem);
    if (at != std::string_view::npos)
        stem.set(at, static_cast<char>(stem[at] == 'i' ? letter::I_ACUTE : letter::U_ACUTE));
}

bool VerbAnalysis::overflowed() const {
    bool cut = infinitive.overflowed() || entered.overflowed() || theme_ending.overflowed() ||
               stem.overflowed() || prefix.overflowed() || gerund_stem.overflowed() ||
               participle.overflowed() || future_stem.overflowed() || subjunctive_stem.overflowed() ||
               present_stem.overflowed() || imperative_singular.overflowed() ||
               strong_preterite_stem.overflowed();
    for (int p = 0; p < PERSON_COUNT; ++p)
        cut = cut || present_forms[p].overflowed() || preterite_forms[p].overflowed();
    return cut;
}

void analyse_verb(VerbAnalysis& v, bool vos_mode, int other) {
    if (const std::string_view* as = lookup(conjugated_as_table, v.infinitive)) {
        v.infinitive = *as;
        v.stem = as->substr(0, as->size() - 2);
    }
    split_prefixes(v);
    if (v.prefix.size() >= 2) v.marks.prefix = prefix_mark(v);
    if (other != 0 && !others_keep_prefix(v))  // desolar desuelo: the whole verb's forms
        start_analysis(v, whole_infinitive(v), v.theme_ending[0]);
    find_gerund_stem(v);
    if (const std::string_view* p = lookup_indexed(participle_table, participle_index, v.infinitive)) {
        v.participle = *p;
        // Marked from the first letter the regular participle would not
        // have: escri-to (escribido), h-echo (hacido).
        Work regular = v.stem.view();
        regular += theme_vowel(v) == 'a' ? "ado" : "ido";
        std::size_t same = 0;
        while (same < p->size() && same < regular.size() && (*p)[same] == regular[same]) ++same;
        mark_irregular(v.marks.participle, *p,
                       std::max(same, compound_lead(participle_table, v.infinitive, *p)));
    }
    take_other(v, other, OtherField::PARTICIPLE, v.participle);
    // bendecir and maldecir have a regular future: bendeciré.
    const bool regular_future = (v.prefix == "ben" || v.prefix == "mal") && v.infinitive == "decir";
    const std::string_view* f = lookup_indexed(future_stem_table, future_stem_index, v.infinitive);
    if (f && !regular_future) {
        v.future_stem = *f;
        mark_irregular(v.marks.future_stem, *f, compound_lead(future_stem_table, v.infinitive, *f));
    } else {
        v.future_stem = v.stem;  // reír reir: no accent
        v.future_stem += v.theme_ending;
    }
    take_other(v, other, OtherField::FUTURE_STEM, v.future_stem);
    const Work w = working_word(v);
    find_subjunctive_stem(v, w);
    take_other(v, other, OtherField::SUBJUNCTIVE_STEM, v.subjunctive_stem);
    find_present_stem(v, w);
    if (const std::size_t at = hiatus_vowel(v.prefix, v.present_stem); at != std::string_view::npos) {
        FieldMarks& m = v.marks.present_stem;  // rehúso: the accent a stem change
        if (m.size() != v.present_stem.size()) mark_whole(m, v.present_stem, origin::REGULAR);
        m.set(at, origin::STEM);
        if (v.marks.present_from.empty()) {
            const bool i = v.present_stem[at] == 'i';
            v.marks.present_from = i ? "i" : "u";
            v.marks.present_to = i ? "\xa1" : "\xa3";  // í, ú
        }
    }
    accent_hiatus(v.prefix, v.present_stem);
    take_other(v, other, OtherField::PRESENT_STEM, v.present_stem);
    find_imperative_singular(v);
    take_other(v, other, OtherField::IMPERATIVE, v.imperative_singular);
    find_whole_forms(v, vos_mode);
}

bool other_analysis(const VerbAnalysis& v, bool vos_mode, int n, VerbAnalysis& other) {
    const Field whole = whole_infinitive(v);
    // The n-th analysis exists while some field has an n-th value.
    int fields[static_cast<int>(OtherField::PARTICIPLE) + 1] = {};  // rows so far, by field
    bool found = false;
    for (std::size_t i = 0; i < other_form_count; ++i)
        if (other_forms[i].key == whole.view())
            found |= ++fields[static_cast<int>(other_forms[i].field)] == n;
    if (n < 1 || !found) return false;
    start_analysis(other, whole, v.theme_ending[0]);
    analyse_verb(other, vos_mode, n);
    return true;
}
