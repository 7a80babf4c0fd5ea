#!/usr/bin/env bash
# famparse's cost per appended line against the bare floor of appending a
# line (famparse_append_floor: the same reads, then open, write and close per
# line) on a specification of short lines.
#
# usage: bench/famparse/run_append.sh [build dir] [lines] [runs] [famparse...]
# The build dir (default build-famparse) must hold a Release or RelWithDebInfo
# build of famparse and famparse_append_floor. Each run times the floor and
# then every famparse given (default: the build's own) back to back, the
# register removed before each; the ratio of a run is famparse's time over the
# floor's in that run, and the median over the runs (default 9) is printed.
# Further famparse programs (an older build, say) are timed in the same runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build-famparse}"
lines="${2:-100000}"
runs="${3:-9}"
shift $(($# < 3 ? $# : 3))
programs=("$build/famparse/famparse" "$@")
export LC_ALL=C.UTF-8

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$lines" > "$work/short.spec" <<'PY'
import random, sys
# Short lines as people write them: basic features with a few words, and
# families of two to four names joined by '+' and '.'.
rng = random.Random(1)
features = []
for i in range(int(sys.argv[1])):
    if len(features) < 2 or rng.random() < 0.4:
        features.append("f%d" % i)
        print("bf f%d %% feature %d" % (i, i))
    else:
        names = rng.sample(features[-50:], rng.randint(2, 4))
        term = names[0]
        for name in names[1:]:
            term += rng.choice([" + ", " . "]) + name
        print("g%d = %s %% family %d" % (i, term, i))
PY
echo "specification: $lines lines, $(wc -c < "$work/short.spec") bytes"

python3 - "$work" "$runs" "$build/bench/famparse/famparse_append_floor" "${programs[@]}" <<'PY'
import os, statistics, subprocess, sys, time
work, runs, floor, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
spec, out = os.path.join(work, "short.spec"), os.path.join(work, "out.reg")

def timed(program):
    if os.path.exists(out):
        os.remove(out)
    start = time.perf_counter()
    subprocess.run([program, spec, out], check=True)
    return time.perf_counter() - start

timed(floor)  # warm-up: the page cache and the programs' pages
times = {p: [] for p in [floor] + programs}
for _ in range(runs):
    for p in [floor] + programs:
        times[p].append(timed(p))
f = times[floor]
print(f"floor: median {statistics.median(f):.3f} s")
for p in programs:
    ratios = [t / base for t, base in zip(times[p], f)]
    print(f"{p}: median {statistics.median(times[p]):.3f} s, "
          f"median ratio {statistics.median(ratios):.2f} (target: at most 1.3)")
PY
