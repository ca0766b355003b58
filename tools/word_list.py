"""The word list the tools and tests run over, found one way everywhere:

$DRILL_WORD_LIST, else $DRILL_WORD_LIST_DEFAULT (what the build was
configured with, set for the tests it runs), else data/infinitives.txt.
The C++ tests read it the same way (dalvoren/engine/word_list.h).
Also the tense rows the build exports, read one way for every tool.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHIPPED = os.path.join(ROOT, "data", "infinitives.txt")


def path():
    return os.environ.get("DRILL_WORD_LIST") or os.environ.get("DRILL_WORD_LIST_DEFAULT") or SHIPPED


def words(tool):
    """The list's words, one a line; a list that cannot be read, or an
    empty one, ends the tool with a message naming it."""
    p = path()
    try:
        with open(p, encoding="utf-8") as f:
            found = [w.strip() for w in f if w.strip()]
    except OSError as e:
        sys.exit(f"{tool}: {p}: {e.strerror}")
    if not found:
        sys.exit(f"{tool}: {p}: no words")
    return found


DEFAULT_TENSE_ROWS = os.path.join(ROOT, "build", "tense_rows.tsv")


def tense_rows(tool="tense_rows"):
    """The tense rows the build exports from its tense table, in order
    ($DRILL_TENSE_ROWS, else build/tense_rows.tsv): each a dict of its
    --conjugate name, its cell count, its simple tense (the name of the
    simple row it is built on: its own, or its auxiliary's), and for a
    periphrasis the auxiliary verb, what stands between and the main
    verb's form (participle, gerund, infinitive); empty for a simple row.
    A list that cannot be read ends the tool with a message naming it."""
    p = os.environ.get("DRILL_TENSE_ROWS") or DEFAULT_TENSE_ROWS
    try:
        with open(p, encoding="utf-8") as f:
            lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    except OSError as e:
        sys.exit(f"{tool}: {p}: {e.strerror} (the build writes it; DRILL_TENSE_ROWS names another)")
    keys = ("name", "cells", "tense", "auxiliary", "between", "main")
    rows = [dict(zip(keys, line + [""] * (len(keys) - len(line)))) for line in lines]
    for r in rows:
        r["cells"] = int(r["cells"])
    return rows
