#!/usr/bin/env bash
# famcalc against the stack limit. main holds every generated variable in one
# frame; the wide program built here (1,000 features and a family that sums
# them) has a frame of about 100 KiB, more under the sanitizers, against a
# limit of 48 KiB in the cases. The build step makes the programs once; each
# case then runs them under a lowered limit and checks standard output,
# standard error and the exit status. That the wide program gives up under
# the lowered hard limit shows that its frame is indeed larger than the limit
# under which it must answer when only the soft limit is lowered.
# The deep program recurses in its queries until its frames take as many KiB
# of stack as its standard input says: beyond main's frame, the stack may
# grow by the soft limit in force at start and no further.
#
# usage: stack_cases.sh <dir> build <famcalc-build> <famparse> <famgen>
#          <calculator source> <c++ compiler> <c++ flags>
#        stack_cases.sh <dir> <case>
set -u
here="$(cd "$(dirname "$0")" && pwd)"
dir="$1" case="$2"
limit=48  # KiB

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
cd "$work/run"

. "$here/../chain/checks.sh"

# run <soft|hard> <program> [<limit in KiB> [<variable>=<value>...]]: runs a
# program of the build step with the soft limit, or both limits, lowered
# ($limit unless given); no core file, and a small environment of its own
# (the environment counts against the stack limit) with the variables given.
run() {
  local kind="$1" program="$2" kib="${3:-$limit}"
  shift $(($# < 3 ? $# : 3))
  # The braces take the shell's own note of a death by signal.
  { (
    ulimit -c 0
    if [ "$kind" = soft ]; then ulimit -S -s "$kib"; else ulimit -s "$kib"; fi
    exec timeout 120 env -i LC_ALL=C.UTF-8 \
      ${ASAN_OPTIONS+"ASAN_OPTIONS=$ASAN_OPTIONS"} \
      ${UBSAN_OPTIONS+"UBSAN_OPTIONS=$UBSAN_OPTIONS"} "$@" "$dir/$program"
  ) >../stdout 2>../stderr; status=$?; } 2>/dev/null
}
expect_stdout() {  # <expected standard output as printf format>
  printf "$1" | cmp -s - ../stdout ||
    { echo "standard output differs; got:"; head -c 300 ../stdout; fail=1; }
  : > ../stdout  # checked; check() then finds it empty
}

# Statements that end famcalc with SIGSEGV, each built into a program of its
# own: a store to an address that nothing maps, and a signal sent to itself.
faults=(
  'wild_store:*reinterpret_cast<volatile int*>(std::uintptr_t{16}) = 1;'
  'sent:std::raise(SIGSEGV);'
)

# The limit of the deep cases, in KiB, and the line for a stack that ran out.
deep_limit=1024
ran_out='famcalc: the stack ran out: the calculation went deeper than its limit allows'

case "$case" in
  build)
    build_bin="$3" famparse_bin="$4" famgen_bin="$5" source="$6" cxx="$7" cxxflags="$8"
    rm -rf "$dir"
    mkdir -p "$dir"
    build() {  # <program> <spec> <queries> [<more c++ flags>]
      "$build_bin" --famparse "$famparse_bin" --famgen "$famgen_bin" --source "$source" \
        --cxx "$cxx" --cxxflags "$cxxflags ${4:-}" -o "$dir/$1" "$2" "$3" >../stdout 2>../stderr
      status=$?
      check 0 ""
    }
    # Sums of 100 at a time keep the nesting of the family expressions within
    # what every compiler takes.
    perl -e 'print "bf f$_ % feature $_\n" for 1 .. 1000;
             for $g (0 .. 9) {
               print "g$g = ", join(" + ", map { "f" . (100 * $g + $_) } 1 .. 100), " % group\n" }
             print "wide = ", join(" + ", map { "g$_" } 0 .. 9), " % every feature\n";
             print "pair = f1 . f1000 % the first and the last\n"' > wide.spec
    printf 'SIZE(WIDE);\nlistProducts(PAIR);\n' > wide.queries
    build wide wide.spec wide.queries
    printf 'bf a %% x\n' > small.spec
    for entry in "${faults[@]}"; do
      printf 'std::cout << "before" << std::endl;\n%s\nstd::cout << "after" << std::endl;\n' \
        "${entry#*:}" > fault.queries
      build "${entry%%:*}" small.spec fault.queries "-include csignal -include cstdint"
    done
    # Each level keeps a frame of 1 KiB alive across the call below it, so
    # the recursion can be neither folded nor made a loop. The stack it takes
    # is measured by the frame addresses, which are the real stack's also
    # where a sanitizer moves the arrays elsewhere.
    cat > deep.queries <<'EOF'
std::uintptr_t deepKiB = 0;
std::cin >> deepKiB;
std::cout << "before" << std::endl;
auto descend = [deepKiB](auto& self, std::uintptr_t start) -> std::uintptr_t {
  volatile char frame[1024];
  frame[0] = 1;
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (start == 0) start = here;
  const std::uintptr_t reached =
      (start - here) / 1024 >= deepKiB ? deepKiB : self(self, start);
  return reached + static_cast<std::uintptr_t>(frame[0]) - 1;
};
std::cout << descend(descend, 0) << std::endl;
EOF
    build deep small.spec deep.queries "-include cstdint"
    case "$cxxflags" in *-fsanitize=address*) : > "$dir/sanitized" ;; esac ;;

  soft_limit_raised)  # famcalc raises its own soft limit and answers
    run soft wide
    expect_stdout '1000\n[ \n{ f1, f1000 }\n]\n'
    check 0 "" ;;

  hard_limit_too_small)  # one line that names the limit, no death by signal
    run hard wide
    check 1 "famcalc: the stack is too small: raise its hard limit (ulimit -H -s, now $limit KiB)" ;;

  recursion_within_limit)  # the whole soft limit from start, the environment aside
    # An environment of 200 KiB lies at the top of the stack, above main.
    big="$(printf '%*s' 102400 '' | tr ' ' x)"
    for environment in "" "BIG1=$big BIG2=$big"; do
      before=$fail
      # Unquoted: each variable is a word of its own.
      run soft deep "$deep_limit" $environment <<< 896
      expect_stdout 'before\n896\n'
      check 0 ""
      [ "$fail" -eq "$before" ] || echo "  (environment of ${#environment} bytes)"
    done ;;

  recursion_beyond_limit)  # one line that names the limit from start
    for entry in "soft:ulimit -s" "hard:ulimit -H -s"; do
      kind="${entry%%:*}"
      before=$fail
      run "$kind" deep "$deep_limit" <<< 1280
      expect_stdout 'before\n'
      check 1 "$ran_out (${entry#*:}, now $deep_limit KiB)"
      [ "$fail" -eq "$before" ] || echo "  (limit lowered: $kind)"
    done ;;

  other_faults_kept)  # any other SIGSEGV ends famcalc as it did before
    for entry in "${faults[@]}"; do
      name="${entry%%:*}"
      before=$fail
      run hard "$name"
      expect_stdout 'before\n'
      if [ -e "$dir/sanitized" ]; then
        # AddressSanitizer's handler was there first and reports the fault.
        grep -q 'ERROR: AddressSanitizer: SEGV' ../stderr ||
          { echo "no report of AddressSanitizer; got:"; head -c 300 ../stderr; fail=1; }
        if grep -q 'stack is too small' ../stderr; then echo "reported as the stack"; fail=1; fi
        [ "$status" -ne 0 ] || { echo "exit status 0"; fail=1; }
      else
        check $((128 + 11)) ""  # killed by SIGSEGV
      fi
      [ "$fail" -eq "$before" ] || echo "  (fault: $name)"
    done ;;
  *)
    echo "unknown case $case"; exit 2 ;;
esac
exit "$fail"
