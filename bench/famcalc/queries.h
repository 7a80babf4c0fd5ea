// Benchmark queries of famcalc_bench: each timed step prints its name, its
// size parameter and milliseconds on standard error.
#include "steps.h"
// The family of every product of features first to last.
auto allOf = [](int first, int last) {
  FAMILY singles;
  for (int i = first; i <= last; ++i) {
    FAMILY single;
    single.insert(bdd_ithvar(i));
    singles = PLUS(singles, single);
  }
  return powerSet(singles);
};
for (int n = 10; n <= 18; ++n) {
  FAMILY singles;
  for (int i = 1; i <= n; ++i) {
    FAMILY single;
    single.insert(bdd_ithvar(i));
    singles = PLUS(singles, single);
  }
  FAMILY result;
  timed("powerSet", n, [&] { result = powerSet(singles); });
  if (size(result) != (1 << n)) std::cerr << "powerSet: wrong size" << std::endl;
}
for (int k = 4; k <= 8; ++k) {
  const FAMILY a = allOf(1, k);
  const FAMILY b = allOf(k + 1, 2 * k);
  FAMILY result;
  timed("DOT", k, [&] { result = DOT(a, b); });
  if (size(result) != (1 << (2 * k))) std::cerr << "DOT: wrong size" << std::endl;
}
for (int k = 12; k <= 16; ++k) timeSumSteps(k, allOf(1, k), allOf(2, k + 1));
