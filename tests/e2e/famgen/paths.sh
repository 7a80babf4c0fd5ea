#!/usr/bin/env bash
# famgen takes its path arguments as the bytes it was given: under LC_ALL=C a
# register path with bytes above 127 is still opened, while a model text that
# is not valid text in that locale stops famgen.
set -u
famgen="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/run" "$work/working_dir"
cd "$work/run"
reg=$'caf\xe9.reg'
printf '(a,0,a, x)\n' > "$reg"
fail=0

LC_ALL=C "$famgen" 0 0 "$reg" basic.h family.h 2> err
[ $? -eq 0 ] || { echo "famgen failed on a non-ASCII register path: $(cat err)"; fail=1; }
[ "$(cat basic.h)" = "bdd a = bdd_ithvar(1) ; //  x" ] || { echo "unexpected basic file"; fail=1; }

LC_ALL=C "$famgen" $'\xe9' 0 "$reg" b2.h f2.h 2> err
[ $? -eq 1 ] || { echo "a model text that is not valid text did not stop famgen"; fail=1; }
[ "$(cat err)" = "famgen: argument 1 is not valid text in the locale's encoding" ] || {
  echo "unexpected message: $(cat err)"; fail=1; }
[ ! -e b2.h ] || { echo "a basic file was written"; fail=1; }
exit $fail
