#!/usr/bin/env python3
"""Write the rows of a meanings table as C++ initialisers, for the build.

    make_table.py TABLE.tsv OUT.inc

TABLE.tsv: one verb a line, "infinitive<TAB>meaning", UTF-8, any order.
Checks each row (a word of data/infinitives.txt, not a chosen verb, a
meaning of 1 to 10 printable ASCII characters, no key twice), then writes
the rows in code page 437 byte order, three to a line, to OUT.inc; a line
with letters outside ASCII names their spelling in a comment.  The
hand-written source that includes OUT.inc holds the lookup.
"""
import argparse
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
CP437 = {"á": 0xA0, "é": 0x82, "í": 0xA1, "ó": 0xA2, "ú": 0xA3, "ñ": 0xA4, "ü": 0x81}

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


def shipped_words():
    """The words of the shipped list (tools/word_list.py), whatever list the tests run over."""
    sys.path.insert(0, str(ROOT / "tools"))
    import word_list

    return set(pathlib.Path(word_list.SHIPPED).read_text(encoding="utf-8").split())


def chosen_verbs():
    """The infinitives of chosen_verbs[] in dalvoren/engine/tables.cpp."""
    tables = (ROOT / "dalvoren/engine/tables.cpp").read_text(encoding="utf-8")
    block = tables[tables.index("chosen_verbs[] = {"):]
    return set(re.findall(r'\{"([^"]+)"_cp437', block[: block.index("};")]))


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("table", type=pathlib.Path)
    args.add_argument("out", type=pathlib.Path)
    args = args.parse_args()
    words = shipped_words()
    chosen = chosen_verbs()
    if len(chosen) != 100:
        sys.exit("make_table: found %d chosen verbs, not 100" % len(chosen))

    rows = {}
    bad = []
    for n, line in enumerate(args.table.read_text(encoding="utf-8").splitlines(), 1):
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
        sys.exit("make_table: %s:\n  " % args.table + "\n  ".join(bad))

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
    text = ("// Written by tools/meanings/make_table.py from %s.\n" % args.table.name
            + "\n".join(lines) + "\n")
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
