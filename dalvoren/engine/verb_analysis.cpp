// analyse_verb: split the known prefixes off, then fill each
// derived field from the irregular tables, the ending rules or the
// regular default.  Every write into the record is bounds-checked: a
// string that would not fit its field stops the program rather than
// spill into the next field (analysis_fuzz_test proves none does).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cp437.h"
#include "tables.h"
#include "verb_analysis.h"

namespace {

const FirstLetterIndex<gerund_stem_count> gerund_stem_index{gerund_stem_table};
const FirstLetterIndex<participle_count> participle_index{participle_table};
const FirstLetterIndex<future_stem_count> future_stem_index{future_stem_table};
const FirstLetterIndex<subjunctive_stem_count> subjunctive_stem_index{subjunctive_stem_table};
const FirstLetterIndex<imperative_count> imperative_index{imperative_table};
const FirstLetterIndex<strong_preterite_count> strong_preterite_index{strong_preterite_table};
const FirstLetterIndex<present_stem_count> present_stem_index{present_stem_table};

// A working string: a field and one more letter for respell_stem.
using Work = char[FIELD_CAP + 1];

[[noreturn]] void overflow(const char* text) {
    std::fprintf(stderr, "dalvoren: analysis: \"%s\" overflows a field\n", text);
    std::abort();
}

template <std::size_t N>
void set(char (&field)[N], const char* text) {
    std::size_t n = std::strlen(text);
    if (n >= N) overflow(text);
    std::memcpy(field, text, n + 1);
}

template <std::size_t N>
void append(char (&field)[N], const char* text) {
    std::size_t have = std::strlen(field);
    std::size_t n = std::strlen(text);
    if (have + n >= N) overflow(text);
    std::memcpy(field + have, text, n + 1);
}


bool ends_with(const char* s, const char* tail) {
    std::size_t n = std::strlen(s), t = std::strlen(tail);
    return t <= n && std::memcmp(s + n - t, tail, t) == 0;
}

char theme_vowel(const VerbAnalysis& v) {
    return v.theme_ending[0];
}

// P comes off when it is shorter than the stem and begins it.
bool split_off(VerbAnalysis& v, const char* p) {
    std::size_t n = 0;
    while (p[n] && p[n] == v.stem[n]) ++n;
    if (p[n] != 0 || v.stem[n] == 0) return false;  // not a proper beginning of the stem
    append(v.prefix, p);
    strip_leading(v.stem, n);
    strip_leading(v.infinitive, n);
    return true;
}

// The prefixes: two passes over the prefix lists.
void split_prefixes(VerbAnalysis& v) {
    v.prefix[0] = 0;
    if (std::strlen(v.stem) <= 2) return;  // caer, reír, ser, ir, dar, ver
    // First pass: every entry that fits comes off, in table order.
    if (!in_list(first_prefix_exceptions, v.infinitive))
        for (const char* p : first_prefixes) split_off(v, p);
    // Second pass: the first entry that fits, only it.
    if (!in_list(second_prefix_exceptions, v.infinitive))
        for (const char* p : second_prefixes)
            if (split_off(v, p)) break;
}

// The gerund stem.
void find_gerund_stem(VerbAnalysis& v) {
    if (const char* g = lookup_indexed(gerund_stem_table, gerund_stem_index, v.infinitive)) {
        set(v.gerund_stem, g);
    } else if (ends_with(v.infinitive, "eír"_cp437)) {
        set(v.gerund_stem, v.stem);  // reír r, freír fr, sonreír sonr
        v.gerund_stem[std::strlen(v.gerund_stem) - 1] = 0;
    } else {
        set(v.gerund_stem, v.stem);
    }
    if (v.gerund_stem[0] == 0 || theme_vowel(v) == 'a') return;
    // huir huy, construir struy, argüir rguy; sigu and irgu stay.
    Work copy;
    set(copy, v.gerund_stem);
    respell_stem(copy, 'a', theme_vowel(v));
    std::size_t n = std::strlen(copy);
    if (n > 0 && copy[n - 1] == 'u') {
        append(copy, "y");
        set(v.gerund_stem, copy);
    }
}

// The stem respelled for a, followed by the theme ending (steps 5 and 6).
void make_working_word(const VerbAnalysis& v, Work& w) {
    set(w, v.stem);
    respell_stem(w, 'a', theme_vowel(v));
    append(w, v.theme_ending);
}

// w with the rule's ending cut off and its replacement appended.
template <std::size_t N>
void apply_rule(char (&field)[N], const char* w, const EndingRule& rule) {
    Work result;
    set(result, w);
    result[std::strlen(w) - std::strlen(rule.ending)] = 0;
    append(result, rule.replacement);
    set(field, result);
}

// The subjunctive stem: its table, else the ending rules.
void find_subjunctive_stem(VerbAnalysis& v, const char* w) {
    if (const char* s = lookup_indexed(subjunctive_stem_table, subjunctive_stem_index, v.infinitive))
        set(v.subjunctive_stem, s);
    else if (const EndingRule* r = matching_rule(subjunctive_ending_rules, w))
        apply_rule(v.subjunctive_stem, w, *r);
}

// The present stem: its table, else the ending rules, else the stem.
void find_present_stem(VerbAnalysis& v, const char* w) {
    if (const char* s = lookup_indexed(present_stem_table, present_stem_index, v.infinitive))
        set(v.present_stem, s);
    else if (const EndingRule* r = matching_rule(present_ending_rules, w))
        apply_rule(v.present_stem, w, *r);
    else
        set(v.present_stem, v.stem);
}

// The singular imperative.
void find_imperative_singular(VerbAnalysis& v) {
    if (v.prefix[0] == 0 && same_word(v.infinitive, "ver")) {
        set(v.imperative_singular, "vé"_cp437);
    } else {
        if (const char* s = lookup_indexed(imperative_table, imperative_index, v.infinitive)) set(v.imperative_singular, s);
        if ((same_word(v.prefix, "ben") || same_word(v.prefix, "mal")) && same_word(v.infinitive, "decir"))
            set(v.imperative_singular, "dí"_cp437);
    }
    if (v.imperative_singular[0] == 0) {
        set(v.imperative_singular, v.present_stem);
        append(v.imperative_singular, theme_vowel(v) == 'a' ? "a" : "e");
    }
}

void copy_forms(char (&forms)[6][FIELD_CAP], const FormSet& set_of, bool vos_mode) {
    for (int p = 0; p < 6; ++p) set(forms[p], form_of(set_of, p, vos_mode));
}

// The whole form sets and the strong preterite stem.
void find_whole_forms(VerbAnalysis& v, bool vos_mode) {
    const FormSet* present = nullptr;
    if (v.prefix[0] != 0 && same_word(v.infinitive, "ver"))
        present = &prefixed_ver_present;
    else
        present = irregular_present(v.infinitive);
    if (present) copy_forms(v.present_forms, *present, vos_mode);

    if (same_word(v.infinitive, "ser") || same_word(v.infinitive, "ir"))
        copy_forms(v.preterite_forms, ser_ir_preterite, vos_mode);

    if (v.preterite_forms[0][0] == 0)
        if (const char* s = lookup_indexed(strong_preterite_table, strong_preterite_index, v.infinitive))
            set(v.strong_preterite_stem, s);
}

}  // namespace

void strip_leading(char* s, std::size_t n) {
    std::memmove(s, s + n, std::strlen(s + n) + 1);
}

void analyse_verb(VerbAnalysis& v, bool vos_mode) {
    split_prefixes(v);
    find_gerund_stem(v);
    if (const char* p = lookup_indexed(participle_table, participle_index, v.infinitive)) set(v.participle, p);
    if (const char* f = lookup_indexed(future_stem_table, future_stem_index, v.infinitive)) {
        set(v.future_stem, f);
    } else {
        set(v.future_stem, v.stem);  // reír reir: no accent
        append(v.future_stem, v.theme_ending);
    }
    Work w;
    make_working_word(v, w);
    find_subjunctive_stem(v, w);
    find_present_stem(v, w);
    find_imperative_singular(v);
    find_whole_forms(v, vos_mode);
}
