#!/usr/bin/env bash
# Concurrent appends to one register on a file system that fills up: several
# famparse runs append to the same register file on a small tmpfs at once,
# round after round, with just too little room left for all their lines.
# Afterwards every line of a run that exited 0 is in the register, whole; the
# lines of each run stand in its order and form a beginning of its lines (a
# run that stopped keeps the lines it wrote before its failing one); no other
# text, and no half line, is left. A run that exits 1 must say that the
# register could not be written.
#
# The tmpfs is mounted by this script, so it runs only as root (tests run as
# root here and in CI) and is skipped otherwise (exit 77), also when mounting
# is not allowed. Where unshare works, the script runs in a mount namespace of
# its own, so the mount goes away with the script even if it is killed; it is
# also unmounted on every exit. Every run is bounded by timeout, and the
# rounds stop early when the time budget is spent.
#
# usage: full_disk.sh <famparse>
set -u
famparse="$1"

if [ "$(id -u)" -ne 0 ]; then echo "skipped: mounting a tmpfs needs root"; exit 77; fi
if [ -z "${FAM_FULL_DISK_NS-}" ] && command -v unshare >/dev/null 2>&1 &&
   unshare --mount --propagation private true 2>/dev/null; then
  export FAM_FULL_DISK_NS=1
  exec unshare --mount --propagation private bash "$0" "$@"
fi

work="$(mktemp -d)"
mnt="$work/mnt"
mkdir "$mnt" "$work/specs" "$work/out"
mounted=0
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  if [ "$mounted" -eq 1 ]; then
    umount "$mnt" 2>/dev/null || umount -l "$mnt" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

page=4096
size=$((64 * page))
if ! mount -t tmpfs -o "size=$size,mode=0755" tmpfs "$mnt" 2>"$work/mount.err"; then
  echo "skipped: cannot mount a tmpfs: $(cat "$work/mount.err")"; exit 77
fi
mounted=1

runs=8          # famparse runs per round, started together
lines=40        # specification lines per run
rounds=60
free=$((8 * page))  # room left per round: a fraction of what the runs write
budget=90       # seconds for all rounds

# Run p's line i: "bf c % p<p> l<i> " and some x, of varying length so that
# lines end at all places within a page.
for ((p = 1; p <= runs; p++)); do
  for ((i = 1; i <= lines; i++)); do
    pad=$(( (p * 131 + i * 257) % 700 + 100 ))
    printf 'bf c %% p%d l%d %s\n' "$p" "$i" "$(head -c "$pad" /dev/zero | tr '\0' x)"
  done > "$work/specs/p$p.spec"
done

fail=0
filled=0      # rounds in which some run found the file system full
passed=0      # rounds in which some run exited 0 too
start=$SECONDS
for ((r = 1; r <= rounds; r++)); do
  if ((SECONDS - start > budget)); then echo "time budget spent after $((r - 1)) rounds"; break; fi
  rm -f "$mnt"/*
  reg="$mnt/r.reg"
  # Take all the room, then give back a little.
  head -c "$size" /dev/zero > "$mnt/filler" 2>/dev/null
  truncate -s "-$free" "$mnt/filler"
  pids=()
  for ((p = 1; p <= runs; p++)); do
    timeout 30 "$famparse" "$work/specs/p$p.spec" "$reg" >"$work/out/p$p.stdout" 2>"$work/out/p$p.stderr" &
    pids+=($!)
  done
  statuses=()
  for ((p = 1; p <= runs; p++)); do
    wait "${pids[p - 1]}"
    statuses+=($?)
  done
  pids=()

  some_full=0 some_ok=0
  for ((p = 1; p <= runs; p++)); do
    status=${statuses[p - 1]}
    err="$(cat "$work/out/p$p.stderr")"
    [ -s "$work/out/p$p.stdout" ] && { echo "round $r run $p: wrote to standard output"; fail=1; }
    case "$status" in
      0) some_ok=1
         [ -n "$err" ] && { echo "round $r run $p: exit 0 with standard error: $err"; fail=1; } ;;
      1) if [ "$err" = "famparse: $reg: cannot write: No space left on device" ]; then some_full=1
         else echo "round $r run $p: exit 1: $err"; fail=1; fi ;;
      *) echo "round $r run $p: exit status $status: $err"; fail=1 ;;
    esac
  done
  filled=$((filled + some_full))
  [ "$some_full" -eq 1 ] && [ "$some_ok" -eq 1 ] && passed=$((passed + 1))

  if ! perl -e '
      my ($reg, $lines, @statuses) = @ARGV;
      my $all = "";
      if (open(my $fh, "<:raw", $reg)) { local $/; $all = <$fh> // ""; close $fh; }
      my $bad = 0;
      if (length($all) && substr($all, -1) ne "\n") { print "the register ends in a half line\n"; $bad = 1; }
      my %next;
      $all =~ s/\n\z//;
      for my $line (length($all) ? split(/\n/, $all, -1) : ()) {
        if ($line =~ /\A\(c,0,c, p(\d+) l(\d+) (x+)\)\z/ && $1 >= 1 && $1 <= @statuses) {
          my ($p, $i) = ($1, $2);
          my $want = ($p * 131 + $i * 257) % 700 + 100;
          $next{$p} //= 1;
          if (length($3) != $want) { print "run $p line $i is cut short\n"; $bad = 1; }
          elsif ($i != $next{$p}) { print "run $p line $i stands where line $next{$p} should\n"; $bad = 1; }
          $next{$p} = $i + 1;
        } else {
          print "a line that no run wrote: ", substr($line, 0, 60), "\n"; $bad = 1;
        }
      }
      for my $p (1 .. @statuses) {
        my $have = ($next{$p} // 1) - 1;
        if ($statuses[$p - 1] == 0 && $have != $lines) {
          print "run $p exited 0 but only $have of its $lines lines are in the register\n"; $bad = 1;
        }
      }
      exit $bad;' "$reg" "$lines" "${statuses[@]}"; then
    echo "round $r: register check failed (exit statuses ${statuses[*]})"; fail=1
  fi
done

echo "$filled rounds filled the file system, $passed of them with a run that completed"
if [ "$filled" -eq 0 ]; then
  echo "the file system never filled up: nothing was tested"; fail=1
fi
exit "$fail"
