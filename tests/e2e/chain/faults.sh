#!/usr/bin/env bash
# Hostile files and fault paths of famparse and famgen: inputs that cannot be
# opened or read, outputs that cannot be written or that are the input under
# another name, text that is not valid in the locale, NUL bytes, very long
# lines, CR LF line ends and files without a final line feed. Each case checks
# the exit status, the one line on standard error and every file afterwards.
#
# usage: faults.sh <famparse> <famgen> <case>
set -u
here="$(cd "$(dirname "$0")" && pwd)"
famparse_bin="$1" famgen_bin="$2" case="$3"

work="$(mktemp -d)"
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
mkdir "$work/run" "$work/working_dir"
cd "$work/run"

. "$here/checks.sh"
. "$here/../unprivileged.sh"
need_non_root() { need_unprivileged "$work" "$famparse_bin" "$famgen_bin"; }
expect() {  # <file> <bytes as printf format>: the file holds exactly these bytes
  if [ ! -e "$1" ]; then echo "$1 was not written"; fail=1; return; fi
  if ! printf "$2" | cmp -s - "$1"; then echo "$1 differs:"; od -c "$1" | head -20; fail=1; fi
}
expect_same() {  # <file> <file with the expected bytes>
  if [ ! -e "$1" ]; then echo "$1 was not written"; fail=1; return; fi
  cmp "$2" "$1" || { echo "$1 differs from $2"; fail=1; }
}
expect_files() {  # the entries of run/ and working_dir/ apart from kept inputs
  local got
  got="$(cd .. && find run working_dir -mindepth 1 | grep -v -x -F -f run/.keep | sort | tr '\n' ' ')"
  if [ "$got" != "$1" ]; then echo "files '$got', expected '$1'"; fail=1; fi
}
keep() {  # <file>...: inputs that must exist afterwards with unchanged bytes
  for f in "$@"; do cp -P "$f" "../orig.$(basename "$f")"; echo "run/$f" >> .keep; done
}
check_kept() {
  while read -r entry; do
    case "$entry" in run/.keep | run/*/*) continue ;; run/*) ;; *) continue ;; esac
    f="${entry#run/}"
    cmp -s "../orig.$(basename "$f")" "$f" || { echo "input $f was changed"; fail=1; }
  done < .keep
}
famparse() { "${as_user[@]}" "$famparse_bin" "$@" >../stdout 2>../stderr; status=$?; }
famgen() { "${as_user[@]}" "$famgen_bin" "$@" >../stdout 2>../stderr; status=$?; }
echo run/.keep > .keep

spec=$'bf a % x\nm = a + a % y\n'
reg=$'(a,0,a, x)\n(m,2,+ a a, y)\n'
basic='bdd a = bdd_ithvar(1) ; //  x\n'
names='names[1]="a";\nnames[0]="1";\n'
config='const int occ_bitsize = 0; // The number of bits to encod occurances\nint model = 0; // 0 for set, 1 for bag, others implemented later.\nint number_of_vars = 0 + 1; // the needed number of bdd variables\n'
family='FAMILY A;\nA.insert(a);\nFAMILY M =PLUS(A, A);\n'
printf '%s' "$spec" > s.spec
printf '%s' "$reg" > r.reg
keep s.spec r.reg

# A 10 MB description of two-byte characters: many read chunks end inside
# a character.
long_desc() { perl -e 'print "\xc3\xa9" x 5_000_000'; }

case "$case" in
  # ---- famparse -------------------------------------------------------------
  famparse_unreadable_spec)
    need_non_root; chmod 000 s.spec; famparse s.spec out.reg; chmod 644 s.spec
    check 1 "famparse: s.spec: cannot open for reading: Permission denied"; expect_files "" ;;
  famparse_register_directory_not_writable)
    need_non_root; mkdir ro; chmod 555 ro; famparse s.spec ro/out.reg
    check 1 "famparse: ro/out.reg: cannot open for appending: Permission denied"; expect_files "run/ro " ;;
  famparse_hard_link)
    ln s.spec hard.reg; famparse s.spec hard.reg
    check 1 "famparse: hard.reg: cannot append to a file that is being read"; expect_files "run/hard.reg " ;;
  famparse_long_line)
    { printf 'bf a %% x\nbf b %%'; long_desc; printf '\nm = a + b %% y\n'; } > long.spec; keep long.spec
    famparse long.spec out.reg; check 0 ""
    { printf '(a,0,a, x)\n(b,0,b,'; long_desc; printf ')\n(m,2,+ b a, y)\n'; } > ../want
    expect_same out.reg ../want; expect_files "run/out.reg " ;;
  famparse_long_line_invalid)  # the bad byte comes after 10 MB of good text
    { printf 'bf a %% x\nbf b %%'; long_desc; printf '\xff\nbf c %% z\n'; } > long.spec; keep long.spec
    famparse long.spec out.reg
    check 1 "famparse: long.spec:2: line is not valid text in the locale's encoding"
    expect out.reg '(a,0,a, x)\n'; expect_files "run/out.reg " ;;
  famparse_cut_character_at_end)  # the file ends inside a two-byte character
    printf 'bf a %% x\nbf b %% caf\xc3' > cut.spec; keep cut.spec
    famparse cut.spec out.reg
    check 1 "famparse: cut.spec:2: line is not valid text in the locale's encoding"
    expect out.reg '(a,0,a, x)\n'; expect_files "run/out.reg " ;;
  famparse_c_locale_ascii)  # plain ASCII is text in every locale
    LC_ALL=C famparse s.spec out.reg; check 0 ""; expect out.reg "$reg"; expect_files "run/out.reg " ;;

  # ---- famgen ---------------------------------------------------------------
  famgen_register_is_directory)
    mkdir d.reg; famgen 0 0 d.reg basic.h family.h
    check 1 "famgen: d.reg: cannot open for reading: is a directory"; expect_files "run/d.reg " ;;
  famgen_unreadable_register)
    need_non_root; chmod 000 r.reg; famgen 0 0 r.reg basic.h family.h; chmod 644 r.reg
    check 1 "famgen: r.reg: cannot open for reading: Permission denied"; expect_files "" ;;
  famgen_basic_is_register_absolute)
    famgen 0 0 r.reg "$PWD/r.reg" family.h
    check 1 "famgen: $PWD/r.reg: cannot append to a file that is being read"; expect_files "" ;;
  famgen_family_is_register_symlink)
    ln -s r.reg link.h; famgen 0 0 r.reg basic.h link.h
    check 1 "famgen: link.h: cannot append to a file that is being read"
    expect basic.h "$basic"; expect ../working_dir/names.h "$names"; expect ../working_dir/config.h "$config"
    expect_files "run/basic.h run/link.h working_dir/config.h working_dir/names.h " ;;
  famgen_names_file_is_register)  # the register named by the path famgen writes its names to
    cp r.reg ../working_dir/names.h; echo working_dir/names.h >> .keep; cp r.reg ../orig.names.h
    famgen 0 0 "$work/working_dir/names.h" basic.h family.h
    check 1 "famgen: ../working_dir/names.h: cannot append to a file that is being read"
    cmp -s ../orig.names.h ../working_dir/names.h || { echo "the register was changed"; fail=1; }
    expect basic.h "$basic"; expect_files "run/basic.h " ;;
  famgen_basic_directory_missing)
    famgen 0 0 r.reg no/basic.h family.h
    check 1 "famgen: no/basic.h: cannot open for appending: No such file or directory"; expect_files "" ;;
  famgen_basic_directory_not_writable)
    need_non_root; mkdir ro; chmod 555 ro; famgen 0 0 r.reg ro/basic.h family.h
    check 1 "famgen: ro/basic.h: cannot open for appending: Permission denied"; expect_files "run/ro " ;;
  famgen_family_directory_missing)
    famgen 0 0 r.reg basic.h no/family.h
    check 1 "famgen: no/family.h: cannot open for appending: No such file or directory"
    expect basic.h "$basic"; expect ../working_dir/names.h "$names"; expect ../working_dir/config.h "$config"
    expect_files "run/basic.h working_dir/config.h working_dir/names.h " ;;
  famgen_working_dir_not_writable)
    need_non_root; chmod 555 ../working_dir; famgen 0 0 r.reg basic.h family.h
    check 1 "famgen: ../working_dir/names.h: cannot open for appending: Permission denied"
    expect basic.h "$basic"; expect_files "run/basic.h " ;;
  famgen_invalid_utf8)
    printf '(a,0,a, x)\n(b,0,b, caf\xe9)\n(m,2,+ a a, y)\n' > bad.reg; keep bad.reg
    famgen 0 0 bad.reg basic.h family.h
    check 1 "famgen: bad.reg:2: line is not valid text in the locale's encoding"
    expect basic.h "$basic"; expect_files "run/basic.h " ;;
  famgen_c_locale_high_bytes)  # UTF-8 text, but not text in the C locale
    printf '(a,0,a, x)\n(b,0,b, caf\xc3\xa9)\n(m,2,+ a a, y)\n' > bad.reg; keep bad.reg
    LC_ALL=C famgen 0 0 bad.reg basic.h family.h
    check 1 "famgen: bad.reg:2: line is not valid text in the locale's encoding"
    expect basic.h "$basic"; expect_files "run/basic.h " ;;
  famgen_nul_byte)
    printf '(a,0,a, x)\n(b,0,b, c\0d)\n(m,2,+ a a, y)\n' > bad.reg; keep bad.reg
    famgen 0 0 bad.reg basic.h family.h
    check 1 "famgen: bad.reg:2: line holds a NUL byte"
    expect basic.h "$basic"; expect_files "run/basic.h " ;;
  famgen_long_line)
    { printf '(a,0,a, x)\n(b,0,b,'; long_desc; printf ')\n(m,2,+ b a, y)\n'; } > long.reg; keep long.reg
    famgen 1 2 long.reg basic.h family.h; check 0 ""
    { printf 'bdd a = set2bag( bdd_ithvar(1)) ; //  x\nbdd b = set2bag( bdd_ithvar(2)) ; // '
      long_desc; printf '\n'; } > ../want
    expect_same basic.h ../want
    expect family.h 'FAMILY A;\nA.insert(a);\nFAMILY B;\nB.insert(b);\nFAMILY M =PLUS(B, A);\n'
    expect ../working_dir/names.h 'names[1]="a";\nnames[2]="b";\nnames[0]="1";\n'
    expect_files "run/basic.h run/family.h working_dir/config.h working_dir/names.h " ;;
  famgen_long_line_in_message)  # a 10 MB line that the lookup cannot read is shown cut
    { printf '(a,0,a, x)\nzz,0,zz, '; long_desc; printf '\n(m,2,+ a a, y)\n'; } > long.reg; keep long.reg
    famgen 0 0 long.reg basic.h family.h
    check 1 "famgen: long.reg:2: register line has no '(' and so no code: 'zz,0,zz, $(perl -e 'print "\xc3\xa9" x 95')...'"
    expect basic.h "$basic"'bdd zz = bdd_ithvar(2) ; //  '"$(long_desc)"'\n'
    expect family.h 'FAMILY A;\nA.insert(a);\nFAMILY ZZ;\nZZ.insert(zz);\n'
    expect ../working_dir/names.h 'names[1]="a";\nnames[2]="zz";\nnames[0]="1";\n'
    expect_files "run/basic.h run/family.h working_dir/config.h working_dir/names.h " ;;
  famgen_crlf_register)  # the carriage return is part of the last column
    printf '(a,0,a, x)\r\n(m,2,+ a a, y)\r\n' > crlf.reg; keep crlf.reg
    famgen 0 0 crlf.reg basic.h family.h; check 0 ""
    expect basic.h 'bdd a = bdd_ithvar(1) ; //  x)\r\n'; expect family.h "$family"
    expect ../working_dir/names.h "$names"; expect ../working_dir/config.h "$config" ;;
  famgen_no_final_line_feed)
    printf '(a,0,a, x)\n(m,2,+ a a, y)' > nolf.reg; keep nolf.reg
    famgen 0 0 nolf.reg basic.h family.h; check 0 ""
    expect basic.h "$basic"; expect family.h "$family"
    expect ../working_dir/names.h "$names"; expect ../working_dir/config.h "$config" ;;
  chain_crlf_spec_without_final_line_feed)  # famparse, then famgen
    printf 'bf a %% x\r\nm = a + a %% y\r' > crlf.spec; keep crlf.spec
    famparse crlf.spec out.reg; check 0 ""
    expect out.reg '(a,0,a, x\r)\n(m,2,+ a a, y\r)\n'
    famgen 0 0 out.reg basic.h family.h; check 0 ""
    expect basic.h 'bdd a = bdd_ithvar(1) ; //  x\r\n'; expect family.h "$family"
    expect ../working_dir/names.h "$names"; expect ../working_dir/config.h "$config" ;;
  *)
    echo "unknown case $case"; exit 2 ;;
esac
check_kept
exit "$fail"
