// A verb as the command line and the drill's entry take it (UTF-8), through
// the entry checks, the analysis and every tense.  The first byte's low bit
// asks for vos mode.  A rejected verb leaves the table empty; an accepted
// one gives a whole table (nothing cut) of valid UTF-8 ending in an empty
// line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conjugate.h"
#include "cp437.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool vos = data[0] & 1;
    const std::string_view verb(reinterpret_cast<const char*>(data + 1), size - 1);
    static ConjugationText table;  // 4 KB: kept off the fuzzer's stack
    table.clear();
    if (!conjugation_text(verb, vos, table)) {
        if (!table.empty()) std::abort();
        return 0;
    }
    std::string cp437;
    if (table.overflowed() || !table.view().ends_with("\n\n") || !utf8_to_cp437(table.view(), cp437))
        std::abort();
    return 0;
}
