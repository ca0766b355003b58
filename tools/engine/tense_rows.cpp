// The tense table's rows for tools outside the build (the judge of
// tools/spanish, the chosen verbs' check): one line a row, TAB-separated:
// its --conjugate name, the number of cells it prints, the simple row it is
// built on (its own name, or its auxiliary's tense), and for a periphrasis
// the auxiliary verb, what stands between and the main verb's form
// (participle, gerund, infinitive).
#include <cstdio>

#include "tenses.h"

namespace {

void field(std::string_view s) { std::printf("\t%.*s", static_cast<int>(s.size()), s.data()); }

std::string_view simple_name(SimpleTense t) {
    for (const Tense& row : tenses)
        if (!row.auxiliary.any() && row.simple == t) return row.name;
    return "";
}

std::string_view main_name(MainForm f) {
    switch (f) {
    case MainForm::PARTICIPLE: return "participle";
    case MainForm::PRESENT_PARTICIPLE: return "gerund";
    case MainForm::INFINITIVE: return "infinitive";
    }
    return "";
}

}  // namespace

int main() {
    for (const Tense& t : tenses) {
        std::printf("%.*s\t%d", static_cast<int>(t.name.size()), t.name.data(), t.end_cell - t.first_cell);
        field(simple_name(t.simple));
        if (t.auxiliary.any()) {
            field(t.auxiliary.verb);
            field(t.auxiliary.between);
            field(main_name(t.auxiliary.main));
        }
        std::printf("\n");
    }
    return std::ferror(stdout) ? 1 : 0;
}
