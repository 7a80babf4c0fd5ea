#!/usr/bin/env bash
# Runs famparse on fixtures/<case>.spec in a fresh directory and checks the
# register file byte for byte against fixtures/<case>.reg (no such fixture:
# no register file may be written), the exit status and standard error.
# A fixture <case>.before is the register file's content before the run.
#
# usage: run_case.sh <famparse> <fixture dir> <case> <status> [<stderr line>]
set -u
famparse="$1" fixtures="$2" case="$3" want_status="$4" want_err="${5-}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$fixtures/$case.spec" "$work/$case.spec"
if [ -e "$fixtures/$case.before" ]; then cp "$fixtures/$case.before" "$work/out.reg"; fi

cd "$work"
"$famparse" "$case.spec" out.reg >stdout 2>stderr
status=$?

fail=0
if [ "$status" -ne "$want_status" ]; then
  echo "exit status $status, expected $want_status"; fail=1
fi
if [ -s stdout ]; then
  echo "unexpected standard output:"; cat stdout; fail=1
fi
if [ -z "$want_err" ]; then
  if [ -s stderr ]; then echo "unexpected standard error:"; cat stderr; fail=1; fi
elif ! printf '%s\n' "$want_err" | cmp -s - stderr; then
  echo "standard error differs; expected:"; printf '%s\n' "$want_err"; echo "got:"; cat stderr; fail=1
fi
if [ -e "$fixtures/$case.reg" ]; then
  if ! cmp "$fixtures/$case.reg" out.reg; then
    echo "register file differs; expected:"; od -c "$fixtures/$case.reg" | head -40
    echo "got:"; [ -e out.reg ] && od -c out.reg | head -40; fail=1
  fi
elif [ -e out.reg ]; then
  echo "a register file was written:"; od -c out.reg | head -20; fail=1
fi
cmp -s "$fixtures/$case.spec" "$case.spec" || { echo "the input specification was changed"; fail=1; }
exit "$fail"
