#include "report_groups.h"

#include "drill.h"
#include "tenses.h"

std::vector<std::pair<std::string, std::string>> drill_report_groups() {
    static const char* const persons[PERSON_COUNT] = {"1sg", "2sg", "3sg", "1pl", "2pl", "3pl"};
    std::vector<std::pair<std::string, std::string>> groups;
    for (const Tense& tense : tenses)
        for (int cell = tense.first_cell; cell < tense.end_cell; ++cell) {
            if (tense.layout == TenseLayout::PARTICIPLES) {
                groups.emplace_back(answer_group(tense, cell, false), cell == GERUND ? "Pres Part" : "Past Part");
                continue;
            }
            const std::string label = std::string(tense.menu_label) + " ";
            groups.emplace_back(answer_group(tense, cell, false), label + persons[cell]);
            if (cell == SECOND_PLURAL) groups.emplace_back(answer_group(tense, cell, false) + " vos", label + "vos");
            if (tense.layout == TenseLayout::IMPERATIVE) {
                groups.emplace_back(answer_group(tense, cell, true), label + persons[cell] + " negative");
                if (cell == SECOND_PLURAL)
                    groups.emplace_back(answer_group(tense, cell, true) + " vos", label + "vos negative");
            }
        }
    return groups;
}
