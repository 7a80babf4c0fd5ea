// The floor for famcalc_bench: the same families as ordered sets of 64-bit
// masks (feature i is bit 63 - i, so numeric order is the product order),
// the same operations and the same listing format.
#include "Floor.h"

namespace {

using namespace famcalc_floor;

Family<NarrowKey> allOf(int first, int last) {
  Family<NarrowKey> singles;
  for (int i = first; i <= last; ++i) singles.insert(narrowKeyOf(i));
  return powerSet(singles, NarrowKey{0});
}

}  // namespace

int main() {
  std::vector<std::string> names(19);
  for (int i = 1; i <= 18; ++i)
    names[static_cast<std::size_t>(i)] = "f" + std::to_string(i);
  for (int n = 10; n <= 18; ++n) {
    Family<NarrowKey> singles;
    for (int i = 1; i <= n; ++i) singles.insert(narrowKeyOf(i));
    Family<NarrowKey> result;
    timed("powerSet", n, [&] { result = powerSet(singles, NarrowKey{0}); });
  }
  for (int k = 4; k <= 8; ++k) {
    const Family<NarrowKey> a = allOf(1, k);
    const Family<NarrowKey> b = allOf(k + 1, 2 * k);
    Family<NarrowKey> result;
    timed("DOT", k, [&] { result = dot(a, b); });
  }
  for (int k = 12; k <= 16; ++k)
    timeSumSteps(k, allOf(1, k), allOf(2, k + 1), names);
  return 0;
}
