/*
 * Supplies what the statistics report needs to know about this drill: the order and names of its
 * groups, which verbs and forms can be drawn, and what kind of change a missed form shows. The
 * groups are made by walking the same tense table as the drill and asking answer_group for each
 * key, so that keys and names stay in step. The kinds of change are not stored with an answer: the
 * verb is conjugated again and the marks of the resulting form are read.
 */
#include "report_groups.h"

#include <map>
#include <memory>

#include "cp437.h"
#include "drill.h"
#include "origins.h"
#include "pronominal.h"
#include "tenses.h"
#include "verb_analysis.h"

StatsGrouping dalvoren_report_grouping() {
    static const char* const persons[PERSON_COUNT] = {"1sg", "2sg", "3sg", "1pl", "2pl", "3pl"};
    StatsGrouping g{"tense and person", {}};
    // Shared, because the label function keeps using the map after this function has returned.
    auto names = std::make_shared<std::map<std::string, std::string>>();
    // The key is copied into the order first and only then moved into the map; the other way round
    // the order would receive a moved-from string.
    auto add = [&](std::string key, std::string name) {
        g.order.push_back(key);
        (*names)[std::move(key)] = std::move(name);
    };
    // Each tense gives its own range of cells, so a person it lacks, such as the imperative's
    // first singular, gets no group.
    for (const Tense& tense : tenses)
        for (int cell = tense.first_cell; cell < tense.end_cell; ++cell) {
            if (tense.layout == TenseLayout::PARTICIPLES) {
                add(answer_group(tense, cell, false), cell == GERUND ? "Pres Part" : "Past Part");
                continue;
            }
            const std::string label = std::string(tense.menu_label) + " ";
            add(answer_group(tense, cell, false), label + persons[cell]);
            if (cell == SECOND_PLURAL) add(answer_group(tense, cell, false) + " vos", label + "vos");
            if (tense.layout == TenseLayout::IMPERATIVE) {
                add(answer_group(tense, cell, true), label + persons[cell] + " negative");
                if (cell == SECOND_PLURAL)
                    add(answer_group(tense, cell, true) + " vos", label + "vos negative");
            }
        }
    g.label = [names](const std::string& key) {
        // A key without a name here is shown as it stands.
        const auto it = names->find(key);
        return it == names->end() ? key : it->second;
    };
    g.change_kinds = missed_change_kinds;
    g.drawable = [](const std::string& verb) {
        std::string letters;
        return drawable_verb(verb, &letters);
    };
    g.form_drawable = [](const std::string& verb, const std::string& tense, int person) {
        std::string letters;
        return drawable_form(verb, tense, person, &letters);
    };
    return g;
}

std::vector<std::string> missed_change_kinds(const std::string& item, const std::string& tense_name,
                                             int person, const std::string& mode, const std::string& form) {
    // The negative imperative is recorded under a name of its own but is the second half of the
    // imperative's cells, so it is looked up there.
    const bool negative = tense_name == "negative_imperative";
    const Tense* tense = tense_named(negative ? "imperative" : tense_name);
    // Recorded persons count from 1 and cells from 0. Person 1 of the imperative becomes cell 0,
    // which lies before its first cell, and gives no kinds.
    const int cell = person - 1;
    if (!tense || cell < tense->first_cell || cell >= tense->end_cell) return {};
    std::string verb, shown;
    // The history may hold anything, so length and characters are checked before the verb goes
    // into an EntryWord.
    if (!utf8_to_cp437(item, verb) || !utf8_to_cp437(form, shown) || verb.size() > ENTRY_LETTERS) return {};
    EntryWord entry = std::string_view(verb);
    const bool reflexive = is_pronominal_entry(entry);
    char theme = 0;
    if (!complete_infinitive(entry, &theme)) return {};
    const bool vos = mode == "vos";
    VerbAnalysis v;
    start_analysis(v, entry, theme);
    analyse_verb(v, vos);
    TenseForms forms{};
    TenseSpans spans{};
    build_tense_spans(*tense, v, vos, reflexive, forms, spans);
    const TenseCell& c = forms.cell[cell];
    // The marks belong to the form built now. If the recorded form differs, they would describe
    // another form, so nothing is reported.
    if ((negative ? c.negative : c.form).view() != shown) return {};
    const std::string_view marks = negative ? spans.negative[cell].view() : spans.form[cell].view();
    std::string where(tense->name);
    for (char& ch : where)
        if (ch == '_') ch = ' ';
    // One form can carry several marks and then gives several kinds, in this order; without any
    // the list stays empty.
    std::vector<std::string> kinds;
    if (marks.find(origin::STEM) != std::string_view::npos) kinds.push_back("stem changes in the " + where);
    if (marks.find(origin::SPELLING) != std::string_view::npos)
        kinds.push_back("spelling changes in the " + where);
    if (marks.find(origin::IRREGULAR) != std::string_view::npos)
        kinds.push_back("irregular forms in the " + where);
    return kinds;
}
