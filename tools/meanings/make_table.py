#!/usr/bin/env python3
"""Write dalvoren/engine/meanings.cpp from meanings.tsv beside this script.

meanings.tsv: one verb a line, "infinitive<TAB>meaning", UTF-8, any order.
Checks each row (a word of data/infinitives.txt, not a chosen verb, a
meaning of 1 to 10 printable ASCII characters, no key twice), then writes
the rows in code page 437 byte order, three to a line; a line with letters
outside ASCII names their spelling in a comment.
"""
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
CP437 = {"á": 0xA0, "é": 0x82, "í": 0xA1, "ó": 0xA2, "ú": 0xA3, "ñ": 0xA4, "ü": 0x81}

HEAD = """\
// The common verbs' meanings: the plain, most common sense of each, as the
// drill writes it after "to ".  A prefixed or pronominal verb has the
// meaning of its own use, never its base's; rare verbs, and verbs whose
// usual sense is doubtful or does not fit in ten characters, have none.
// Keys are bare infinitives (the entry cuts a reflexive "se") in code page
// 437: \\xA1 í, \\xA4 ñ, \\x81 ü.
//
// Written by tools/meanings/make_table.py from tools/meanings/meanings.tsv;
// edit the list there and run the script.
#include "meanings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "tables.h"
#include "verb_analysis.h"

constexpr VerbMeaning verb_meanings[] = {
"""

TAIL = """\
};

const std::size_t verb_meaning_count = std::size(verb_meanings);

namespace {

// Unsigned byte order, a shorter string before its extensions (as strcmp).
constexpr bool before(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

constexpr bool ordered() {
    for (std::size_t i = 1; i < std::size(verb_meanings); ++i)
        if (!before(verb_meanings[i - 1].infinitive, verb_meanings[i].infinitive)) return false;
    return true;
}

// The binary search below depends on it.
static_assert(ordered(), "verb_meanings out of byte order, or a key twice");

// The rows by first byte.
const FirstByteRanges first_byte(verb_meanings, [](const VerbMeaning& row) { return row.infinitive; });

}  // namespace

const char* lookup_verb_meaning(const char* infinitive) {
    if (const char* chosen = lookup_meaning(infinitive)) return chosen;
    if (!*infinitive) return nullptr;
    const auto b = static_cast<unsigned char>(*infinitive);
    const VerbMeaning* first = verb_meanings + first_byte.start[b];
    const VerbMeaning* last = verb_meanings + first_byte.start[b + 1];
    // The rows there share the first byte: compare from the second.
    const char* rest = infinitive + 1;
    const VerbMeaning* at = std::lower_bound(first, last, rest, [](const VerbMeaning& row, const char* key) {
        return std::strcmp(row.infinitive + 1, key) < 0;
    });
    if (at != last && std::strcmp(at->infinitive + 1, rest) == 0) return at->meaning;
    return nullptr;
}
"""


def cp437(word):
    return bytes(CP437[c] if c in CP437 else ord(c) for c in word)


def c_literal(word):
    # Split after each escape so that a following letter a-f is not read
    # as part of it: "a\xA4" "adir".
    out = '"'
    for i, c in enumerate(word):
        if c in CP437:
            out += "\\x%02X" % CP437[c]
            if i + 1 < len(word):
                out += '" "'
        else:
            out += c
    return out + '"'


def main():
    words = set((ROOT / "data/infinitives.txt").read_text(encoding="utf-8").split())
    tables = (ROOT / "dalvoren/engine/tables.cpp").read_text(encoding="utf-8")
    chosen_block = tables[tables.index("chosen_verbs[] = {"):]
    chosen_block = chosen_block[: chosen_block.index("};")]
    chosen = set(re.findall(r'\{"([^"]+)"_cp437', chosen_block))
    if len(chosen) != 100:
        sys.exit("make_table: found %d chosen verbs, not 100" % len(chosen))

    rows = {}
    bad = []
    for n, line in enumerate((HERE / "meanings.tsv").read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip():
            continue
        parts = line.split("\t")
        if len(parts) != 2:
            bad.append("%d: not two fields: %r" % (n, line))
            continue
        verb, meaning = parts
        if verb not in words:
            bad.append("%d: %s is not in the word list" % (n, verb))
        if verb in chosen:
            bad.append("%d: %s is a chosen verb" % (n, verb))
        if verb in rows:
            bad.append("%d: %s twice" % (n, verb))
        if not 1 <= len(meaning) <= 10 or not all(" " <= c <= "~" for c in meaning) or '"' in meaning or "\\" in meaning:
            bad.append("%d: meaning of %s: %r" % (n, verb, meaning))
        rows[verb] = meaning
    if bad:
        sys.exit("make_table:\n  " + "\n  ".join(bad))

    ordered = sorted(rows.items(), key=lambda r: cp437(r[0]))
    cells = ["{%s, \"%s\"}," % (c_literal(v), m) for v, m in ordered]
    width = max(len(c) for c in cells) + 1
    lines = []
    for i in range(0, len(ordered), 3):
        group = ordered[i : i + 3]
        text = "    " + "".join(c.ljust(width) for c in cells[i : i + 3]).rstrip()
        spelled = [v for v, _ in group if any(c in CP437 for c in v)]
        if spelled:
            text += "  // " + ", ".join(spelled)
        lines.append(text)
    out = ROOT / "dalvoren/engine/meanings.cpp"
    out.write_text(HEAD + "\n".join(lines) + "\n" + TAIL, encoding="utf-8")
    print("make_table: %d verbs" % len(ordered))


if __name__ == "__main__":
    main()
