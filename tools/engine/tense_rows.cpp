// The tense table's rows for tools outside the build (the judge of
// tools/spanish): one line a row, its --conjugate name, a TAB, the number
// of cells it prints.
#include <cstdio>

#include "tenses.h"

int main() {
    for (const Tense& t : tenses)
        std::printf("%.*s\t%d\n", static_cast<int>(t.name.size()), t.name.data(), t.end_cell - t.first_cell);
    return std::ferror(stdout) ? 1 : 0;
}
