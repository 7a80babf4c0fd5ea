#!/usr/bin/env bash
# The calculator on families of millions of products beside its floor. For
# each number of factors k, gen_family_spec.py writes 5,000 basic features in
# 100 groups of 50, each group a family summing its features, and the family
# all = (1 + g0) . (1 + g50) ... of k factors, (51)^k products; famcalc-build
# builds it with the query SIZE(ALL);, and the built program and
# famcalc_floor_family (the same families as ordered sets of sorted feature
# lists) run under /usr/bin/time -v. Both must print the same. Reports the
# build time, each program's wall time and peak resident memory, the time
# per product and the ratios to the floor.
#
# usage: bench/famcalc/run_family_size.sh [--build DIR] [--source FILE]
#                                         [factors...]
#   --build DIR     build with famparse, famgen and the floor (default: build)
#   --source FILE   the calculator source (default: famcalc/main.cpp)
# The factors default to 1 2 3 4.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build"
source="$root/famcalc/main.cpp"
factors=()
while (($#)); do
  case $1 in
    --build) build=$2; shift 2 ;;
    --source) source=$2; shift 2 ;;
    *) factors+=("$1"); shift ;;
  esac
done
((${#factors[@]})) || factors=(1 2 3 4)
build=$(cd "$build" && pwd)
source=$(cd "$(dirname "$source")" && pwd)/$(basename "$source")
floor="$build/bench/famcalc/famcalc_floor_family"
for program in famparse/famparse famgen/famgen bench/famcalc/famcalc_floor_family; do
  [[ -x $build/$program ]] || { echo "no $build/$program" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (GNU time)" >&2; exit 1; }
export LC_ALL=C.UTF-8

work=$(mktemp -d -t famcalc-family.XXXXXX)
trap 'rm -rf "$work"' EXIT
echo 'SIZE(ALL);' >"$work/queries"

# wall seconds and peak MB from a /usr/bin/time -v report
figures() {
  awk -F': ' '
    /Elapsed \(wall clock\)/ {
      n = split($2, t, ":"); wall = 0
      for (i = 1; i <= n; i++) wall = wall * 60 + t[i]
    }
    /Maximum resident set size/ { peak = $2 / 1024 }
    END { printf "%.2f %.0f\n", wall, peak }' "$1"
}

printf '%7s %9s %7s %8s %8s %7s %7s %7s %7s %9s\n' factors products \
  build_s calc_s calc_MB floor_s floor_MB t_ratio m_ratio us/prod
for k in "${factors[@]}"; do
  python3 "$root/bench/famcalc/gen_family_spec.py" "$k" >"$work/spec"
  /usr/bin/time -v -o "$work/build.time" "$root/famcalc/famcalc-build" \
    --famparse "$build/famparse/famparse" --famgen "$build/famgen/famgen" \
    --source "$source" -o "$work/famcalc" "$work/spec" "$work/queries"
  /usr/bin/time -v -o "$work/calc.time" "$work/famcalc" >"$work/calc.out"
  /usr/bin/time -v -o "$work/floor.time" "$floor" "$k" >"$work/floor.out"
  cmp -s "$work/calc.out" "$work/floor.out" ||
    { echo "famcalc and the floor print differently at $k factors" >&2; exit 1; }
  read -r build_s _ < <(figures "$work/build.time")
  read -r calc_s calc_mb < <(figures "$work/calc.time")
  read -r floor_s floor_mb < <(figures "$work/floor.time")
  products=$(cat "$work/calc.out")
  awk -v k="$k" -v n="$products" -v b="$build_s" -v cs="$calc_s" \
    -v cm="$calc_mb" -v fs="$floor_s" -v fm="$floor_mb" 'BEGIN {
      printf "%7d %9d %7.1f %8.2f %8.0f %7.2f %7.0f %7s %7.2f %9.3f\n",
        k, n, b, cs, cm, fs, fm, (fs > 0 ? sprintf("%.2f", cs / fs) : "-"),
        cm / fm, cs * 1e6 / n }'
done
