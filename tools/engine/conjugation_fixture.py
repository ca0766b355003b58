#!/usr/bin/env python3
"""The regression fixture of the engine's whole output.

  conjugation_fixture.py --check --dalvoren BIN --numbers BIN [--fixture FILE]
  conjugation_fixture.py --write --dalvoren BIN [--fixture FILE]

--check runs `dalvoren --conjugate` over the word list, plain and --vos,
and compares each verb's table with the SHA-256 kept in the fixture,
naming the first verbs that differ; it also checks `numbers --spell
0..32767` against a fixed SHA-256.  --write rewrites the conjugation
fixture from BIN: do that only after a deliberate change of the forms,
judged by tests/spanish, never to make a failing check pass.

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

DIGITS = 12  # hex digits of each verb's hash kept in the fixture


def word_list():
    return tools_word_list.words("conjugation_fixture")


def tables(dalvoren, words, vos):
    """Each accepted verb's table (its lines up to the blank line), by verb."""
    cmd = [dalvoren, "--conjugate"] + (["--vos"] if vos else []) + words
    run = subprocess.run(cmd, capture_output=True)
    if run.returncode not in (0, 1):
        sys.exit(f"conjugation_fixture: {' '.join(cmd[:3])}...: exit status {run.returncode}")
    out = {}
    for block in run.stdout.split(b"\n\n"):
        if not block:
            continue
        first = block.split(b"\n", 1)[0]
        if not first.startswith(b"verb\t"):
            sys.exit("conjugation_fixture: a table without its verb line")
        out[first[5:].decode("utf-8")] = block
    return hashlib.sha256(run.stdout).hexdigest(), out


def digest(block):
    return hashlib.sha256(block).hexdigest()[:DIGITS] if block is not None else "rejected"


def measure(dalvoren, words):
    whole_plain, plain = tables(dalvoren, words, False)
    whole_vos, vos = tables(dalvoren, words, True)
    rows = {w: (digest(plain.get(w)), digest(vos.get(w))) for w in words}
    return (whole_plain, whole_vos), rows


def read_fixture(path):
    whole, rows = None, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            verb, plain, vos = line.rstrip("\n").split("\t")
            if verb == "*whole list*":
                whole = (plain, vos)
            else:
                rows[verb] = (plain, vos)
    return whole, rows


def write(args):
    words = word_list()
    whole, rows = measure(args.dalvoren, words)
    with open(args.fixture, "w", encoding="utf-8") as f:
        f.write("# SHA-256 of each verb's `dalvoren --conjugate` table, plain and --vos\n"
                f"# (first {DIGITS} hex digits; \"rejected\" for a verb the entry turns away),\n"
                "# and of the whole output over the word list.  Regenerate only after a\n"
                "# deliberate change of the forms, judged by tests/spanish:\n"
                "#   tools/engine/conjugation_fixture.py --write --dalvoren build/bin/dalvoren\n")
        f.write(f"*whole list*\t{whole[0]}\t{whole[1]}\n")
        for w in words:
            f.write(f"{w}\t{rows[w][0]}\t{rows[w][1]}\n")
    print(f"conjugation_fixture: wrote {len(words)} verbs to {args.fixture}")


def check(args):
    failures = []
    words = word_list()
    whole, rows = measure(args.dalvoren, words)
    kept_whole, kept = read_fixture(args.fixture)
    for w in words:
        if w not in kept:
            failures.append(f"{w}: not in the fixture")
            continue
        for mode, now, before in zip(("plain", "--vos"), rows[w], kept[w]):
            if now != before:
                failures.append(f"{w} ({mode}): table changed ({before} -> {now})")
    if not failures and set(kept) == set(words) and whole != kept_whole:
        failures.append("the whole output changed, though no verb's table did")
    if failures:
        print(f"--conjugate differs from the fixture in {len(failures)} tables; the first:")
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
    print(f"conjugation_fixture: {len(words)} verbs, plain and --vos, and --spell 0..32767 as kept")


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
