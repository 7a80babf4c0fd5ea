// Benchmark queries of the wide famcalc_bench builds (2,000 and 5,000
// features): the families use features spread evenly over the whole width.
// Each timed step prints its name, its size parameter and milliseconds on
// standard error.
#include "../steps.h"
// Feature k of count features spread evenly over 1 to number_of_vars.
auto spread = [&](int k, int count) {
  return 1 + static_cast<int>(static_cast<long long>(k) * (number_of_vars - 1) /
                              (count - 1));
};
auto singleton = [](int feature) {
  FAMILY single;
  single.insert(bdd_ithvar(feature));
  return single;
};
// The family of the single features spread(first) to spread(last - 1) of
// count, one product each.
auto singles = [&](int first, int last, int count) {
  FAMILY result;
  for (int k = first; k < last; ++k) result = PLUS(result, singleton(spread(k, count)));
  return result;
};
for (int n = 10; n <= 16; n += 2) {
  const FAMILY f = singles(0, n, n);
  FAMILY result;
  timed("powerSet", n, [&] { result = powerSet(f); });
  if (size(result) != (1 << n)) std::cerr << "powerSet: wrong size" << std::endl;
}
// Three families of the empty product and m single features each, the
// features of the three interleaved over the width.
for (int m : {10, 20, 50}) {
  FAMILY a = oneSet, b = oneSet, c = oneSet;
  for (int k = 0; k < m; ++k) {
    a = PLUS(a, singleton(spread(3 * k, 3 * m)));
    b = PLUS(b, singleton(spread(3 * k + 1, 3 * m)));
    c = PLUS(c, singleton(spread(3 * k + 2, 3 * m)));
  }
  FAMILY result;
  timed("DOT", m, [&] { result = DOT(DOT(a, b), c); });
  if (size(result) != (m + 1) * (m + 1) * (m + 1))
    std::cerr << "DOT: wrong size" << std::endl;
}
for (int k = 12; k <= 16; k += 2) {
  timeSumSteps(k, powerSet(singles(0, k, k + 1)), powerSet(singles(1, k + 1, k + 1)));
}
