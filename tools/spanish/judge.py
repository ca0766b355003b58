#!/usr/bin/env python3
"""Judges dalvoren --conjugate against the model's accepted forms.

  judge.py --check BIN [VERB...]   every verb of the word list (or the ones
                                   given), plain and vos; exit 1 on any
                                   disagreement
  judge.py --check-accepted TOOL [VERB...]
                                   the quiz's accepted answers (TOOL is the
                                   accepted_forms test tool) against the
                                   model's: each cell must take exactly the
                                   forms the model accepts, and the -se
                                   imperfect subjunctive
  judge.py --emit VERB...          the model's table as judged forms (TSV)
"""

import functools
import os
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import word_list  # noqa: E402

BATCH = 500


@functools.lru_cache(maxsize=None)
def _described():
    return tuple(word_list.tense_rows("judge"))


def described_rows():
    """The rows the program prints, as the build exports them from its tense
    table (tools/word_list.py)."""
    return _described()


def program_rows():
    return [r["name"] for r in described_rows()]


def unmodelled_rows():
    """Rows neither among the model's simple tenses nor built on one."""
    return [r["name"] for r in described_rows()
            if r["name"] not in model.ROWS and not (r["auxiliary"] and r["tense"] in model.ROWS)]


def run(binary, verbs, vos):
    """verb (as listed) -> {row: [cell text...]} from the program."""
    out = {}
    rows = set(program_rows())
    for i in range(0, len(verbs), BATCH):
        args = [binary, "--conjugate"] + (["--vos"] if vos else [])
        args += verbs[i:i + BATCH]  # as written: oír, sonreír
        res = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        text = res.stdout.decode("utf-8", "replace")
        cur = None
        for line in text.split("\n"):
            if not line:
                cur = None
                continue
            fields = line.split("\t")
            if fields[0] == "verb":
                cur = fields[1]
                out[cur] = {}
            elif cur is not None and fields[0] in rows:
                out[cur][fields[0]] = fields[1:]
    return out


def vos_cell(row, n):
    return n == (4 if row == "imperative" else 5) and row != "participles"


DEFECTIVE_SKIP = {"present": (1, 2, 3, 6), "present_subjunctive": (1, 2, 3, 4, 5, 6),
                  "imperative": (1, 2, 3, 4, 5)}


def judged(classes, verb, row, n):
    """Defective verbs: the forms they lack are not judged."""
    if "skip" in classes.get(verb, []):
        return False
    if "def" in classes.get(verb, []):
        return n not in DEFECTIVE_SKIP.get(row, ())
    return True


def cells_of(binary, verbs, classes):
    """Every judged cell: (verb, vos, row, n, accepted forms, printed cells
    of the row, the plain run's row), plain mode first."""
    plain_out = {}
    rows = program_rows()
    for vos in (False, True):
        got = run(binary, verbs, vos)
        if not vos:
            plain_out = got
        for v in verbs:
            expected = model.table(v, classes, vos, described_rows())
            g = got.get(v)
            if g is None:
                yield v, vos, None, 0, None, None, None
                continue
            for row in rows:
                for n, acc in enumerate(expected[row], 1):
                    yield v, vos, row, n, acc, g.get(row, []), plain_out.get(v, {}).get(row, [])


def report(faults, verbs, what):
    for v in verbs:
        if v in faults:
            print(v)
            for f in faults[v]:
                print("  " + f)
    cells = sum(len(f) for f in faults.values())
    print("%d verbs, %d %s differ (of %d verbs)" % (len(faults), cells, what, len(verbs)))
    return 1 if faults else 0


