#!/usr/bin/env bash
# Builds famcalc with famcalc-build from a specification and a queries file,
# runs it and compares its standard output byte for byte with the expected
# file; the build and the run must succeed and write nothing else. A
# specification given as generate:N is made here: N basic features f1 to fN
# and one family, all, that sums them.
#
# usage: famcalc_case.sh <famcalc-build> <famparse> <famgen> <calculator source>
#          <c++ compiler> <c++ flags> <model> <occ_bitsize> <spec> <queries> <expected>
set -u
build="$1" famparse="$2" famgen="$3" source="$4" cxx="$5" cxxflags="$6"
model="$7" bits="$8" spec="$9" queries="${10}" expected="${11}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

case "$spec" in
  generate:*)
    n="${spec#generate:}"
    perl -e '$n = shift;
             print "bf f$_ % feature $_\n" for 1 .. $n;
             print "all = ", join(" + ", map { "f$_" } 1 .. $n), " % every feature\n"' "$n" \
      > "$work/generated.spec"
    spec="$work/generated.spec" ;;
esac

fail=0
"$build" -m "$model" -b "$bits" -o "$work/famcalc" --famparse "$famparse" --famgen "$famgen" \
  --source "$source" --cxx "$cxx" --cxxflags "$cxxflags" "$spec" "$queries" \
  >"$work/build.out" 2>"$work/build.err"
status=$?
if [ "$status" -ne 0 ]; then
  echo "the build failed ($status):"; head -c 2000 "$work/build.err"; exit 1
fi
[ -s "$work/build.out" ] && { echo "the build wrote to standard output"; fail=1; }

"$work/famcalc" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || { echo "famcalc exited with status $status"; fail=1; }
[ -s "$work/err" ] && { echo "famcalc wrote to standard error:"; head -c 3000 "$work/err"; fail=1; }
cmp -s "$expected" "$work/out" || { echo "standard output differs:"; diff "$expected" "$work/out" | head -40; fail=1; }
exit "$fail"
