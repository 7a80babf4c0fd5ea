// The families of the floor programs beside famcalc_bench: ordered sets of
// bit keys in which feature 1 is the most significant bit, so that the key
// order is the product order, with the calculator's operations (arguments by
// value where the calculator takes them so) and its listing format.
#pragma once

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace famcalc_floor {

// A key of up to 63 features in one word: feature i is bit 63 - i.
using NarrowKey = std::uint64_t;

inline NarrowKey narrowKeyOf(int feature) {
  return NarrowKey{1} << (63 - feature);
}

// A key of any number of features in words: feature i is bit 63 - i % 64 of
// word i / 64. All keys of a run have the same number of words.
struct WideKey {
  std::vector<std::uint64_t> words;

  friend bool operator<(const WideKey& a, const WideKey& b) {
    return a.words < b.words;
  }
  friend bool operator==(const WideKey& a, const WideKey& b) = default;
  friend WideKey operator|(const WideKey& a, const WideKey& b) {
    WideKey key{std::vector<std::uint64_t>(a.words.size())};
    for (std::size_t w = 0; w < a.words.size(); ++w)
      key.words[w] = a.words[w] | b.words[w];
    return key;
  }
};

inline WideKey wideKeyOf(int feature, int features) {
  const auto i = static_cast<std::size_t>(feature);
  WideKey key{
      std::vector<std::uint64_t>(static_cast<std::size_t>(features) / 64 + 1)};
  key.words[i / 64] |= std::uint64_t{1} << (63 - i % 64);
  return key;
}

// Calls visit(i) for each feature i of the word, whose feature 0 is first,
// in increasing order.
template <typename Visit>
void forEachFeatureOfWord(std::uint64_t word, std::size_t first,
                          Visit&& visit) {
  while (word != 0) {
    const int top = std::countl_zero(word);
    word &= ~(std::uint64_t{1} << (63 - top));
    visit(first + static_cast<std::size_t>(top));
  }
}

// A key of any number of features as the sorted list of their numbers. The
// product order: at the first place where two lists differ the one with the
// greater feature number (the other holds a smaller feature that it lacks)
// comes first, and a list that is a proper prefix of the other comes first.
struct ListKey {
  std::vector<int> features;

  friend bool operator<(const ListKey& a, const ListKey& b) {
    return std::lexicographical_compare(a.features.begin(), a.features.end(),
                                        b.features.begin(), b.features.end(),
                                        std::greater<int>());
  }
  friend bool operator==(const ListKey& a, const ListKey& b) = default;
  // The union, by merging the two lists.
  friend ListKey operator|(const ListKey& a, const ListKey& b) {
    ListKey key;
    key.features.reserve(a.features.size() + b.features.size());
    std::set_union(a.features.begin(), a.features.end(), b.features.begin(),
                   b.features.end(), std::back_inserter(key.features));
    return key;
  }
};

template <typename Visit>
void forEachFeature(const ListKey& key, Visit&& visit) {
  for (int i : key.features) visit(static_cast<std::size_t>(i));
}

template <typename Visit>
void forEachFeature(NarrowKey key, Visit&& visit) {
  forEachFeatureOfWord(key, 0, visit);
}

template <typename Visit>
void forEachFeature(const WideKey& key, Visit&& visit) {
  for (std::size_t w = 0; w < key.words.size(); ++w)
    forEachFeatureOfWord(key.words[w], w * 64, visit);
}

template <typename Key>
using Family = std::set<Key>;

template <typename Key>
Family<Key> plus(const Family<Key>& a, const Family<Key>& b) {
  std::vector<Key> merged;
  merged.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(),
                 std::back_inserter(merged));
  Family<Key> result;
  for (Key& p : merged) result.insert(result.end(), std::move(p));
  return result;
}

template <typename Key>
Family<Key> dot(const Family<Key>& a, const Family<Key>& b) {
  Family<Key> result;
  if (a.empty() || b.empty()) return result;
  for (const Key& x : a)
    for (const Key& y : b) result.insert(x | y);
  return result;
}

// empty: the key of the empty product.
template <typename Key>
Family<Key> powerSet(Family<Key> f, const Key& empty) {
  if (f.empty()) return Family<Key>();
  const Family<Key> p{*f.begin()};
  f.erase(f.begin());
  const Family<Key> s = powerSet(f, empty);
  return plus(Family<Key>{empty}, plus(p, plus(s, dot(p, s))));
}

template <typename Key>
bool isEqual(Family<Key> a, Family<Key> b) {
  return a == b;
}

template <typename Key>
void listProducts(Family<Key> f, const std::vector<std::string>& names) {
  std::cout << "[ " << std::endl;
  for (const Key& p : f) {
    std::cout << "{ ";
    bool first = true;
    forEachFeature(p, [&](std::size_t i) {
      if (!first) std::cout << ", ";
      std::cout << names[i];
      first = false;
    });
    std::cout << " }" << std::endl;
  }
  std::cout << "]" << std::endl;
}

// Prints the step's name, its size parameter and milliseconds on standard
// error.
template <typename Work>
void timed(const char* what, int n, Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double, std::milli> spent =
      std::chrono::steady_clock::now() - start;
  std::cerr << what << " " << n << " " << spent.count() << std::endl;
}

// The steps on two families of 2^k products, half of them shared: plus of
// the two, isEqual of the first and its copy, listProducts of the first.
template <typename Key>
void timeSumSteps(int k, const Family<Key>& a, const Family<Key>& b,
                  const std::vector<std::string>& names) {
  const Family<Key> copy = a;
  Family<Key> result;
  timed("PLUS", k, [&] { result = plus(a, b); });
  bool equal = false;
  timed("isEqual", k, [&] { equal = isEqual(a, copy); });
  if (!equal) std::cerr << "isEqual: wrong" << std::endl;
  timed("listProducts", k, [&] { listProducts(a, names); });
}

}  // namespace famcalc_floor
