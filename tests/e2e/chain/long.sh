#!/usr/bin/env bash
# Very long and very deeply nested family terms through famparse and famgen.
# The expected register and family files are generated here from the rules of
# the prefix form and of the family expression, and compared byte for byte.
#
# Terms with names are looked up in the register once per subterm, each
# lookup reading the register file from the top, so famgen runs the long terms
# on sums whose summands but one are constants; the million-name terms go
# through famparse alone.
#
# usage: long.sh <famparse> <famgen> <case>
set -u
here="$(cd "$(dirname "$0")" && pwd)"
famparse_bin="$1" famgen_bin="$2" case="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/run" "$work/working_dir"
cd "$work/run"

. "$here/checks.sh"
run() {  # <program> <args>...: exit status in $status, output in ../stdout and ../stderr
  "$@" >../stdout 2>../stderr
  status=$?
}
compare() {  # <file> <file with the expected bytes>
  if [ ! -e "$1" ]; then echo "$1 was not written"; fail=1; return; fi
  cmp "$2" "$1" || {
    echo "$1 differs; expected (cut):"; cut -c1-120 "$2" | head -5
    echo "got (cut):"; cut -c1-120 "$1" | head -5; fail=1
  }
}

case "$case" in
  sum_of_a_million)
    # a + 1 + 1 + ... + 1: a million summands, one of them a name.
    perl -e 'print "bf a % x\ns = a", "+1" x 999_999, " % sum\n"' > s.spec
    run "$famparse_bin" s.spec s.reg; check 0 ""
    perl -e 'print "(a,0,a, x)\n(s,2,", "+ " x 999_999, "1 " x 999_999, "a, sum)\n"' > ../want.reg
    compare s.reg ../want.reg
    run "$famgen_bin" 0 0 s.reg basic.h family.h; check 0 ""
    # The ones form a ground operand: PLUS(...PLUS(ONESET, ONESET)..., ONESET).
    perl -e 'print "FAMILY A;\nA.insert(a);\nFAMILY S =PLUS(", "PLUS(" x 999_998, "ONESET",
               ", ONESET)" x 999_998, ", A);\n"' > ../want.family
    compare family.h ../want.family ;;
  nested_a_hundred_thousand_deep)
    # t: a composed with ((((1+0)+0)+0)...+0), 100,000 levels of parentheses;
    # u: a inside 100,000 pairs of parentheses; v: 100,000 '(' never closed,
    # which no beginning of the term can be read from.
    perl -e '$d = 100_000;
             print "bf a % x\n";
             print "t = a.", "(" x $d, "1", "+0)" x $d, " % deep\n";
             print "u = ", "(" x $d, "a", ")" x $d, " % parens\n";
             print "v = ", "(" x $d, "a % unclosed\n"' > s.spec
    run "$famparse_bin" s.spec s.reg; check 0 ""
    perl -e 'print "(a,0,a, x)\n(t,2,. ", "+ 0 " x 100_000, "1 a, deep)\n(u,1,a, parens)\n",
               "(v,1,error, unclosed)\n"' > ../want.reg
    compare s.reg ../want.reg
    run "$famgen_bin" 0 0 s.reg basic.h family.h
    check 1 "famgen: s.reg:4: the term of family 'v' could not be read when the register was written"
    perl -e 'print "FAMILY A;\nA.insert(a);\nFAMILY T =DOT(", "PLUS(ZEROSET, " x 100_000, "ONESET",
               ")" x 100_000, ", A);\nFAMILY U =A;\n"' > ../want.family
    compare family.h ../want.family ;;
  names_sum_of_a_million_famparse)
    # A sum and a composition of a million names each.
    perl -e 'print "bf a % x\nbf b % y\n";
             print "s = a", "+b+a" x 499_999, "+b % sum\n";
             print "c = a", ".b.a" x 499_999, ".b % product\n"' > s.spec
    run "$famparse_bin" s.spec s.reg; check 0 ""
    perl -e 'print "(a,0,a, x)\n(b,0,b, y)\n";
             print "(s,2,", "+ " x 999_999, "b a " x 499_999, "b a, sum)\n";
             print "(c,1,", ". b . a " x 499_999, ". b a, product)\n"' > ../want.reg
    compare s.reg ../want.reg ;;
  *)
    echo "unknown case $case"; exit 2 ;;
esac
exit "$fail"
