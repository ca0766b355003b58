#!/bin/sh
# Time the whole --conjugate process over 10,000 verbs: the word list
# (an í before the final r typed as i) and, to make up 10,000, its first
# words again with a reflexive "se".
#
#   dalvoren/engine/bench/time_conjugate.sh build/bin/dalvoren --conjugate [--vos]
#   dalvoren/engine/bench/time_conjugate.sh build/bench/conjugate_driver [--vos]
#
# Prints the peak memory and exit status (/usr/bin/time -v), and the best
# wall-clock time of nine runs in milliseconds, the output read through a
# pipe, against the best of nine for cat writing the same bytes (saved from
# the first run) into the same pipe.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [OPTION]..." >&2; exit 2; }
here=$(dirname "$0")
words=${DRILL_WORD_LIST:-$here/../../../data/infinitives.txt}
[ -r "$words" ] || { echo "$0: $words: no word list" >&2; exit 2; }

list=$(mktemp)
trap 'rm -f "$list" "$list.time" "$list.out"' EXIT
sed 's/ír$/ir/' "$words" > "$list"
n=$(wc -l < "$list")
if [ "$n" -lt 10000 ]; then
    head -n $((10000 - n)) "$list" | sed 's/$/se/' >> "$list.more"
    cat "$list.more" >> "$list"
    rm -f "$list.more"
fi
head -n 10000 "$list" > "$list.time" && mv "$list.time" "$list"

# shellcheck disable=SC2046 # one argument per verb
/usr/bin/time -v "$@" $(cat "$list") > "$list.out" 2> "$list.time" || true
echo "verbs: $(wc -l < "$list"), output: $(wc -c < "$list.out") bytes"
grep -E 'Maximum resident set size|Exit status' "$list.time"

# Nine runs of each, one after the other so a load on the machine weighs on
# both alike: the best wall-clock time in ms of the command and of cat, each
# writing into a pipe that cat reads.
millis() {
    local start
    start=$(date +%s%N)
    "$@" 2>/dev/null | cat > /dev/null || true
    echo $(( ($(date +%s%N) - start) / 1000000 ))
}
best= cat_best=
for _ in 1 2 3 4 5 6 7 8 9; do
    # shellcheck disable=SC2046
    ms=$(millis "$@" $(cat "$list"))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    ms=$(millis cat "$list.out")
    if [ -z "$cat_best" ] || [ "$ms" -lt "$cat_best" ]; then cat_best=$ms; fi
done
echo "best wall-clock time of 9 runs: $best ms; cat writing the same bytes: $cat_best ms"
awk -v a="$best" -v b="$cat_best" 'BEGIN { if (b > 0) printf "%.1fx the time of cat\n", a / b }'
