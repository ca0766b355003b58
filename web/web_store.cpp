/*
 * Carries a session's progress calls, the query for due forms and the report request from the
 * drills module to the page's functions, turning answers and groupings into strings and flags on
 * the way out and due forms back into values.
 */
#include "web_store.h"

#include <cstdlib>

#include "history_wire.h"

// history_imports.js: each suspends the module until the page is done.
extern "C" {
void web_history_begin(const char* program);
void web_history_record(const char* wire, int size);
void web_history_end(int score);
char* web_history_due(const char* program, const char* mode, int* size);  // malloc'd
int web_history_report(const char* program, int csv, const char* heading, const char* order,
                       const char* group_sql, int flags);
}

void WebStore::begin_session() { web_history_begin(program_.c_str()); }

void WebStore::record(const Answer& answer) {
    const std::string wire = answer_to_wire(answer);
    web_history_record(wire.data(), static_cast<int>(wire.size()));
}

void WebStore::end_session(int score) { web_history_end(score); }

std::string WebStore::error() const { return {}; }

std::vector<DueForm> web_due_forms(const char* program, const char* mode) {
    int size = 0;
    char* wire = web_history_due(program, mode, &size);
    std::vector<DueForm> forms;
    // A null wire leaves the list empty. A negative size is caught before the cast would make it
    // huge.
    if (wire && (size < 0 || !due_forms_from_wire({wire, static_cast<std::size_t>(size)}, &forms)))
        forms.clear();
    std::free(wire);
    return forms;
}

bool web_show_report(const char* program, bool csv, const StatsGrouping& grouping) {
    std::string lines;
    for (const std::string& group : grouping.order) lines += group + '\n';
    // Each bit says that the grouping has that callback, so the report asks for no other: a label
    // and change kinds alone give 1 | 4 = 5.
    const int flags = (grouping.label ? REPORT_LABELLED : 0) | (grouping.drawable ? REPORT_REVIEW : 0) |
                      (grouping.change_kinds ? REPORT_CHANGE_KINDS : 0);
    return web_history_report(program, csv ? 1 : 0, grouping.heading, lines.c_str(),
                              grouping.group_sql.c_str(), flags) != 0;
}
