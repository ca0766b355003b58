// accepted_forms VERB...: every answer the quiz takes for each cell, in the
// --conjugate layout with the accepted forms of a cell joined by "|" (the
// shown form first), and a "split" line with the prefix and the key the
// analysis found.  VERB is UTF-8, lower case, as the word list has it;
// --vos first for the vos forms (after --conjugate, which is skipped, so
// that it runs as dalvoren --conjugate does).
#include <cstdio>
#include <cstring>
#include <string>

#include "accepted.h"
#include "cp437.h"
#include "verb_analysis.h"

namespace {

std::string utf8(std::string_view cp437) { return cp437_to_utf8(cp437); }

void print_verb(const char* word, bool vos) {
    std::string text;
    if (!utf8_to_cp437(word, text) || text.size() > ENTRY_LETTERS) return;
    EntryWord entry(text);
    char theme = 0;
    if (!complete_infinitive(entry, &theme)) return;
    VerbAnalysis v;
    start_analysis(v, entry, theme);
    analyse_verb(v, vos);
    std::printf("verb\t%s\nsplit\t%s\t%s\n", utf8(entry).c_str(), utf8(v.prefix).c_str(),
                utf8(v.infinitive).c_str());
    for (const Tense& t : tenses) {
        std::printf("%.*s", static_cast<int>(t.name.size()), t.name.data());
        for (int cell = t.first_cell; cell < t.end_cell; ++cell) {
            TenseForms shown{};
            build_tense(t, v, vos, false, shown);
            AcceptedForms forms, negatives;
            accepted_forms(v, vos, t, cell, false, forms);
            if (shown.cell[cell].has_negative()) accepted_forms(v, vos, t, cell, true, negatives);
            std::string joined;
            for (int i = 0; i < forms.count; ++i) {
                if (negatives.count == 0) {
                    joined += (joined.empty() ? "" : "|") + utf8(forms.form[i]);
                    continue;
                }
                for (int j = 0; j < negatives.count; ++j)
                    joined += (joined.empty() ? "" : "|") + utf8(forms.form[i]) + imperative_negation +
                              utf8(negatives.form[j]);
            }
            std::printf("\t%s", joined.c_str());
        }
        std::printf("\n");
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    if (first < argc && std::strcmp(argv[first], "--conjugate") == 0) ++first;  // as dalvoren takes it
    const bool vos = first < argc && std::strcmp(argv[first], "--vos") == 0;
    if (vos) ++first;
    if (first == argc) {  // the verbs on standard input, one a line
        char line[256];
        while (std::fgets(line, sizeof line, stdin)) {
            line[std::strcspn(line, "\r\n")] = 0;
            if (*line) print_verb(line, vos);
        }
        return 0;
    }
    for (int i = first; i < argc; ++i) print_verb(argv[i], vos);
    return 0;
}
