// The irregular verb tables, and the small lookups that read
// them.  The data lives in tables.cpp; it is constant, also in vos mode:
// the three form sets carry their vos 2pl value beside the vosotros one,
// and whoever reads an entry chooses by the vos flag (form_of).
//
// Every string is code page 437 (the letters of pc.h).  Tables are
// searched from the first entry; the first match wins.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "persons.h"

// A key table row: a bare infinitive and its value.
struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// A rule table row: an ending of the working word and what replaces it.
struct EndingRule {
    std::string_view ending;
    std::string_view replacement;
};

// Six forms, 1sg to 3pl; form[SECOND_PLURAL] is the vosotros one, vos_2pl
// the vos one.
struct FormSet {
    std::string_view form[PERSON_COUNT];
    std::string_view vos_2pl;
};

// A row of irregular_presents.
// clang-format off
struct KeyedFormSet {
    std::string_view key;
    FormSet forms;
};
// clang-format on

// Every table's size is its rows' count in tables.cpp: a span here, so
// that a row is added there and nowhere else.

// Prefix lists (order matters) and exception lists (whole infinitives).
extern const std::span<const std::string_view> first_prefixes;
extern const std::span<const std::string_view> second_prefixes;
extern const std::span<const std::string_view> first_prefix_exceptions;
extern const std::span<const std::string_view> second_prefix_exceptions;

// Whole infinitives: the prefixes of a double compound; the verb another is
// conjugated as.
extern const std::span<const KeyValue> double_prefix_table;
extern const std::span<const KeyValue> conjugated_as_table;
// Defective verbs whose lacking 1sg present and present subjunctive the
// norm supplies from an a-verb: infinitive -> that verb.
extern const std::span<const KeyValue> supplied_by_ar_verb;
// The tenses the norm gives a verb nothing for (a defective verb's, an
// auxiliary's own progressive): whole infinitive -> the rows' names,
// blank-separated.
extern const std::span<const KeyValue> lacking_tenses;

// The other forms the norm accepts beside the shown ones: a field of the
// analysis of the whole verb (no prefix split) and its other value, keyed
// by the whole infinitive; a second row of the same field is a third form.
// The drill shows the analysis's own and takes any; --conjugate prints
// its own.
enum class OtherField {
    PRESENT_STEM,
    SUBJUNCTIVE_STEM,
    FUTURE_STEM,
    IMPERATIVE,
    PARTICIPLE
};  // PARTICIPLE last
struct OtherForm {
    std::string_view key;
    OtherField field;
    std::string_view value;
};
extern const OtherForm other_forms[];
extern const std::size_t other_form_count;

// Key tables of stems and participles, keyed by bare infinitive.
extern const std::span<const KeyValue> gerund_stem_table;
extern const std::span<const KeyValue> participle_table;
extern const std::span<const KeyValue> future_stem_table;
extern const std::span<const KeyValue> subjunctive_stem_table;
extern const std::span<const KeyValue> imperative_table;
extern const std::span<const KeyValue> strong_preterite_table;
extern const std::span<const KeyValue> present_stem_table;
// The groups of present_stem_table, in table order: rows
// [present_stem_group_start[g], present_stem_group_start[g + 1]).
// Groups 0..4 change one vowel (e>ie, o>ue, e>i, i>í, u>ú); group 5 holds
// the pairs outside the groups.
extern const std::array<std::size_t, 7> present_stem_group_start;

// Rule tables, matched against the working word of the analysis.
extern const std::span<const EndingRule> subjunctive_ending_rules;
extern const std::span<const EndingRule> present_ending_rules;

// Form sets.
extern const std::span<const KeyedFormSet> irregular_presents;
extern const FormSet prefixed_ver_present;
extern const FormSet prefixed_dar_present;
extern const FormSet ser_ir_preterite;

// ---- Lookups: from the first entry, the first match wins. ----

