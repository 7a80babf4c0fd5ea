#!/usr/bin/env python3
"""Writes a seeded specification for the famparse benchmark to standard output.

usage: gen_spec.py [lines] [seed]

About a third of the lines declare basic features; the others define families
by long terms (tens of names and constants joined by '+' and '.', with
parenthesised groups) over the features declared so far.
"""
import random
import sys


def factor(rng, names, depth):
    pick = rng.random()
    if depth < 3 and pick < 0.15:
        return "(" + term(rng, names, depth + 1, rng.randint(2, 6)) + ")"
    if pick < 0.20:
        return rng.choice("01")
    return rng.choice(names)


def term(rng, names, depth, width):
    out = factor(rng, names, depth)
    for _ in range(width - 1):
        out += rng.choice([" + ", " . ", "+", "."]) + factor(rng, names, depth)
    return out


def main():
    lines = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    rng = random.Random(seed)
    features = []
    out = []
    for i in range(lines):
        if not features or rng.random() < 0.33:
            name = "feature_%d" % i
            features.append(name)
            out.append("bf %s %% the feature number %d" % (name, i))
        else:
            width = rng.randint(20, 60)
            out.append("family%d = %s %% family %d, a long term" % (i, term(rng, features[-200:], 0, width), i))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
