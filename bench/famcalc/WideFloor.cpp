// The floor for the wide famcalc_bench builds: the same families as ordered
// sets of multi-word bit keys (feature i is bit 63 - i % 64 of word i / 64,
// so feature 1 is the most significant bit and the key order is the product
// order), the same operations and the same listing format. The number of
// features is the first argument (2,000 when none is given).
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Key = std::vector<std::uint64_t>;
using Family = std::set<Key>;

int features = 2000;

std::size_t wordCount() { return static_cast<std::size_t>(features) / 64 + 1; }

Key emptyKey() { return Key(wordCount(), 0); }

Key keyOf(int feature) {
  Key key = emptyKey();
  const auto i = static_cast<std::size_t>(feature);
  key[i / 64] |= std::uint64_t{1} << (63 - i % 64);
  return key;
}

Key unite(const Key& x, const Key& y) {
  Key key(x.size());
  for (std::size_t w = 0; w < x.size(); ++w) key[w] = x[w] | y[w];
  return key;
}

Family plus(const Family& a, const Family& b) {
  std::vector<Key> merged;
  merged.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(merged));
  Family result;
  for (Key& p : merged) result.insert(result.end(), std::move(p));
  return result;
}

Family dot(const Family& a, const Family& b) {
  Family result;
  if (a.empty() || b.empty()) return result;
  for (const Key& x : a)
    for (const Key& y : b) result.insert(unite(x, y));
  return result;
}

Family powerSet(Family f) {
  if (f.empty()) return Family();
  const Family p{*f.begin()};
  f.erase(f.begin());
  const Family s = powerSet(f);
  return plus(Family{emptyKey()}, plus(p, plus(s, dot(p, s))));
}

bool isEqual(Family a, Family b) { return a == b; }

void listProducts(Family f, const std::vector<std::string>& names) {
  std::cout << "[ " << std::endl;
  for (const Key& p : f) {
    std::cout << "{ ";
    bool first = true;
    for (std::size_t w = 0; w < p.size(); ++w) {
      // The features of word w, most significant bit (smallest index) first.
      for (std::uint64_t bits = p[w]; bits != 0;) {
        const int top = std::countl_zero(bits);
        bits &= ~(std::uint64_t{1} << (63 - top));
        if (!first) std::cout << ", ";
        std::cout << names[w * 64 + static_cast<std::size_t>(top)];
        first = false;
      }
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

// Feature k of count features spread evenly over 1 to features.
int spread(int k, int count) {
  return 1 + static_cast<int>(static_cast<long long>(k) * (features - 1) / (count - 1));
}

Family singles(int first, int last, int count) {
  Family result;
  for (int k = first; k < last; ++k) result.insert(keyOf(spread(k, count)));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) features = std::stoi(argv[1]);
  std::vector<std::string> names(static_cast<std::size_t>(features) + 1);
  for (int i = 1; i <= features; ++i) names[static_cast<std::size_t>(i)] = "f" + std::to_string(i);
  for (int n = 10; n <= 16; n += 2) {
    const Family f = singles(0, n, n);
    Family result;
    timed("powerSet", n, [&] { result = powerSet(f); });
  }
  for (int m : {10, 20, 50}) {
    Family a{emptyKey()}, b{emptyKey()}, c{emptyKey()};
    for (int k = 0; k < m; ++k) {
      a.insert(keyOf(spread(3 * k, 3 * m)));
      b.insert(keyOf(spread(3 * k + 1, 3 * m)));
      c.insert(keyOf(spread(3 * k + 2, 3 * m)));
    }
    Family result;
    timed("DOT", m, [&] { result = dot(dot(a, b), c); });
  }
  for (int k = 12; k <= 16; k += 2) {
    const Family a = powerSet(singles(0, k, k + 1));
    const Family b = powerSet(singles(1, k + 1, k + 1));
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
