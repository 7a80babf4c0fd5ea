#!/usr/bin/env bash
# famparse's command line and the files it is given: missing arguments, files
# that cannot be opened, one file under two names, repeated runs. Each case
# checks the exit status, the one line on standard error and every file.
#
# usage: cli.sh <famparse> <case>
set -u
here="$(cd "$(dirname "$0")" && pwd)"
famparse="$1" case="$2"

work="$(mktemp -d)"
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
cd "$work"
printf 'bf a %% x\nm = a + a %% y\n' > s.spec
cp s.spec s.orig

fail=0
check() {  # <expected status> <expected stderr line, empty for none>
  if [ "$status" -ne "$1" ]; then echo "exit status $status, expected $1"; fail=1; fi
  if [ -s stdout ]; then echo "unexpected standard output:"; cat stdout; fail=1; fi
  if [ -z "$2" ]; then
    if [ -s stderr ]; then echo "unexpected standard error:"; cat stderr; fail=1; fi
  elif ! printf '%s\n' "$2" | cmp -s - stderr; then
    echo "standard error differs; expected:"; printf '%s\n' "$2"; echo "got:"; cat stderr; fail=1
  fi
  cmp -s s.orig s.spec || { echo "the input specification was changed"; fail=1; }
}
files() {  # the names in the working directory, apart from the fixed ones
  ls -A | grep -v -x -e s.spec -e s.orig -e stdout -e stderr | tr '\n' ' '
}
expect_files() {
  local got; got="$(files)"
  if [ "$got" != "$1" ]; then echo "files '$got', expected '$1'"; fail=1; fi
}
expect_register() {  # <file> <bytes as printf format>
  if ! printf "$2" | cmp -s - "$1"; then echo "$1 differs:"; od -c "$1" 2>&1 | head; fail=1; fi
}
. "$here/../unprivileged.sh"
famparse() { "${as_user[@]}" "$famparse" "$@" >stdout 2>stderr; status=$?; }

usage="famparse: usage: famparse <spec file> <register file>"
register=$'(a,0,a, x)\n(m,2,+ a a, y)\n'

case "$case" in
  no_arguments)
    famparse; check 1 "$usage"; expect_files "" ;;
  one_argument)
    famparse s.spec; check 1 "$usage"; expect_files "" ;;
  one_argument_bad_first_line)  # the first line is built before the append
    printf 'bf\n' > s.spec; cp s.spec s.orig
    famparse s.spec; check 1 "famparse: s.spec:1: basic feature line has no code after 'bf'"; expect_files "" ;;
  extra_arguments_ignored)
    famparse s.spec r.reg more args; check 0 ""; expect_register r.reg "$register" ;;
  missing_spec)
    famparse nothere.spec r.reg
    check 1 "famparse: nothere.spec: cannot open for reading: No such file or directory"; expect_files "" ;;
  spec_is_directory)
    mkdir d; famparse d r.reg; check 1 "famparse: d: cannot open for reading: is a directory"; expect_files "d " ;;
  empty_spec)
    : > e.spec; famparse e.spec r.reg; check 1 "famparse: e.spec: the file is empty"; expect_files "e.spec " ;;
  register_is_directory)
    mkdir r.reg; famparse s.spec r.reg
    check 1 "famparse: r.reg: cannot open for appending: Is a directory"; expect_files "r.reg " ;;
  register_in_missing_directory)
    famparse s.spec no/r.reg
    check 1 "famparse: no/r.reg: cannot open for appending: No such file or directory"; expect_files "" ;;
  register_not_writable)
    need_unprivileged "$work" "$famparse"
    printf 'old\n' > r.reg; chmod 444 r.reg; famparse s.spec r.reg
    check 1 "famparse: r.reg: cannot open for appending: Permission denied"; expect_register r.reg 'old\n' ;;
  same_path)
    famparse s.spec s.spec; check 1 "famparse: s.spec: cannot append to a file that is being read"; expect_files "" ;;
  relative_and_absolute_path)
    famparse s.spec "$work/s.spec"
    check 1 "famparse: $work/s.spec: cannot append to a file that is being read"; expect_files "" ;;
  symbolic_link)
    ln -s s.spec link; famparse s.spec link
    check 1 "famparse: link: cannot append to a file that is being read"; expect_files "link " ;;
  dot_slash_path)
    famparse ./s.spec s.spec; check 1 "famparse: s.spec: cannot append to a file that is being read" ;;
  second_run_appends_again)
    famparse s.spec r.reg; check 0 ""; famparse s.spec r.reg; check 0 ""
    expect_register r.reg "$register$register" ;;
  error_names_spec_path_as_given)
    mkdir sub; printf 'bf a %% x\nm = a\n' > sub/f.spec; famparse ./sub/f.spec r.reg
    check 1 "famparse: ./sub/f.spec:2: family line has no '%'"; expect_register r.reg '(a,0,a, x)\n' ;;
  locale_from_environment)  # the same bytes are text in UTF-8 but not in ASCII
    printf 'bf a %% x\nbf caf\xc3\xa9 %% y\n' > s.spec; cp s.spec s.orig
    LC_ALL=C famparse s.spec r.reg
    check 1 "famparse: s.spec:2: line is not valid text in the locale's encoding"
    expect_register r.reg '(a,0,a, x)\n'
    rm r.reg; famparse s.spec r.reg; check 0 ""
    expect_register r.reg '(a,0,a, x)\n(caf\xc3\xa9,0,caf\xc3\xa9, y)\n' ;;
  reg_files_untouched)
    famparse s.spec r.reg; check 0 ""; expect_files "r.reg " ;;
  *)
    echo "unknown case $case"; exit 2 ;;
esac
exit "$fail"
