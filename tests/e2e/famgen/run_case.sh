#!/usr/bin/env bash
# Runs famgen (after famparse, when the case holds a specification) on one
# case folder in a fresh directory tree and compares everything it touched:
#   args          famgen's arguments, split at blanks (may be empty)
#   input/        files copied into the working directory first
#   spec          a specification, turned into register.reg by famparse
#   runs          how many times famgen runs (default 1)
#   no_working_dir  when present, ../working_dir does not exist
#   expected/     status (default 0), stderr (default empty), and basic.h,
#                 family.h, names.h, config.h: each must match byte for byte,
#                 or must not exist when it is missing here
set -u
famgen=$1
famparse=$2
case_dir=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/run" "$tmp/working_dir"
[ -e "$case_dir/no_working_dir" ] && rmdir "$tmp/working_dir"
[ -d "$case_dir/input" ] && cp -R "$case_dir/input/." "$tmp/run/"
cd "$tmp/run" || exit 1

failed=0
fail() { echo "FAIL: $*"; failed=1; }

if [ -e "$case_dir/spec" ]; then
  "$famparse" "$case_dir/spec" register.reg || { echo "famparse failed"; exit 1; }
fi

read -r -a args < "$case_dir/args" || true
runs=1
[ -e "$case_dir/runs" ] && runs=$(cat "$case_dir/runs")
for ((i = 0; i < runs; i++)); do
  "$famgen" "${args[@]}" >"$tmp/stdout" 2>"$tmp/stderr"
  status=$?
done

expected_status=0
[ -e "$case_dir/expected/status" ] && expected_status=$(cat "$case_dir/expected/status")
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"
[ -s "$tmp/stdout" ] && fail "famgen wrote to standard output"
if [ -e "$case_dir/expected/stderr" ]; then
  cmp -s "$tmp/stderr" "$case_dir/expected/stderr" || fail "standard error differs: $(cat "$tmp/stderr")"
else
  [ -s "$tmp/stderr" ] && fail "unexpected standard error: $(cat "$tmp/stderr")"
fi

check() {  # produced file, expected file
  if [ -e "$2" ]; then
    if [ ! -e "$1" ]; then
      fail "$(basename "$1") was not written"
    elif ! cmp -s "$1" "$2"; then
      fail "$(basename "$1") differs"
      diff "$2" "$1" | head -20
    fi
  elif [ -e "$1" ]; then
    fail "$(basename "$1") should not exist"
  fi
}
check "$tmp/run/basic.h" "$case_dir/expected/basic.h"
check "$tmp/run/family.h" "$case_dir/expected/family.h"
check "$tmp/working_dir/names.h" "$case_dir/expected/names.h"
check "$tmp/working_dir/config.h" "$case_dir/expected/config.h"

# famgen reads its inputs and never changes them.
if [ -d "$case_dir/input" ]; then
  for f in "$case_dir/input"/*; do
    cmp -s "$f" "$tmp/run/$(basename "$f")" || fail "input $(basename "$f") was changed"
  done
fi
exit $failed
