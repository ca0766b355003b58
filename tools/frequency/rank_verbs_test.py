#!/usr/bin/env python3
"""rank_verbs.py on a small word list and list of forms: a verb weighs its
forms at 1/rank; a form two verbs share, or a word of another class,
counts for none; a pronoun attached finds its verb.

  rank_verbs_test.py DALVOREN
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main(dalvoren):
    with tempfile.TemporaryDirectory() as tmp:
        verbs = os.path.join(tmp, "verbs.txt")
        forms = os.path.join(tmp, "forms.txt")
        out = os.path.join(tmp, "out.tsv")
        with open(verbs, "w", encoding="utf-8") as f:
            f.write("\n".join(["ser", "ir", "parar", "comer", "hablar", "decir"]) + "\n")
        # es 1, fue 2 (ser and ir), para 3 (parar's, and a preposition),
        # como 4 (comer's, and a conjunction), hablo 5, dime 6 (decir, and
        # a word of another list: other_words.txt has it), dímelo 7,
        # vamos 8, come 9, xyz 10
        with open(forms, "w", encoding="utf-8") as f:
            f.write("\n".join(["es", "fue", "para", "como", "hablo", "dime", "dímelo", "vamos", "come",
                               "xyz"]) + "\n")
        env = dict(os.environ, DRILL_WORD_LIST=verbs)
        subprocess.run([sys.executable, os.path.join(HERE, "rank_verbs.py"), dalvoren, forms, out],
                       env=env, check=True)
        with open(out, encoding="utf-8") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
    got = [(r[0], r[1], round(float(r[2]), 6), r[3]) for r in rows]
    want = [("1", "ser", 1.0, "es"),
            ("2", "hablar", round(1 / 5, 6), "hablo"),
            ("3", "decir", round(1 / 7, 6), "dímelo"),
            ("4", "ir", round(1 / 8, 6), "vamos"),
            ("5", "comer", round(1 / 9, 6), "come")]
    if got != want:
        print("got  %r\nwant %r" % (got, want))
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
