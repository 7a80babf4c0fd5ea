#!/usr/bin/env python3
"""Writes a seeded large specification for the famcalc build benchmark.

usage: gen_large_spec.py [features] [seed]

The specification declares the given number of basic features (5,000 by
default), then one family per 50 features, each the sum of 50 features drawn
at random, and last the family top, the composition of four of those
families each with 1 added: top = (1 + s1) . (1 + s2) . (1 + s3) . (1 + s4).
"""
import random
import sys

SUMMANDS = 50


def main():
    features = int(sys.argv[1]) if len(sys.argv) > 1 else 5000
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    if features < SUMMANDS:
        sys.exit("gen_large_spec.py: at least %d features" % SUMMANDS)
    rng = random.Random(seed)
    names = ["f%d" % i for i in range(1, features + 1)]
    out = ["bf %s %% feature %d" % (name, i + 1) for i, name in enumerate(names)]
    sums = ["s%d" % k for k in range(1, features // SUMMANDS + 1)]
    for k, name in enumerate(sums):
        summands = rng.sample(names, SUMMANDS)
        out.append("%s = %s %% sum %d" % (name, " + ".join(summands), k + 1))
    factors = rng.sample(sums, 4)
    out.append("top = %s %% the composition"
               % " . ".join("(1 + %s)" % s for s in factors))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
