#!/usr/bin/env bash
# How famparse's appends get along with other processes: a run wrapped in
# flock(1) on its own output file completes; a register that another process
# keeps locked stops the run with one line, keeping the lines written before;
# a signal that arrives while a long line is appended takes effect only once
# the line is whole; a line that would cross the file-size limit is a failed
# write, cut back. Each case checks the exit status, standard error and the
# bytes that reached the register.
#
# usage: append.sh <famparse> <hold_lock> <famgen or ""> <case>
set -u
famparse="$1" hold_lock="$2" famgen="$3" case="$4"

work="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
printf 'bf a %% x\nm = a + a %% y\n' > s.spec

fail=0
check() {  # <status> <expected status> <expected stderr line, empty for none>
  if [ "$1" -ne "$2" ]; then echo "exit status $1, expected $2"; fail=1; fi
  if [ -s stdout ]; then echo "unexpected standard output:"; cat stdout; fail=1; fi
  if [ -z "$3" ]; then
    if [ -s stderr ]; then echo "unexpected standard error:"; cat stderr; fail=1; fi
  elif ! printf '%s\n' "$3" | cmp -s - stderr; then
    echo "standard error differs; expected:"; printf '%s\n' "$3"; echo "got:"; cat stderr; fail=1
  fi
}
expect_file() {  # <file> <bytes as printf format>
  if ! printf "$2" | cmp -s - "$1"; then echo "$1 differs:"; od -c "$1" 2>&1 | head; fail=1; fi
}
# Polls until the file holds the bytes given (printf format); false after
# half a minute.
await_file() {
  local i
  for ((i = 0; i < 600; i++)); do
    printf "$2" | cmp -s - "$1" && return 0
    sleep 0.05
  done
  return 1
}

register=$'(a,0,a, x)\n(m,2,+ a a, y)\n'

case "$case" in
  flock_on_the_register)  # flock(1) takes a lock of another kind
    timeout 60 flock r.reg "$famparse" s.spec r.reg >stdout 2>stderr
    check $? 0 ""; expect_file r.reg "$register" ;;

  flock_on_a_famgen_output)
    [ -n "$famgen" ] || { echo "skipped: no famgen"; exit 77; }
    mkdir run working_dir; cd run
    printf '%s' "$register" > r.reg
    timeout 60 flock family.h "$famgen" 0 0 r.reg basic.h family.h >stdout 2>stderr
    check $? 0 ""
    expect_file basic.h 'bdd a = bdd_ithvar(1) ; //  x\n'
    expect_file family.h 'FAMILY A;\nA.insert(a);\nFAMILY M =PLUS(A, A);\n' ;;

  register_locked_by_another_process)
    # famparse reads its input from a FIFO, so that the test knows when the
    # first line has been appended: only then is the register locked and the
    # input ended, and the second append finds the register locked for
    # longer than famparse waits.
    printf 'old\n' > r.reg
    mkfifo s.fifo
    timeout 60 "$famparse" s.fifo r.reg >stdout 2>stderr &
    run=$!; pids+=("$run")
    exec 5>s.fifo
    printf 'bf a %% x\nbf b %% y\n' >&5
    await_file r.reg 'old\n(a,0,a, x)\n' || { echo "the first line was not appended"; exit 1; }
    coproc holder { exec "$hold_lock" r.reg 5>&-; }  # keeps no end of the FIFO open
    pids+=("$holder_PID")
    read -r -t 30 word <&"${holder[0]}"
    [ "${word-}" = locked ] || { echo "the register could not be locked"; exit 1; }
    exec 5>&-
    wait "$run"; status=$?
    check "$status" 1 "famparse: r.reg: cannot append: the file stays locked by another process"
    expect_file r.reg 'old\n(a,0,a, x)\n'
    eval "exec ${holder[1]}>&-"
    wait "$holder_PID" ;;

  signal_during_a_long_line)
    # The register is a FIFO: once part of the line has arrived the signal is
    # sent, and the rest is read after it. The whole line and its line feed
    # arrive before famparse dies of the signal. famparse is started with the
    # signals' default actions, whatever this shell was given.
    { printf 'bf c %% '; head -c $((8 << 20)) /dev/zero | tr '\0' x; printf '\n'; } > long.spec
    { printf '(c,0,c, '; head -c $((8 << 20)) /dev/zero | tr '\0' x; printf ')\n'; } > want
    for sig in INT TERM HUP; do
      rm -f r.reg got; mkfifo r.reg
      perl -e '$SIG{$_} = "DEFAULT" for qw(INT TERM HUP); exec @ARGV or exit 127' \
        "$famparse" long.spec r.reg >stdout 2>stderr &
      run=$!; pids+=("$run")
      exec 3<r.reg
      dd bs=65536 count=1 iflag=fullblock <&3 >got 2>/dev/null
      kill -"$sig" "$run"
      cat <&3 >>got
      exec 3<&-
      wait "$run"; status=$?
      check "$status" $((128 + $(kill -l "$sig"))) ""
      cmp -s want got || { echo "SIG$sig: $(wc -c <got) of $(wc -c <want) bytes of the line arrived"; fail=1; }
    done ;;

  file_size_limit)  # a line that crosses the limit fails like any other write
    # The limit (ulimit -f counts KiB) falls inside the second line, whose
    # description is 3 MB long. famparse is started with SIGXFSZ's default
    # action, which would end it in the middle of the line.
    { printf 'bf a %% x\nbf c %% '; head -c 3000000 /dev/zero | tr '\0' x; printf '\nbf d %% z\n'; } > long.spec
    printf 'old\n' > r.reg
    ( ulimit -f 1024
      exec perl -e '$SIG{XFSZ} = "DEFAULT"; exec @ARGV or exit 127' "$famparse" long.spec r.reg
    ) >stdout 2>stderr
    check $? 1 "famparse: r.reg: cannot write: File too large"
    expect_file r.reg 'old\n(a,0,a, x)\n'
    # A later run appends behind the whole lines.
    "$famparse" s.spec r.reg >stdout 2>stderr
    check $? 0 ""; expect_file r.reg "old\n(a,0,a, x)\n$register" ;;

  file_size_limit_famgen)  # the same for each of famgen's four output files
    [ -n "$famgen" ] || { echo "skipped: no famgen"; exit 77; }
    mkdir run working_dir; cd run
    printf '%s' "$register" > r.reg
    # Each file in turn holds 3 bytes less than the limit of 64 KiB, so that
    # the first line appended to it crosses the limit.
    for target in basic.h family.h ../working_dir/names.h ../working_dir/config.h; do
      rm -f basic.h family.h ../working_dir/names.h ../working_dir/config.h
      head -c $((65536 - 3)) /dev/zero | tr '\0' '/' > "$target"
      cp "$target" ../before
      before=$fail
      ( ulimit -f 64
        exec perl -e '$SIG{XFSZ} = "DEFAULT"; exec @ARGV or exit 127' "$famgen" 0 0 r.reg basic.h family.h
      ) >stdout 2>stderr
      check $? 1 "famgen: $target: cannot write: File too large"
      cmp -s ../before "$target" || { echo "$target was not cut back to its whole lines"; fail=1; }
      [ "$fail" -eq "$before" ] || echo "  (output: $target)"
    done ;;

  *)
    echo "unknown case $case"; exit 2 ;;
esac
exit "$fail"
