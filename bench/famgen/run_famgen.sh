#!/usr/bin/env bash
# Whole famgen runs on generated registers: n basic features f1..fn and one
# family that sums all of them, for n = 1000, 2000, 4000 (or the sizes given
# as arguments). Prints the best of three wall-clock times per size and the
# growth per doubling. Usage: run_famgen.sh <famgen binary> [n...]
set -euo pipefail
famgen=$(realpath "$1")
shift
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(1000 2000 4000)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export LC_ALL=C.UTF-8

generate() {  # n -> register file on stdout
  awk -v n="$1" 'BEGIN {
    for (i = 1; i <= n; i++) printf "(f%d,0,f%d, feature %d)\n", i, i, i
    term = ""
    for (i = 1; i < n; i++) term = term "+ "
    for (i = n; i >= 1; i--) term = term "f" i (i > 1 ? " " : "")
    printf "(all,2,%s, every feature)\n", term
  }'
}

previous=""
printf '%8s %12s %10s\n' n seconds growth
for n in "${sizes[@]}"; do
  generate "$n" >"$tmp/r$n.reg"
  best=""
  for _ in 1 2 3; do
    rm -rf "$tmp/run" "$tmp/working_dir"
    mkdir "$tmp/run" "$tmp/working_dir"
    start=$(date +%s.%N)
    (cd "$tmp/run" && "$famgen" 0 0 "$tmp/r$n.reg" basic.h family.h)
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  growth="-"
  [ -n "$previous" ] && growth=$(printf '%.2fx' "$(echo "$best / $previous" | bc -l)")
  printf '%8d %12.3f %10s\n' "$n" "$best" "$growth"
  previous=$best
done
