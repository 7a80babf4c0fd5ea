#!/usr/bin/env bash
# famparse's peak memory and time on single very long lines.
#
# usage: bench/famparse/memory.sh [famparse] [summands...]
# famparse defaults to build-famparse/famparse/famparse (a Release or
# RelWithDebInfo build); the summand counts default to 1, 10 and 50 million.
# For each count n the input file is the one family line
# "x = a+a+...+a % d" of n summands (2n + 8 bytes); then come a family line
# and a basic feature line that each carry a 100 MB description of short
# words, and a nesting 1,000,000 parentheses deep ("(a+(a+...(a+b)...)))").
# Each run is measured with /usr/bin/time -v; the register file is removed
# before every run. Prints the peak resident set, the wall-clock and user
# times and the peak over the line's size.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
famparse="${1:-$root/build-famparse/famparse/famparse}"
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000000 10000000 50000000)
export LC_ALL=C.UTF-8

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Writes one line of the case named $1 (with size $2) to $work/case.spec.
generate() {
  python3 - "$1" "$2" "$work/case.spec" <<'PY'
import sys
kind, n, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(path, "w") as f:
    if kind == "sum":
        f.write("x = " + "a+" * (n - 1) + "a % d\n")
    elif kind == "family-desc":
        f.write("x = a.b % " + "ab " * (n // 3) + "\n")
    elif kind == "feature-desc":
        f.write("bf x % " + "ab " * (n // 3) + "\n")
    elif kind == "nesting":
        f.write("x = " + "(a+" * n + "b" + ")" * n + " % d\n")
PY
}

measure() {
  local name="$1"
  local bytes
  bytes=$(($(wc -c < "$work/case.spec") - 1))
  rm -f "$work/out.reg"
  /usr/bin/time -v "$famparse" "$work/case.spec" "$work/out.reg" 2> "$work/time.txt"
  python3 - "$name" "$bytes" "$work/time.txt" <<'PY'
import re, sys
name, line, text = sys.argv[1], int(sys.argv[2]), open(sys.argv[3]).read()
rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1)) * 1024
wall = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", text).group(1)
user = float(re.search(r"User time \(seconds\): (\S+)", text).group(1))
parts = [float(p) for p in wall.split(":")]
seconds = sum(p * 60 ** i for i, p in enumerate(reversed(parts)))
print(f"{name:<28} line {line / 1e6:8.1f} MB  peak {rss / 1e6:8.1f} MB  "
      f"wall {seconds:6.2f} s  user {user:6.2f} s  peak/line {rss / line:6.1f}")
PY
}

for n in "${counts[@]}"; do
  generate sum "$n"
  measure "sum of $n"
done
generate family-desc 100000000
measure "family, 100 MB description"
generate feature-desc 100000000
measure "feature, 100 MB description"
generate nesting 1000000
measure "nesting 1000000 deep"
