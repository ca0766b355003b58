#!/usr/bin/env python3
"""The regression fixture of the engine's whole output.

  conjugation_fixture.py --check --dalvoren BIN --numbers BIN [--fixture FILE]
  conjugation_fixture.py --write --dalvoren BIN [--fixture FILE]

--check runs `dalvoren --conjugate` over the word list, plain and --vos,
and compares each line of each verb's table (its meaning, each tense row)
with the SHA-256 kept in the fixture for that verb and row, naming the
verbs and rows that differ and what they read now; it also checks
`numbers --spell 0..32767` against a fixed SHA-256.  A row the tense
table gained adds lines to the fixture; no other line changes.  --write
rewrites the conjugation fixture from BIN: do that only after a
deliberate change of the forms, judged by tests/spanish, never to make a
failing check pass.

The word list is found as every tool and test finds it (tools/word_list.py).
"""
import argparse
import hashlib
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
import word_list as tools_word_list  # noqa: E402

DEFAULT_FIXTURE = os.path.join(ROOT, "dalvoren", "engine", "testdata", "conjugation.tsv")

# numbers --spell 0..32767, one "N<TAB>words" line each: fixed, the
# speller's words do not change.
SPELL_SHA256 = "68cc05d7749f4bc73265468125d2afa6b69c06fdb5132c88bf377bf6cb26d2a2"

DIGITS = 8  # hex digits of each line's hash kept in the fixture
WHOLE = "*whole list*"
REJECTED = "*"  # the row of a verb the entry turns away
MODES = ("plain", "--vos")


def word_list():
    return tools_word_list.words("conjugation_fixture")


def tables(dalvoren, words, vos):
    """The whole output's SHA-256, and each accepted verb's lines after its
    verb line, by verb and row name."""
    cmd = [dalvoren, "--conjugate"] + (["--vos"] if vos else []) + words
    run = subprocess.run(cmd, capture_output=True)
    if run.returncode not in (0, 1):
        sys.exit(f"conjugation_fixture: {' '.join(cmd[:3])}...: exit status {run.returncode}")
    out = {}
    for block in run.stdout.split(b"\n\n"):
        if not block:
            continue
        lines = block.split(b"\n")
        if not lines[0].startswith(b"verb\t"):
            sys.exit("conjugation_fixture: a table without its verb line")
        rows = {}
        for line in lines[1:]:
            rows[line.split(b"\t", 1)[0].decode("ascii")] = line
        out[lines[0][5:].decode("utf-8")] = rows
    return hashlib.sha256(run.stdout).hexdigest(), out


def digest(line):
    return hashlib.sha256(line).hexdigest()[:DIGITS] if line is not None else "-"


def measure(dalvoren, words):
    """The whole outputs' hashes, and (verb, row) -> (plain, vos) hashes
    and lines, in the order of the list and of the rows."""
    whole_plain, plain = tables(dalvoren, words, False)
    whole_vos, vos = tables(dalvoren, words, True)
    rows = {}
    for w in words:
        p, v = plain.get(w), vos.get(w)
        if p is None and v is None:
            rows[(w, REJECTED)] = (("rejected", "rejected"), (None, None))
            continue
        names = list(p or {}) + [r for r in (v or {}) if r not in (p or {})]
        for r in names:
            lines = ((p or {}).get(r), (v or {}).get(r))
            rows[(w, r)] = (tuple(digest(line) for line in lines), lines)
    return (whole_plain, whole_vos), rows


def read_fixture(path):
    whole, rows = None, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            verb, row, plain, vos = line.rstrip("\n").split("\t")
            if verb == WHOLE:
                whole = (plain, vos)
            else:
                rows[(verb, row)] = (plain, vos)
    return whole, rows


def write(args):
    words = word_list()
    whole, rows = measure(args.dalvoren, words)
    with open(args.fixture, "w", encoding="utf-8") as f:
        f.write("# SHA-256 of each line of each verb's `dalvoren --conjugate` table, by verb\n"
                f"# and row, plain and --vos (first {DIGITS} hex digits; \"-\" for a line a mode\n"
                f"# does not print; row \"{REJECTED}\" for a verb the entry turns away), and of\n"
                "# the whole output over the word list.  Regenerate only after a deliberate\n"
                "# change of the forms, judged by tests/spanish:\n"
                "#   tools/engine/conjugation_fixture.py --write --dalvoren build/bin/dalvoren\n")
        f.write(f"{WHOLE}\t\t{whole[0]}\t{whole[1]}\n")
        for (verb, row), (hashes, _) in rows.items():
            f.write(f"{verb}\t{row}\t{hashes[0]}\t{hashes[1]}\n")
    print(f"conjugation_fixture: wrote {len(rows)} rows of {len(words)} verbs to {args.fixture}")


def shown(line):
    return line.decode("utf-8", "replace").replace("\t", " | ") if line is not None else "(none)"


def check(args):
    failures = []
    words = word_list()
    whole, rows = measure(args.dalvoren, words)
    kept_whole, kept = read_fixture(args.fixture)
    for key, (now, lines) in rows.items():
        verb, row = key
        if key not in kept:
            failures.append(f"{verb} {row}: not in the fixture (now {shown(lines[0])})")
            continue
        for mode, h, before, line in zip(MODES, now, kept[key], lines):
            if h != before:
                failures.append(f"{verb} {row} ({mode}): changed ({before} -> {h}), now {shown(line)}")
    listed = set(words)
    for verb, row in kept:
        if verb in listed and (verb, row) not in rows:
            failures.append(f"{verb} {row}: in the fixture, no longer printed")
    if not failures and set(v for v, _ in kept) == listed and whole != kept_whole:
        failures.append("the whole output changed, though no verb's row did")
    if failures:
        print(f"--conjugate differs from the fixture in {len(failures)} rows; the first:")
        for line in failures[:20]:
            print("  " + line)
        print("(regenerate the fixture only after a deliberate change, judged by tests/spanish)")

    if args.numbers:
        run = subprocess.run([args.numbers, "--spell"] + [str(n) for n in range(32768)],
                             capture_output=True)
        spell = hashlib.sha256(run.stdout).hexdigest()
        if run.returncode != 0 or spell != SPELL_SHA256:
            failures.append("spell")
            print(f"numbers --spell 0..32767 changed: status {run.returncode}, SHA-256 {spell}")
            lines = run.stdout.decode("utf-8", "replace").splitlines()
            for n, line in enumerate(lines[:5]):
                print(f"  {line}")
    if failures:
        sys.exit(1)
    print(f"conjugation_fixture: {len(words)} verbs, each row plain and --vos, and --spell 0..32767 as kept")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    mode = p.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true")
    mode.add_argument("--write", action="store_true")
    p.add_argument("--dalvoren", required=True)
    p.add_argument("--numbers")
    p.add_argument("--fixture", default=DEFAULT_FIXTURE)
    args = p.parse_args()
    write(args) if args.write else check(args)


if __name__ == "__main__":
    main()
