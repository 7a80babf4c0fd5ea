# Sourced by the chain scripts: the check of one program run. A run leaves its
# exit status in $status and its output in ../stdout and ../stderr; a check
# that does not hold prints why and sets fail=1.
fail=0
check() {  # <expected status> <expected stderr line, empty for none>
  if [ "$status" -ne "$1" ]; then echo "exit status $status, expected $1"; fail=1; fi
  if [ -s ../stdout ]; then echo "unexpected standard output:"; head -c 300 ../stdout; fail=1; fi
  if [ -z "$2" ]; then
    if [ -s ../stderr ]; then echo "unexpected standard error:"; head -c 300 ../stderr; fail=1; fi
  elif ! printf '%s\n' "$2" | cmp -s - ../stderr; then
    echo "standard error differs; expected:"; printf '%s\n' "$2"; echo "got:"; head -c 300 ../stderr; fail=1
  fi
}
