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
# A step that runs until it is ended, with a child of its own: it writes its
# PID to stub.pid and then its child's to child.pid in $work.
write_long_step() {  # <path>
  printf '#!/bin/sh\necho $$ > "%s/stub.pid"\nsleep 300 &\necho $! > "%s/child.tmp"\nmv "%s/child.tmp" "%s/child.pid"\nwait\n' \
    "$work" "$work" "$work" "$work" > "$1"
  chmod 755 "$1"
}
# running <pid>: the process is there and has not ended (a zombie has).
running() {
  [ -r "/proc/$1/stat" ] || return 1
  local state
  state="$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)"
  [ -n "$state" ] && [ "$state" != Z ]
}
# wait_until_ended <pid> <what>: waits, within a bound, for the process to end.
wait_until_ended() {
  local i
  for i in $(seq 600); do running "$1" || return 0; sleep 0.1; done
  echo "$2 ($1) still runs"; fail=1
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

  # ---- occ_bitsize ---------------------------------------------------------
  bits_refused)  # octal, out of range, wrapping, signs, blanks, non-ASCII digits
    after="$inputs"
    for text in 010 09 00 -1 +1 '' ' 1' '1 ' 2x 0x1 1e1 '٣'; do
      refused "famcalc-build: occ_bitsize '$text' is not a decimal number without sign or leading zero" \
        -m 1 -b "$text" s.spec q.queries
    done
    refused "famcalc-build: occ_bitsize \$'1\\n' is not a decimal number without sign or leading zero" \
      -m 1 -b $'1\n' s.spec q.queries
    for text in 31 99 100 4294967298 18446744073709551617; do
      refused "famcalc-build: occ_bitsize '$text' must be at most 30" -m 1 -b "$text" s.spec q.queries
    done ;;
  bits_largest)  # 30 is let through and reaches the calculator as 30
    printf 'std::cout << occ_bitsize << " " << number_of_vars << std::endl;\nSIZE(F);\n' > b.queries
    build -m 1 -b 30 -o famcalc s.spec b.queries; check 0 ""
    expect_run ./famcalc '30 31\n2\n'
    expect_files "b.queries|famcalc|$inputs" ;;

  # ---- the output ---------------------------------------------------------
  output_refused)  # nothing in the way is replaced, nothing is put inside
    mkdir out; ln -s out out_link; : > out/kept
    after="out|out/kept|out_link|$inputs"
    refused "famcalc-build: output 'out' is a directory" -o out s.spec q.queries
    refused "famcalc-build: output 'out_link' is a directory" -o out_link s.spec q.queries
    refused "famcalc-build: output '.' is a directory" -o . s.spec q.queries
    refused "famcalc-build: output 'none/' names a directory" -o none/ s.spec q.queries
    refused "famcalc-build: the output name is empty" -o '' s.spec q.queries
    refused "famcalc-build: no directory for output 'none/famcalc'" -o none/famcalc s.spec q.queries
    refused "famcalc-build: no directory for output './none/famcalc'" -o ./none/famcalc s.spec q.queries
    refused "famcalc-build: output 's.spec' is an input of the build" -o s.spec s.spec q.queries
    refused "famcalc-build: output './q.queries' is an input of the build" -o ./q.queries s.spec q.queries
    printf '%s' "$spec" | cmp -s - s.spec || { echo "s.spec was changed"; fail=1; } ;;
  output_directory_not_writable)
    mkdir ro; chmod 555 ro
    need_unprivileged "$work" "$build_bin" "$famparse_bin" "$famgen_bin" "$cxx"
    build -o ro/famcalc s.spec q.queries
    check 1 "famcalc-build: cannot write output 'ro/famcalc': its directory is not writable"
    expect_files "q.queries|ro|s.spec|" ;;
  output_replaces_file_and_link)  # an existing file, or a link itself, is replaced
    printf 'old\n' > old; printf 'target\n' > target; ln -s target link
    ln -s none dangling
    build -o old s.spec q.queries; check 0 ""
    expect_run ./old "$answers"
    for name in link dangling; do
      build -o "$name" s.spec q.queries; check 0 ""
      expect_run "./$name" "$answers"
      [ -L "$name" ] && { echo "the link $name was followed"; fail=1; }
    done
    printf 'target\n' | cmp -s - target || { echo "the link's target was changed"; fail=1; }
    [ -e none ] && { echo "the dangling link's target was made"; fail=1; }
    expect_files "dangling|link|old|$inputs"target'|' ;;
  output_not_regular)  # a FIFO, a link to one, a device node: refused before any step
    mkfifo fifo; ln -s fifo fifo_link; write_decoys ../decoys
    specials='fifo fifo_link'
    after="fifo|fifo_link|$inputs"
    # A null device node of the test's own, where root may make one.
    if [ "$(id -u)" -eq 0 ] && mknod null c 1 3 2>/dev/null; then
      specials="$specials null"; after="fifo|fifo_link|null|$inputs"
    fi
    for name in $specials; do
      refused "famcalc-build: output '$name' is not a regular file" \
        --famparse "$work/decoys/famparse" -o "$name" s.spec q.queries
    done
    [ -p fifo ] || { echo "the FIFO was replaced"; fail=1; }
    no_decoy_ran ;;
  output_becomes_fifo_during_build)  # what appears at OUTPUT meanwhile is not replaced
    printf '#!/bin/sh\nmkfifo "%s/run/famcalc" && exec "%s" "$@"\n' "$work" "$cxx" > ../cxx
    chmod 755 ../cxx
    build --cxx "$work/cxx" -o famcalc s.spec q.queries
    check 1 "famcalc-build: output 'famcalc' is not a regular file"
    [ -p famcalc ] || { echo "the FIFO was replaced"; fail=1; }
    expect_files "famcalc|$inputs" ;;
  output_name_too_long)  # a name or a path that no file can have: refused before any step
    write_decoys ../decoys
    # Directories that are there, and a last component that makes the path
    # 4,096 bytes long once made absolute: one more than a path can have.
    # ($PWD/$dirs/ and the last component.)
    dirs=.
    while [ $((4094 - ${#PWD} - ${#dirs})) -gt 200 ]; do dirs="$dirs/$(printf 'd%.0s' $(seq 200))"; done
    mkdir -p "$dirs"
    long_path="$dirs/$(printf 'p%.0s' $(seq $((4094 - ${#PWD} - ${#dirs}))))"
    after="$(find . -mindepth 1 -printf '%P\0' | LC_ALL=C sort -z | tr '\0' '|')"
    refused "famcalc-build: output '$(printf 'f%.0s' $(seq 256))' has a name longer than its file system allows (255 bytes)" \
      --famparse "$work/decoys/famparse" -o "$(printf 'f%.0s' $(seq 256))" s.spec q.queries
    refused "famcalc-build: output '$long_path' has a path longer than its file system allows (4095 bytes)" \
      --famparse "$work/decoys/famparse" -o "$long_path" s.spec q.queries
    no_decoy_ran ;;
  output_name_of_255_bytes)  # the longest name a file can have
    name="$(printf 'f%.0s' $(seq 255))"
    build -o "$name" s.spec q.queries; check 0 ""
    expect_run "./$name" "$answers"
    expect_files "$name|$inputs" ;;

  # ---- names taken exactly as given ---------------------------------------
  names_ending_in_line_feed)  # other files lie under the names without it
    mv s.spec $'s.spec\n'; mv q.queries $'q.queries\n'
    printf 'bf a %% x\nf = a %% y\n' > s.spec
    printf 'std::cout << "other queries" << std::endl;\n' > q.queries
    build -o $'famcalc\n' $'s.spec\n' $'q.queries\n'; check 0 ""
    expect_run $'./famcalc\n' "$answers"
    expect_files $'famcalc\n|q.queries|q.queries\n|s.spec|s.spec\n|' ;;
  names_with_blanks_and_globs)  # no name is split or expanded
    mv s.spec 'my s*.spec'; mv q.queries 'q [1].queries'
    printf 'bf a %% x\nf = a %% y\n' > 'my sx.spec'
    printf 'std::cout << "other queries" << std::endl;\n' > 'q 1.queries'
    build -o 'my famcalc' 'my s*.spec' 'q [1].queries'; check 0 ""
    expect_run './my famcalc' "$answers"
    expect_files 'my famcalc|my s*.spec|my sx.spec|q 1.queries|q [1].queries|' ;;
  names_starting_with_dash)
    mv -- s.spec -s.spec; mv -- q.queries -q.queries
    build -o -famcalc -- -s.spec -q.queries; check 0 ""
    expect_run ./-famcalc "$answers"
    after="-famcalc|-q.queries|-s.spec|"
    refused "famcalc-build: unknown option '-s.spec'" -o famcalc -s.spec -q.queries ;;
  cxxflags_split_at_white_space)  # every flag counts, whatever white space is before it
    printf 'std::cout << EXTRA << std::endl;\n' > e.queries
    build --cxxflags "$cxxflags"$'\n-DEXTRA=7' -o famcalc s.spec e.queries; check 0 ""
    expect_run ./famcalc '7\n'
    # Flag i follows separator i, and the flags text ends as a line read from
    # a file with CR LF line ends does.
    separators=(' ' $'\t' $'\n' $'\v' $'\f' $'\r' $'\r\n' $' \t\v\f\r\n ')
    flags="$cxxflags" expected=
    for i in "${!separators[@]}"; do
      flags+="${separators[i]}-DX$i=$i"
      printf 'std::cout << X%d << std::endl;\n' "$i" >> x.queries
      expected+="$i\\n"
    done
    build --cxxflags "$flags"$'\r\n' -o famcalc s.spec x.queries; check 0 ""
    expect_run ./famcalc "$expected"
    expect_files "e.queries|famcalc|$inputs"'x.queries|' ;;

  # ---- programs named without a slash -------------------------------------
  programs_from_path)  # the first found in PATH, none in the working directory
    write_tools ../tools; write_decoys ../decoys
    PATH="$work/tools:$work/decoys:$PATH" build --famparse famparse --famgen famgen \
      -o famcalc s.spec q.queries
    check 0 ""; no_decoy_ran
    expect_run ./famcalc "$answers"
    expect_files "famcalc|$inputs" ;;
  programs_from_relative_path_entry)  # a relative PATH entry counts from here
    write_tools tools; write_decoys ../decoys
    PATH="tools:$work/decoys:$PATH" build --famparse famparse --famgen famgen -o famcalc s.spec q.queries
    check 0 ""; no_decoy_ran
    expect_run ./famcalc "$answers"
    expect_files "famcalc|$inputs"'tools|tools/famgen|tools/famparse|' ;;
  programs_not_in_path)  # a program in the working directory only is refused
    write_decoys .
    after="famgen|famparse|$inputs"
    refused "famcalc-build: cannot run famparse 'famparse': not found in PATH" \
      --famparse famparse s.spec q.queries
    refused "famcalc-build: cannot run famgen 'famgen': not found in PATH" --famgen famgen s.spec q.queries
    refused "famcalc-build: cannot run the C++ compiler 'no-such-c++': not found in PATH" \
      --cxx no-such-c++ s.spec q.queries
    refused "famcalc-build: cannot run famparse './s.spec'" --famparse ./s.spec s.spec q.queries
    refused "famcalc-build: cannot run famgen '../run'" --famgen ../run s.spec q.queries
    no_decoy_ran ;;

  # ---- the model ----------------------------------------------------------
  model_refused)  # famgen checks the model and the build stops with its line
    after="$inputs"
    refused "famgen: model must be \"0\" (sets) or \"1\" (bags), not '01'" -m 01 s.spec q.queries
    refused "famgen: model must be \"0\" (sets) or \"1\" (bags), not ''" -m '' s.spec q.queries ;;
  bag_model_needs_bits)  # no default occ_bitsize for the bag model, nothing runs
    write_decoys ../decoys
    after="$inputs"
    refused "famcalc-build: the bag model (-m 1) needs -b OCC_BITSIZE" \
      --famparse "$work/decoys/famparse" -m 1 s.spec q.queries
    refused "famcalc-build: the bag model (-m 1) needs -b OCC_BITSIZE" \
      --famparse "$work/decoys/famparse" -m 0 -m 1 s.spec q.queries
    no_decoy_ran ;;

  # ---- compiler messages ----------------------------------------------------
  query_errors_name_the_queries_file)  # as given, with its own line numbers
    mkdir 'sub dir'
    for name in e.queries 'sub dir/e"q\.queries' $'e\nq.queries' 'é.queries' bom.queries; do
      case "$name" in bom.*) printf '\357\273\277' > "$name" ;; *) : > "$name" ;; esac
      printf 'SIZE(F);\nSIZE(MOBLE);\n' >> "$name"
      build -o famcalc s.spec "$name"
      [ "$status" -eq 1 ] || { echo "exit status $status for $name"; fail=1; }
      errors="$(cat ../stderr)"
      case "$errors" in
        *"$name:2:"*MOBLE*) ;;
        *) echo "no error at $name:2:"; head -c 2000 ../stderr; fail=1 ;;
      esac
      case "$errors" in
        *"$work/tmp"*) echo "a temporary file is named:"; head -c 2000 ../stderr; fail=1 ;;
      esac
      rm -- "$name"
      expect_files "$inputs"'sub dir|'
    done ;;

  # ---- installed files -----------------------------------------------------
  installed_through_links)  # the defaults lie beside the script's file, not the link
    prefix="$work/"$'pre fix\n'
    mkdir -p "$prefix/bin" "$prefix/share/famcalc" ../links
    cp "$build_bin" "$prefix/bin/famcalc-build"
    ln -s "$famparse_bin" "$prefix/bin/famparse"; ln -s "$famgen_bin" "$prefix/bin/famgen"
    cp "$source" "$prefix/share/famcalc/main.cpp"
    ln -s ../$'pre fix\n'/bin/famcalc-build ../links/hop
    ln -s hop ../links/famcalc-build
    env TMPDIR="$work/tmp" ../links/famcalc-build --cxx "$cxx" --cxxflags "$cxxflags" \
      -o famcalc s.spec q.queries >../stdout 2>../stderr
    status=$?
    check 0 ""
    expect_run ./famcalc "$answers"
    expect_files "famcalc|$inputs" ;;

  # ---- signals ---------------------------------------------------------------
  signal_ends_step)  # the step's whole tree ends, nothing is left or printed
    write_long_step ../step
    printf 'old\n' > famcalc
    # <signal> <sent to the build's process or its group> <step> <exit status>
    while read -r signal target step expected; do
      rm -f ../stub.pid ../child.pid
      set -m  # the build leads a process group of its own, as from a shell
      env --default-signal=INT,TERM,HUP TMPDIR="$work/tmp" "$build_bin" \
        --famparse "$famparse_bin" --famgen "$famgen_bin" --source "$source" \
        --cxx "$cxx" --cxxflags "$cxxflags" "--$step" "$work/step" \
        -o famcalc s.spec q.queries >../stdout 2>../stderr &
      pid=$!
      set +m
      for i in $(seq 600); do
        { [ -s ../child.pid ] || ! running "$pid"; } && break
        sleep 0.1
      done
      if [ ! -s ../child.pid ]; then
        echo "$step did not start"; kill -KILL "$pid" 2>/dev/null; wait "$pid"; fail=1; continue
      fi
      case "$target" in
        process) kill -s "$signal" "$pid" ;;
        group) kill -s "$signal" -- "-$pid" ;;
      esac
      wait_until_ended "$pid" "the build after SIG$signal"
      running "$pid" && kill -KILL "$pid"
      wait "$pid"; status=$?
      before=$fail
      check "$expected" ""
      # The build has waited for the step; the step's child ends on its own.
      stub="$(cat ../stub.pid)" child="$(cat ../child.pid)"
      running "$stub" && { echo "$step ($stub) still runs"; fail=1; }
      wait_until_ended "$child" "the child of $step"
      for left in "$stub" "$child"; do running "$left" && kill -KILL "$left"; done
      printf 'old\n' | cmp -s - famcalc || { echo "the output was changed"; fail=1; }
      expect_files "famcalc|$inputs"
      [ "$fail" -eq "$before" ] || echo "  (SIG$signal to the $target during $step)"
    done <<'ROWS'
TERM process cxx 143
HUP process famgen 129
INT process famparse 130
INT group cxx 130
ROWS
    ;;
  *)
    echo "unknown case $case"; exit 2 ;;
esac
exit "$fail"
