// The floor for famcalc_bench: the same families as ordered sets of 64-bit
// masks (feature i is bit 63 - i, so numeric order is the product order),
// the same operations and the same listing format.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Family = std::set<std::uint64_t>;

std::uint64_t bitOf(int feature) { return std::uint64_t{1} << (63 - feature); }

Family plus(const Family& a, const Family& b) {
  std::vector<std::uint64_t> merged;
  merged.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged));
  Family result;
  for (std::uint64_t p : merged) result.insert(result.end(), p);
  return result;
}

Family dot(const Family& a, const Family& b) {
  Family result;
  if (a.empty() || b.empty()) return result;
  for (std::uint64_t x : a)
    for (std::uint64_t y : b) result.insert(x | y);
  return result;
}

Family powerSet(Family f) {
  if (f.empty()) return Family();
  const Family p{*f.begin()};
  f.erase(f.begin());
  const Family s = powerSet(f);
  return plus(Family{0}, plus(p, plus(s, dot(p, s))));
}

bool isEqual(Family a, Family b) { return a == b; }

void listProducts(Family f, const std::vector<std::string>& names) {
  std::cout << "[ " << std::endl;
  for (std::uint64_t p : f) {
    std::cout << "{ ";
    bool first = true;
    for (int i = 1; i < static_cast<int>(names.size()); ++i) {
      if (!(p & bitOf(i))) continue;
      if (!first) std::cout << ", ";
      std::cout << names[static_cast<std::size_t>(i)];
      first = false;
    }
    std::cout << " }" << std::endl;
  }
  std::cout << "]" << std::endl;
}

template <typename Work>
void timed(const char* what, int n, Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double, std::milli> spent =
      std::chrono::steady_clock::now() - start;
  std::cerr << what << " " << n << " " << spent.count() << std::endl;
}

Family allOf(int first, int last) {
  Family singles;
  for (int i = first; i <= last; ++i) singles.insert(bitOf(i));
  return powerSet(singles);
}

}  // namespace

int main() {
  std::vector<std::string> names(19);
  for (int i = 1; i <= 18; ++i) names[static_cast<std::size_t>(i)] = "f" + std::to_string(i);
  for (int n = 10; n <= 18; ++n) {
    Family singles;
    for (int i = 1; i <= n; ++i) singles.insert(bitOf(i));
    Family result;
    timed("powerSet", n, [&] { result = powerSet(singles); });
  }
  for (int k = 4; k <= 8; ++k) {
    const Family a = allOf(1, k);
    const Family b = allOf(k + 1, 2 * k);
    Family result;
    timed("DOT", k, [&] { result = dot(a, b); });
  }
  for (int k = 12; k <= 16; ++k) {
    const Family a = allOf(1, k);
    const Family b = allOf(2, k + 1);
    const Family copy = a;
    Family result;
    timed("PLUS", k, [&] { result = plus(a, b); });
    bool equal = false;
    timed("isEqual", k, [&] { equal = isEqual(a, copy); });
    if (!equal) std::cerr << "isEqual: wrong" << std::endl;
    timed("listProducts", k, [&] { listProducts(a, names); });
  }
  return 0;
}
