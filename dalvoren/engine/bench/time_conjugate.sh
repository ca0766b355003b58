#!/bin/sh
# Time the whole --conjugate process over 10,000 verbs: the word list
# (an í before the final r typed as i) and, to make up 10,000, its first
# words again with a reflexive "se".
#
#   dalvoren/engine/bench/time_conjugate.sh build/bin/dalvoren --conjugate [--vos]
#   dalvoren/engine/bench/time_conjugate.sh build/bench/conjugate_driver [--vos]
#
# Prints the peak memory and exit status (/usr/bin/time -v) and the best
# wall-clock time of five runs, in milliseconds.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [OPTION]..." >&2; exit 2; }
here=$(dirname "$0")
words=${DRILL_WORD_LIST:-$here/../../../data/infinitives.txt}
[ -r "$words" ] || { echo "$0: $words: no word list" >&2; exit 2; }

list=$(mktemp)
trap 'rm -f "$list" "$list.time"' EXIT
sed 's/ír$/ir/' "$words" > "$list"
n=$(wc -l < "$list")
if [ "$n" -lt 10000 ]; then
    head -n $((10000 - n)) "$list" | sed 's/$/se/' >> "$list.more"
    cat "$list.more" >> "$list"
    rm -f "$list.more"
fi
head -n 10000 "$list" > "$list.time" && mv "$list.time" "$list"

# shellcheck disable=SC2046 # one argument per verb
/usr/bin/time -v "$@" $(cat "$list") > /dev/null 2> "$list.time" || true
echo "verbs: $(wc -l < "$list")"
grep -E 'Maximum resident set size|Exit status' "$list.time"
best=
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    # shellcheck disable=SC2046
    "$@" $(cat "$list") > /dev/null 2>&1 || true
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "best wall-clock time of 5 runs: $best ms"