// The value of the first row whose key equals word, or nullptr.
inline const std::string_view* lookup(const KeyValue* table, std::size_t count, std::string_view word) {
    for (std::size_t i = 0; i < count; ++i)
        if (table[i].key == word) return &table[i].value;
    return nullptr;
}
inline const std::string_view* lookup(std::span<const KeyValue> table, std::string_view word) {
    return lookup(table.data(), table.size(), word);
}

// How many rows of a table have each first byte of their key, summed:
// rows[start[b] .. start[b + 1]) begin with byte b once the rows are in
// key order.
struct FirstByteRanges {
    std::uint16_t start[257] = {};
    template <class Rows, class Key>
    constexpr FirstByteRanges(const Rows& rows, Key key) {
        for (const auto& row : rows) ++start[static_cast<unsigned char>(key(row)[0]) + 1];
        for (int b = 0; b < 256; ++b) start[b + 1] = static_cast<std::uint16_t>(start[b + 1] + start[b]);
    }
};

// A word list sorted and grouped by first byte on start-up: the exception
// lists are long enough that a walk through all of them costs more than
// the analysis.
struct SortedList {
    std::vector<std::string_view> words;
    FirstByteRanges ranges;
    explicit SortedList(std::span<const std::string_view> list)
        : words(sorted(list)), ranges(words, [](std::string_view w) { return w; }) {}
    bool has(std::string_view word) const {
        if (word.empty()) return false;
        const auto b = static_cast<unsigned char>(word[0]);
        for (std::size_t i = ranges.start[b]; i < ranges.start[b + 1]; ++i)
            if (words[i].size() == word.size() && words[i].back() == word.back() && words[i] == word)
                return true;
        return false;
    }

private:
    static std::vector<std::string_view> sorted(std::span<const std::string_view> list) {
        std::vector<std::string_view> out(list.begin(), list.end());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The first rule whose ending is a final part of word, or nullptr.
inline const EndingRule* matching_rule(std::span<const EndingRule> rules, std::string_view word) {
    for (const EndingRule& rule : rules)
        if (!word.empty() && word.back() == rule.ending.back() && word.ends_with(rule.ending)) return &rule;
    return nullptr;
}

// The same lookup through an index of the rows by first letter, built on
// start-up.  The keys of a table are unique, so the search order does
// not change what is found; the analysis looks every verb up in every table.
struct FirstLetterIndex {
    FirstByteRanges ranges;  // rows with first byte b: order[ranges.start[b] .. ranges.start[b + 1])
    std::vector<std::uint16_t> order;

    explicit FirstLetterIndex(std::span<const KeyValue> table)
        : ranges(table, [](const KeyValue& row) { return row.key; }), order(table.size()) {
        std::uint16_t next[256] = {};
        for (int b = 0; b < 256; ++b) next[b] = ranges.start[b];
        for (std::size_t i = 0; i < table.size(); ++i)
            order[next[static_cast<unsigned char>(table[i].key[0])]++] = static_cast<std::uint16_t>(i);
    }
};

inline const std::string_view* lookup_indexed(std::span<const KeyValue> table, const FirstLetterIndex& index,
                                              std::string_view word) {
    if (word.empty()) return nullptr;
    const auto b = static_cast<unsigned char>(word[0]);
    for (int k = index.ranges.start[b]; k < index.ranges.start[b + 1]; ++k) {
        const KeyValue& row = table[index.order[k]];
        // the last letter first: most keys of a size differ there
        if (row.key.size() == word.size() && row.key.back() == word.back() && row.key == word)
            return &row.value;
    }
    return nullptr;
}

// The form set of the irregular_presents row keyed word, or nullptr.
inline const FormSet* irregular_present(std::string_view word) {
    for (const KeyedFormSet& row : irregular_presents)
        if (row.key == word) return &row.forms;
    return nullptr;
}

// Form p of a set: in vos mode the vos value for the second plural.
inline std::string_view form_of(const FormSet& set, int p, bool vos_mode) {
    return (p == SECOND_PLURAL && vos_mode) ? set.vos_2pl : set.form[p];
}
