#!/usr/bin/env python3
"""Writes a specification whose last family holds millions of products.

usage: gen_family_spec.py [factors] [features] [group]

The specification declares the given number of basic features f1, f2, ...
(5,000 by default), then one family per group of consecutive features (50
by default), g0 the sum of f1 to f50, g50 the sum of f51 to f100, and so on,
and last the family all, the composition of the first groups each with 1
added: all = (1 + g0) . (1 + g50) . ... with the given number of factors (4
by default), so all holds (group + 1)^factors products. Nothing is drawn at
random: the same arguments give the same text.
"""
import sys


def main():
    factors = int(sys.argv[1]) if len(sys.argv) > 1 else 4
    features = int(sys.argv[2]) if len(sys.argv) > 2 else 5000
    group = int(sys.argv[3]) if len(sys.argv) > 3 else 50
    groups = features // group
    if group < 1 or not 1 <= factors <= groups:
        sys.exit("gen_family_spec.py: needs 1 to %d factors of groups of at "
                 "least one feature" % max(groups, 1))
    out = ["bf f%d %% feature %d" % (i, i) for i in range(1, features + 1)]
    for g in range(groups):
        first = g * group
        summands = ["f%d" % i for i in range(first + 1, first + group + 1)]
        out.append("g%d = %s %% group %d" % (first, " + ".join(summands), g))
    out.append("all = %s %% the composition" % " . ".join(
        "(1 + g%d)" % (k * group) for k in range(factors)))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
