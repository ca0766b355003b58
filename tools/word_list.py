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


def tense_rows(default):
    """The --conjugate row names the build exports from its tense table
    ($DRILL_TENSE_ROWS: a name, a TAB, its cell count, a line each), in
    order; default when the variable is not set."""
    p = os.environ.get("DRILL_TENSE_ROWS")
    if not p:
        return list(default)
    with open(p, encoding="utf-8") as f:
        return [line.split("\t")[0] for line in f if line.strip()]
