#!/usr/bin/env bash
# famcalc-build on large generated specifications (gen_large_spec.py: n basic
# features, n/50 families of 50 summands, one family composing four of them).
# Reports the wall time, user time and peak resident memory of each step
# (famparse, famgen, the compile and link) and of the whole build, measured
# with /usr/bin/time -v, and the growth from one size to the next. The built
# program is not run: its last family holds 51^4 products.
#
# usage: bench/famcalc/run_large_build.sh [options] [features...]
#   --build DIR     build with famparse and famgen (default: build)
#   --source FILE   the calculator source (default: famcalc/main.cpp)
#   --cxx PATH      the compiler for famcalc-build (default: c++)
#   --cxxflags F    its flags (default: famcalc-build's own)
# The sizes default to 2500 5000 10000.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build"
source="$root/famcalc/main.cpp"
cxx=c++
flags=()
sizes=()
while (($#)); do
  case $1 in
    --build) build=$2; shift 2 ;;
    --source) source=$2; shift 2 ;;
    --cxx) cxx=$2; shift 2 ;;
    --cxxflags) flags=(--cxxflags "$2"); shift 2 ;;
    *) sizes+=("$1"); shift ;;
  esac
done
((${#sizes[@]})) || sizes=(2500 5000 10000)
build=$(cd "$build" && pwd)
source=$(cd "$(dirname "$source")" && pwd)/$(basename "$source")
for program in famparse famgen; do
  [[ -x $build/$program/$program ]] || { echo "no $build/$program/$program" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (GNU time)" >&2; exit 1; }
export LC_ALL=C.UTF-8

work=$(mktemp -d -t famcalc-large.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Each step runs through a wrapper that records its /usr/bin/time -v report.
wrap() {  # name real-program
  cat >"$work/$1" <<EOF
#!/usr/bin/env bash
exec /usr/bin/time -v -o "$work/$1.time" "$2" "\$@"
EOF
  chmod +x "$work/$1"
}
wrap famparse "$build/famparse/famparse"
wrap famgen "$build/famgen/famgen"
wrap compile "$(command -v "$cxx")"
printf '%s\n' 'std::cout << "The size of s1 is:" << std::endl;' 'SIZE(S1);' \
  >"$work/large.queries"

# seconds, user seconds and peak MB from a /usr/bin/time -v report
figures() {
  awk -F': ' '
    /Elapsed \(wall clock\)/ {
      n = split($2, t, ":"); wall = 0
      for (i = 1; i <= n; i++) wall = wall * 60 + t[i]
    }
    /User time/ { user = $2 }
    /Maximum resident set size/ { peak = $2 / 1024 }
    END { printf "%8.1f %8.1f %8.0f", wall, user, peak }' "$1"
}

printf '%8s %-9s %8s %8s %8s %8s\n' features step wall_s user_s peak_MB growth
declare -A previous
for n in "${sizes[@]}"; do
  python3 "$root/bench/famcalc/gen_large_spec.py" "$n" 1 >"$work/large.spec"
  rm -f "$work"/*.time
  /usr/bin/time -v -o "$work/total.time" \
    "$root/famcalc/famcalc-build" --famparse "$work/famparse" \
    --famgen "$work/famgen" --cxx "$work/compile" "${flags[@]}" \
    --source "$source" -o "$work/famcalc" "$work/large.spec" "$work/large.queries"
  for step in famparse famgen compile total; do
    line=$(figures "$work/$step.time")
    wall=$(awk '{print $1}' <<<"$line")
    growth=-
    if [[ -n ${previous[$step]:-} ]]; then
      growth=$(awk -v a="$wall" -v b="${previous[$step]}" \
        'BEGIN { printf (b > 0 ? "%.2fx" : "-"), a / b }')
    fi
    previous[$step]=$wall
    printf '%8d %-9s %s %8s\n' "$n" "$step" "$line" "$growth"
  done
done
