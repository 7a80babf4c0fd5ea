#!/usr/bin/env bash
# famparse against its floor (famparse_floor: the same reads and the same
# open/append/close per line, no parsing) on a generated specification.
#
# usage: bench/famparse/run.sh [build dir] [lines]
# The build dir defaults to build-famparse; it must hold a Release or
# RelWithDebInfo build of famparse and famparse_floor. Uses hyperfine.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build-famparse}"
lines="${2:-100000}"
export LC_ALL=C.UTF-8

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/famparse/gen_spec.py" "$lines" 1 > "$work/bench.spec"
echo "specification: $lines lines, $(wc -c < "$work/bench.spec") bytes"

hyperfine --warmup 2 --runs 10 --export-json "$work/times.json" \
  --prepare "rm -f $work/out.reg" \
  -n floor "$build/bench/famparse/famparse_floor $work/bench.spec $work/out.reg" \
  -n famparse "$build/famparse/famparse $work/bench.spec $work/out.reg"

python3 - "$work/times.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
f, p = r["floor"]["mean"], r["famparse"]["mean"]
print(f"floor {f:.3f} s, famparse {p:.3f} s, ratio {p / f:.2f} (target: at most 1.5)")
PY
