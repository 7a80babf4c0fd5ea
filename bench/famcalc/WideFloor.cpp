// The floor for the wide famcalc_bench builds: the same families as ordered
// sets of multi-word bit keys (feature 1 the most significant bit, so the
// key order is the product order), the same operations and the same listing
// format. The number of features is the first argument (2,000 when none is
// given).
#include "Floor.h"

namespace {

using namespace famcalc_floor;

int features = 2000;

WideKey emptyKey() {
  return WideKey{
      std::vector<std::uint64_t>(static_cast<std::size_t>(features) / 64 + 1)};
}

// Feature k of count features spread evenly over 1 to features.
WideKey spreadKey(int k, int count) {
  return wideKeyOf(1 + static_cast<int>(static_cast<long long>(k) *
                                        (features - 1) / (count - 1)),
                   features);
}

Family<WideKey> singles(int first, int last, int count) {
  Family<WideKey> result;
  for (int k = first; k < last; ++k) result.insert(spreadKey(k, count));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) features = std::stoi(argv[1]);
  std::vector<std::string> names(static_cast<std::size_t>(features) + 1);
  for (int i = 1; i <= features; ++i)
    names[static_cast<std::size_t>(i)] = "f" + std::to_string(i);
  for (int n = 10; n <= 16; n += 2) {
    const Family<WideKey> f = singles(0, n, n);
    Family<WideKey> result;
    timed("powerSet", n, [&] { result = powerSet(f, emptyKey()); });
  }
  for (int m : {10, 20, 50}) {
    Family<WideKey> a{emptyKey()}, b{emptyKey()}, c{emptyKey()};
    for (int k = 0; k < m; ++k) {
      a.insert(spreadKey(3 * k, 3 * m));
      b.insert(spreadKey(3 * k + 1, 3 * m));
      c.insert(spreadKey(3 * k + 2, 3 * m));
    }
    Family<WideKey> result;
    timed("DOT", m, [&] { result = dot(dot(a, b), c); });
  }
  for (int k = 12; k <= 16; k += 2) {
    timeSumSteps(k, powerSet(singles(0, k, k + 1), emptyKey()),
                 powerSet(singles(1, k + 1, k + 1), emptyKey()), names);
  }
  return 0;
}