def check(binary, verbs):
    classes = model.load_classes()
    faults = {}
    for v in verbs:
        if unicodedata.normalize("NFC", v) != v:
            faults.setdefault(v, []).append("(list)\tnot in NFC")
    for v, vos, row, n, acc, cells, plain in cells_of(binary, verbs, classes):
        key = "vos:" if vos else ""
        if row is None:
            faults.setdefault(v, []).append("%s(all)\tnot conjugated" % key)
            continue
        have = cells[n - 1] if n <= len(cells) else "(missing)"
        if vos and not vos_cell(row, n):
            # vos changes only the fifth person row
            if n <= len(plain) and plain[n - 1] != have:
                faults.setdefault(v, []).append(
                    "%s%s\t%d\tgot %s\tplain mode gives %s" % (key, row, n, have, plain[n - 1]))
            continue
        if (have not in acc or model.dated(have)) and judged(classes, v, row, n):
            shown = [f for f in acc if not model.dated(f)]
            faults.setdefault(v, []).append("%s%s\t%d\tgot %s\texpected %s" % (key, row, n, have, "|".join(shown)))
    return report(faults, verbs, "cells")


def se_forms(form):
    """hablara -> hablase: the -se imperfect subjunctive."""
    for i in range(len(form) - 1, 0, -1):
        if form[i] in "aá" and form[i - 1] == "r":
            return form[:i - 1] + "s" + ("e" if form[i] == "a" else "é") + form[i + 1:]
    return None


# Forms the model accepts that the quiz does not take, on purpose: placer's
# archaic strong preterite.
NOT_TAKEN = {
    "placer": {"plugo", "pluguieron", "pluguiera", "pluguiese", "pluguieras", "pluguieses",
               "pluguiéramos", "pluguiésemos", "pluguierais", "pluguieseis", "pluguieran",
               "pluguiesen"},
}


def halves(forms):
    out = set()
    for f in forms:
        a, _, b = f.partition("/no ")
        out.add(a)
        if b:
            out.add("no " + b)
    return out


def check_accepted(tool, verbs):
    classes = model.load_classes()
    faults = {}
    for v, vos, row, n, acc, cells, _ in cells_of(tool, verbs, classes):
        key = "vos:" if vos else ""
        if row is None:
            faults.setdefault(v, []).append("%s(all)\tnot conjugated" % key)
            continue
        if (vos and not vos_cell(row, n)) or not judged(classes, v, row, n):
            continue
        have = set(cells[n - 1].split("|")) if n <= len(cells) else set()
        want = set(acc)
        if any("/no " in f for f in want | have):
            # the drill asks each half on its own: compare the halves
            have = halves(have)
            want = halves(want)
        if row == "imperfect_subjunctive":
            want |= {f for f in (se_forms(a) for a in acc) if f}
            want |= {x for f in list(want) for x in model.variants(f)}
        for f in sorted(want - have - NOT_TAKEN.get(v, set())):
            faults.setdefault(v, []).append("%s%s\t%d\tnot taken %s" % (key, row, n, f))
        for f in sorted(have - want):
            faults.setdefault(v, []).append("%s%s\t%d\ttaken %s" % (key, row, n, f))
    return report(faults, verbs, "accepted forms")


def emit(verbs):
    classes = model.load_classes()
    for v in verbs:
        for vos in (False, True):
            t = model.table(v, classes, vos, described_rows())
            for row in program_rows():
                if vos and row == "participles":
                    continue
                for n, acc in enumerate(t[row], 1):
                    if vos and not vos_cell(row, n):
                        continue
                    print("%s\t%s%s\t%d\t%s" % (v, "vos:" if vos else "",
                                               row, n, "|".join(acc)))


def main(argv):
    missing = unmodelled_rows()
    if missing and argv and argv[0] in ("--check", "--check-accepted"):
        print("rows the model does not judge: " + " ".join(missing))
        return 1
    if len(argv) >= 2 and argv[0] == "--check":
        verbs = argv[2:] or model.word_list()
        return check(argv[1], verbs)
    if len(argv) >= 2 and argv[0] == "--check-accepted":
        return check_accepted(argv[1], argv[2:] or model.word_list())
    if len(argv) >= 2 and argv[0] == "--emit":
        emit(argv[1:])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
