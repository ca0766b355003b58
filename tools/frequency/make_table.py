#!/usr/bin/env python3
"""Write the ranked verbs as C++ initialisers, for the build.

    make_table.py verbs_by_frequency.tsv OUT.inc

Checks each row of the ranked list (its rank the row's number, a word of
data/infinitives.txt, no verb twice, a meaning in tools/meanings/meanings.tsv
or among the chosen verbs) and writes the infinitives in rank order, as
code page 437 string literals, to OUT.inc.
"""
import argparse
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(ROOT / "tools" / "meanings"))
from make_table import c_literal, chosen_verbs, shipped_words  # noqa: E402


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("table", type=pathlib.Path)
    args.add_argument("out", type=pathlib.Path)
    args = args.parse_args()
    words = shipped_words()
    meanings = {line.split("\t")[0] for line in
                (ROOT / "tools/meanings/meanings.tsv").read_text(encoding="utf-8").splitlines() if "\t" in line}
    meanings |= chosen_verbs()

    verbs, bad = [], []
    for n, line in enumerate(args.table.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 4 or parts[0] != str(len(verbs) + 1):
            bad.append("%d: not rank, verb, weight, forms in rank order: %r" % (n, line))
            continue
        verb = parts[1]
        if verb not in words:
            bad.append("%d: %s is not in the word list" % (n, verb))
        if verb not in meanings:
            bad.append("%d: %s has no meaning" % (n, verb))
        if verb in verbs:
            bad.append("%d: %s twice" % (n, verb))
        verbs.append(verb)
    if bad or not verbs:
        sys.exit("make_table: %s:\n  " % args.table + "\n  ".join(bad or ["no verbs"]))
    lines = []
    for i in range(0, len(verbs), 8):
        lines.append("    " + " ".join(c_literal(v) + "," for v in verbs[i:i + 8]))
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text("// Written by tools/frequency/make_table.py from %s.\n" % args.table.name
                        + "\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
