#!/usr/bin/env python3
"""The chosen verbs' tables kept as they were.

  chosen_verbs.py BIN

Runs `BIN --conjugate` (plain and --vos) over the verbs of
dalvoren/engine/testdata/chosen_verbs_before.txt and compares every row
with that file, where only the rows listed in chosen_verbs_changes.tsv
may differ, and must read as listed; after them come the rows the tense
table has that the kept tables do not (as the build exports them,
tools/word_list.py), in the table's order.  Exit 1 on any other difference.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(os.path.dirname(os.path.dirname(HERE)), "dalvoren", "engine", "testdata")
sys.path.insert(0, os.path.dirname(HERE))
import word_list  # noqa: E402


def added_rows(kept):
    """The rows added after the kept ones; their forms are judged in tests/spanish."""
    return [r["name"] for r in word_list.tense_rows("chosen_verbs") if r["name"] not in kept]


def tables(text):
    """verb -> rows, from --conjugate output."""
    out = {}
    for block in text.strip("\n").split("\n\n"):
        rows = block.split("\n")
        out[rows[0].split("\t")[1]] = rows
    return out


def read_before():
    modes, mode = {"plain": [], "vos": []}, None
    with open(os.path.join(DATA, "chosen_verbs_before.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("# "):
                mode = "vos" if "--vos" in line else "plain"
                continue
            modes[mode].append(line)
    return {m: tables("".join(lines)) for m, lines in modes.items()}


def read_changes():
    changes = {}
    with open(os.path.join(DATA, "chosen_verbs_changes.tsv"), encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f if not l.startswith("#")]
    for before, after in zip(lines[0::2], lines[1::2]):
        mode, verb, row = before.split("\t", 2)
        changes[(mode, verb, row)] = after[2:]
    return changes


def main(argv):
    if len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    before, changes = read_before(), read_changes()
    faults, used = [], set()
    for mode in ("plain", "vos"):
        verbs = list(before[mode])
        args = [argv[0], "--conjugate"] + (["--vos"] if mode == "vos" else []) + verbs
        now = tables(subprocess.run(args, stdout=subprocess.PIPE, check=False).stdout.decode("utf-8"))
        for verb in verbs:
            old, new = before[mode][verb], now.get(verb, [])
            added = [r.split("\t")[0] for r in new[len(old):]]
            wanted = added_rows({r.split("\t")[0] for r in old})
            if len(new) < len(old) or added != wanted:
                faults.append("%s %s: rows %s after the kept ones, wanted %s" % (mode, verb, added, wanted))
                continue
            for a, b in zip(old, new):
                want = changes.get((mode, verb, a), a)
                if (mode, verb, a) in changes:
                    used.add((mode, verb, a))
                if b != want:
                    faults.append("%s %s:\n  now    %s\n  wanted %s" % (mode, verb, b, want))
    for key in sorted(set(changes) - used):
        faults.append("listed change not found: %s %s %s" % key)
    for f in faults:
        print(f)
    print("chosen verbs: %d rows differ from the kept tables" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
