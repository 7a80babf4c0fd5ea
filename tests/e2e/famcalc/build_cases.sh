#!/usr/bin/env bash
# famcalc-build against what could mislead it: stray definition files beside
# the calculator source, in the working directory or on include paths;
# occ_bitsize and output texts that it must refuse; file and program names
# that must be taken exactly as given. Each case checks the exit status, the
# one line on standard error, the answers of the program built and every
# file afterwards (the working directory, and the temporary directory, which
# must be left empty).
#
# usage: build_cases.sh <famcalc-build> <famparse> <famgen> <calculator source>
#          <c++ compiler> <c++ flags> <case>
set -u
here="$(cd "$(dirname "$0")" && pwd)"
build_bin="$1" famparse_bin="$2" famgen_bin="$3" source="$4" cxx="$5" cxxflags="$6"
case="$7"

work="$(mktemp -d)"
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
mkdir "$work/run" "$work/tmp"
cd "$work/run"

. "$here/../chain/checks.sh"
. "$here/../unprivileged.sh"

# Runs the build with the programs of this build tree; later options win.
build() {
  "${as_user[@]}" env TMPDIR="$work/tmp" "$build_bin" --famparse "$famparse_bin" \
    --famgen "$famgen_bin" --source "$source" --cxx "$cxx" --cxxflags "$cxxflags" \
    "$@" >../stdout 2>../stderr
  status=$?
}
expect_files() {  # <entries of run/, each followed by '|'>; tmp/ must be empty
  local got
  got="$(find . -mindepth 1 -printf '%P\0' | LC_ALL=C sort -z | tr '\0' '|')"
  if [ "$got" != "$1" ]; then echo "files '$got', expected '$1'"; fail=1; fi
  got="$(cd ../tmp && find . -mindepth 1 -printf '%P ')"
  if [ -n "$got" ]; then echo "left in the temporary directory: $got"; fail=1; fi
}
expect_run() {  # <program> <its expected standard output as printf format>
  if [ ! -x "$1" ]; then echo "no program at $1"; fail=1; return; fi
  "$1" >../out 2>../err
  local run_status=$?
  [ "$run_status" -eq 0 ] || { echo "$1 exited with status $run_status"; fail=1; }
  [ -s ../err ] && { echo "$1 wrote to standard error:"; head -c 2000 ../err; fail=1; }
  printf "$2" | cmp -s - ../out || { echo "$1 printed:"; head -c 2000 ../out; fail=1; }
}
# refused <message> <argument>...: the build exits 1 with that one line,
# writes no program and leaves only the files in $after.
refused() {
  local message="$1"; shift
  local before=$fail
  build "$@"
  check 1 "$message"
  expect_files "$after"
  [ "$fail" -eq "$before" ] || echo "  (arguments:$(printf " '%s'" "$@"))"
}

# f holds the empty product and a: two products.
spec=$'bf a % x\nf = a + 1 % y\n'
queries=$'SIZE(F);\nlistProducts(F);\n'
answers='2\n[ \n{  }\n{ a }\n]\n'
printf '%s' "$spec" > s.spec
printf '%s' "$queries" > q.queries
inputs='q.queries|s.spec|'

# Definition files that, found in place of the fresh ones, change the
# answers: the bag model, another name, extra output, a family of one
# product, other queries.
write_stray_headers() {  # <directory>
  mkdir -p "$1"
  printf 'const int occ_bitsize = 0;\nint model = 1;\nint number_of_vars = 0 + 1;\n' > "$1/config.h"
  printf 'names[1]="stray";\nnames[0]="1";\n' > "$1/names.h"
  printf 'bdd a = bdd_ithvar(1) ; std::cout << "stray basic.h" << std::endl;\n' > "$1/basic.h"
  printf 'FAMILY A;\nA.insert(a);\nFAMILY F = A;\n' > "$1/family.h"
  printf 'std::cout << "stray queries.h" << std::endl;\n' > "$1/queries.h"
}
# Stand-ins for famparse and famgen that leave a mark when they run.
write_decoys() {  # <directory>
  mkdir -p "$1"
  for name in famparse famgen; do
    printf '#!/bin/sh\necho "%s" >> "%s/decoy_ran"\nexit 3\n' "$name" "$work" > "$1/$name"
    chmod 755 "$1/$name"
  done
}
# famparse and famgen of this build tree under their plain names.
write_tools() {  # <directory>
  mkdir -p "$1"
  ln -s "$famparse_bin" "$1/famparse"
  ln -s "$famgen_bin" "$1/famgen"
}
no_decoy_ran() {
  if [ -e "$work/decoy_ran" ]; then echo "a decoy ran: $(cat "$work/decoy_ran")"; fail=1; fi
}

case "$case" in
  # ---- the build compiles only the files of this build --------------------
  stray_headers_beside_source)
    mkdir src; cp "$source" src/main.cpp; write_stray_headers src
    source="$PWD/src/main.cpp"
    build -o famcalc s.spec q.queries; check 0 ""
    expect_run ./famcalc "$answers"
    expect_files "famcalc|$inputs"'src|src/basic.h|src/config.h|src/family.h|src/main.cpp|src/names.h|src/queries.h|' ;;
  stray_headers_in_working_dir)
    write_stray_headers .
    build -o famcalc s.spec q.queries; check 0 ""
    expect_run ./famcalc "$answers"
    expect_files 'basic.h|config.h|famcalc|family.h|names.h|q.queries|queries.h|s.spec|' ;;
  stray_headers_on_include_paths)
    write_stray_headers ../inc
    CPATH="$work/inc" CPLUS_INCLUDE_PATH="$work/inc" build -o famcalc s.spec q.queries
    check 0 ""
    expect_run ./famcalc "$answers"
    expect_files "famcalc|$inputs" ;;

  *)
    echo "unknown case $case"; exit 2 ;;
esac
exit "$fail"
