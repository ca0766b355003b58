/*
 * Supplies the stats report with the articles as groups, in answer-code order.
 */
#include "article_report.h"

StatsGrouping articles_report_grouping() {
    return {"noun group",
            {"el", "la", "los", "las", "el/la"},
            [](const std::string& article) { return article + " nouns"; },
            "form"};
}
