// The family calculator. A product is one BuDDy BDD; a family is an ordered
// set of products. A build compiles this file with famgen's definition files
// and the build's query statements, which it includes with quotes
// (famcalc-build compiles a copy of this file placed beside exactly those
// five files):
//   config.h  - occ_bitsize, model and number_of_vars (file scope and main)
//   names.h   - names[i] = code of feature i       (statements of main)
//   basic.h   - one feature variable per feature   (statements of main)
//   family.h  - feature families and definitions   (statements of main)
//   queries.h - the build's query statements       (statements of main)

#include <bdd.h>
#include <signal.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "config.h"

// Counts are int and the largest count a bag holds is 2^occ_bitsize - 1; the
// sum of two counts must still fit.
static_assert(occ_bitsize >= 0,
              "famcalc: occ_bitsize must not be negative");
static_assert(occ_bitsize <= 30,
              "famcalc: occ_bitsize must be at most 30, since counts are int");

// ---------------------------------------------------------------------------
// File-scope values

[[maybe_unused]] const int bitsize = 0;
int levels = number_of_vars;
// Variable 0 is reserved; the handle is made once the package is up.
bdd one_1;
// Index 0 to number_of_vars: the names text writes 0 to N, the listings read
// 1 to levels (= number_of_vars).
std::vector<std::string> names(static_cast<std::size_t>(number_of_vars) + 1);
std::bitset<occ_bitsize> bs;
bdd temp1;  // a default bdd is bddfalse

// ---------------------------------------------------------------------------
// Internal helpers (not part of the interface of generated text)

namespace famcalc_detail {

bool isSetOrBagModel() { return model == 0 || model == 1; }

// The one-hot cube of feature i: variable i true, every other variable 1 to
// number_of_vars false (all of them for i = 0). getOcc restricts by it where
// it cannot follow a product's nodes, and bag2set builds its terms from it;
// the cubes are made once per feature and kept.
std::vector<bdd> oneHotCubes;

const bdd& oneHotCube(int i) {
  if (oneHotCubes.size() <= static_cast<std::size_t>(number_of_vars))
    oneHotCubes.resize(static_cast<std::size_t>(number_of_vars) + 1);
  bdd& cube = oneHotCubes[static_cast<std::size_t>(i)];
  if (cube == bddfalse) {
    cube = bddtrue;
    for (int j = number_of_vars; j >= 1; --j)
      cube &= (j == i) ? bdd_ithvar(j) : bdd_nithvar(j);
  }
  return cube;
}

// True when x is exactly the positive literal of one variable.
bool isPositiveLiteral(const bdd& x) {
  return x != bddfalse && x != bddtrue && bdd_low(x) == bddfalse &&
         bdd_high(x) == bddtrue;
}

// The variables of p when p is the OR of single variables, as every set
// product is: each node's high edge leads to true and its low edge to the
// next such node or to false. Nothing when p has any other shape.
std::optional<std::vector<int>> disjunctionVariables(const bdd& p) {
  std::vector<int> vars;
  int node = p.id();
  while (node >= 2 && bdd_high(node) == 1) {
    vars.push_back(bdd_var(node));
    node = bdd_low(node);
  }
  if (node != 0) return std::nullopt;
  return vars;
}

// A set of variables: all of them, or those listed in increasing order.
struct VariableSet {
  bool all = false;
  std::vector<int> vars;
};

VariableSet intersection(const VariableSet& a, const VariableSet& b) {
  if (a.all) return b;
  if (b.all) return a;
  VariableSet common;
  std::set_intersection(a.vars.begin(), a.vars.end(), b.vars.begin(),
                        b.vars.end(), std::back_inserter(common.vars));
  return common;
}

VariableSet withVariable(VariableSet s, int var) {
  if (!s.all)
    s.vars.insert(std::lower_bound(s.vars.begin(), s.vars.end(), var), var);
  return s;
}

// impliedVariables for a p of any shape, in one pass over p's nodes: i
// qualifies exactly when every path of p to false takes the low edge of a
// node on variable i, so each node gets the set of variables that all its
// false paths leave low.
std::vector<int> impliedVariablesOfAnyShape(const bdd& p, int count) {
  std::unordered_map<int, VariableSet> memo;
  const VariableSet none;
  const VariableSet every{true, {}};
  auto setOf = [&](int n) -> const VariableSet& {
    return n == 0 ? none : n == 1 ? every : memo.at(n);
  };
  // Iterative post-order walk over the node indices (no nodes are made, so no
  // garbage collection can move anything meanwhile).
  std::vector<int> stack{p.id()};
  while (!stack.empty()) {
    const int node = stack.back();
    if (node < 2 || memo.count(node)) {
      stack.pop_back();
      continue;
    }
    const int low = bdd_low(node);
    const int high = bdd_high(node);
    const bool lowReady = low < 2 || memo.count(low);
    const bool highReady = high < 2 || memo.count(high);
    if (!lowReady || !highReady) {
      if (!lowReady) stack.push_back(low);
      if (!highReady) stack.push_back(high);
      continue;
    }
    stack.pop_back();
    const int var = bdd_var(node);
    VariableSet lowPaths =
        (var >= 1 && var <= count) ? withVariable(setOf(low), var) : setOf(low);
    memo.emplace(node, intersection(lowPaths, setOf(high)));
  }
  const VariableSet& result = setOf(p.id());
  if (!result.all) return result.vars;
  std::vector<int> vars(static_cast<std::size_t>(count));
  std::iota(vars.begin(), vars.end(), 1);
  return vars;
}

// The indices i (1 to count), in increasing order, for which x_i implies p,
// that is for which existsInSet(bdd_ithvar(i), p) holds. For a set product
// these are its features, read off its chain of nodes.
std::vector<int> impliedVariables(const bdd& p, int count) {
  std::optional<std::vector<int>> vars = disjunctionVariables(p);
  if (!vars) return impliedVariablesOfAnyShape(p, count);
  std::erase_if(*vars, [&](int var) { return var < 1 || var > count; });
  std::sort(vars->begin(), vars->end());
  return *std::move(vars);
}

}  // namespace famcalc_detail

// ---------------------------------------------------------------------------
// Set-model products: a product is the OR of its feature variables.

bdd setUnion(const bdd& a, const bdd& b) { return a | b; }

bdd setIntersection(const bdd& a, const bdd& b) { return a & b; }

bdd setXOR(bdd& a, bdd& b) { return a ^ b; }

bool existsInSet(bdd x, const bdd& s) { return (x | s) == s; }

// Every feature of x is in s.
bool setIsMember(bdd x, const bdd& s) { return existsInSet(x, s); }

bdd setComplement(bdd& s) { return !s; }

void setInsert(bdd x, bdd& s) { s = x | s; }

// s without the features of x: each of x's feature variables is set to 0.
void setRemove(bdd x, bdd& s) {
  const std::vector<int> features = famcalc_detail::impliedVariables(x, levels);
  bdd cube = bddtrue;
  for (auto i = features.rbegin(); i != features.rend(); ++i)
    cube &= bdd_nithvar(*i);
  s = bdd_restrict(s, cube);
}

// s holds no feature.
bool setIsEmpty(bdd s) {
  return famcalc_detail::impliedVariables(s, levels).empty();
}

// Set products are canonical BDDs: the same features give the same node.
bool setEquals(const bdd& a, const bdd& b) { return a == b; }

void setEnumerate(const bdd& p) {
  std::cout << "{ ";
  bool first = true;
  for (int i : famcalc_detail::impliedVariables(p, levels)) {
    if (!first) std::cout << ", ";
    std::cout << names[static_cast<std::size_t>(i)];
    first = false;
  }
  std::cout << " }" << std::endl;
}

// ---------------------------------------------------------------------------
// Bag-model products: each feature's term carries its count in the
// occurrence bits number_of_vars + 1 to number_of_vars + occ_bitsize.

int powr(int a, int b) {
  int result = 1;
  for (int k = 0; k < b; ++k) result *= a;
  return result;
}

namespace famcalc_detail {

bool isFeatureVariable(int var) { return var >= 1 && var <= number_of_vars; }

// The count that the code at node (no constant) holds. The walk goes down
// from node: it stops where the low edge leads to true (this bit and every
// further one 0), adds the node's bit and stops where the high edge leads to
// true, and otherwise follows the high edge, adding the bit, or else the low
// edge. A node's bit is taken from the occurrence bit that it tests, so a
// reordering of the bits changes nothing. A node on any other variable (the
// reserved variable 0 or one above the occurrence bits, only ever in
// hand-built products) is walked through the same way but adds no bit: each
// occurrence bit is then added at most once, and a count stays within its
// occ_bitsize bits.
int codedCount(int node) {
  int count = 0;
  while (true) {
    const int bit = bdd_var(node) - number_of_vars - 1;
    const int value = (bit >= 0 && bit < occ_bitsize) ? powr(2, bit) : 0;
    const int low = bdd_low(node);
    const int high = bdd_high(node);
    if (low == 1) return count;
    if (high == 1) return count + value;
    if (high != 0) {
      count += value;
      node = high;
    } else {
      node = low;
    }
  }
}

// True when no node of node's BDD tests a feature variable (1 to
// number_of_vars). Nodes met are added to seen, which the caller may keep
// for further calls as long as every call so far returned true.
bool isFreeOfFeatures(int node, std::unordered_set<int>& seen) {
  std::vector<int> stack{node};
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    if (n < 2 || !seen.insert(n).second) continue;
    if (isFeatureVariable(bdd_var(n))) return false;
    stack.push_back(bdd_low(n));
    stack.push_back(bdd_high(n));
  }
  return true;
}

// The node of b's cofactor at feature f (f set to 1, every other feature
// variable 1 to number_of_vars to 0), found by following b's nodes: the high
// edge at f, the low edge at every other feature variable, until a node on
// another variable or a constant. That node is the cofactor when no feature
// variable lies below it, as is so unless a reordering has moved a feature
// variable below another one; -1 when it is not.
int cofactorNode(const bdd& b, int f) {
  int node = b.id();
  while (node >= 2 && isFeatureVariable(bdd_var(node)))
    node = bdd_var(node) == f ? bdd_high(node) : bdd_low(node);
  std::unordered_set<int> seen;
  return isFreeOfFeatures(node, seen) ? node : -1;
}

// One feature of a product and its count; a product key lists the features
// (index 1 to some bound) that a product holds, in increasing index, and
// leaves out every feature of count 0. In the set model every count is 1.
struct FeatureCount {
  int feature;
  int count;
  bool operator==(const FeatureCount&) const = default;
};
using ProductKey = std::vector<FeatureCount>;
// A product key, or a part of one, as it lies in some storage.
using KeyView = std::span<const FeatureCount>;

// The counts of b's features 1 to count, read from b's nodes in one walk
// (see cofactorNode); nothing when the walk cannot find every cofactor.
std::optional<ProductKey> countsFromNodes(const bdd& b, int count) {
  // The cofactor of a feature with a node on the path of low edges from the
  // top is reached through that node's high edge, then low edges; every
  // other feature's cofactor is where the path of low edges ends.
  std::unordered_map<int, int> lowEnds;
  auto lowEnd = [&](int node) {
    std::vector<int> passed;
    while (node >= 2 && isFeatureVariable(bdd_var(node))) {
      if (auto known = lowEnds.find(node); known != lowEnds.end()) {
        node = known->second;
        break;
      }
      passed.push_back(node);
      node = bdd_low(node);
    }
    for (int n : passed) lowEnds[n] = node;
    return node;
  };
  std::vector<std::pair<int, int>> cofactors;  // feature, cofactor node
  int node = b.id();
  while (node >= 2 && isFeatureVariable(bdd_var(node))) {
    cofactors.emplace_back(bdd_var(node), lowEnd(bdd_high(node)));
    node = bdd_low(node);
  }
  const int others = node;
  std::unordered_set<int> seen;
  if (!isFreeOfFeatures(others, seen)) return std::nullopt;
  for (const auto& cofactor : cofactors)
    if (!isFreeOfFeatures(cofactor.second, seen)) return std::nullopt;

  std::unordered_map<int, int> codes;
  auto countAt = [&](int n) {
    if (n < 2) return 0;
    auto [entry, fresh] = codes.try_emplace(n, 0);
    if (fresh) entry->second = codedCount(n);
    return entry->second;
  };
  std::sort(cofactors.begin(), cofactors.end());
  ProductKey counts;
  auto add = [&](int feature, int n) {
    if (n > 0) counts.push_back({feature, n});
  };
  const int othersCount = countAt(others);
  if (othersCount == 0) {
    for (const auto& [feature, n] : cofactors)
      if (feature <= count) add(feature, countAt(n));
    return counts;
  }
  auto next = cofactors.begin();
  for (int i = 1; i <= count; ++i) {
    if (next != cofactors.end() && next->first == i)
      add(i, countAt((next++)->second));
    else
      add(i, othersCount);
  }
  return counts;
}

}  // namespace famcalc_detail

// The count of x's feature in b: the code that the cofactor of b at the
// feature holds (see codedCount).
double getOcc(bdd x, const bdd& b) {
  using namespace famcalc_detail;
  bdd t;
  if (isPositiveLiteral(x) && isFeatureVariable(bdd_var(x))) {
    const int f = bdd_var(x);
    const int node = cofactorNode(b, f);
    if (node >= 0) return node < 2 ? 0 : codedCount(node);
    // Restricting by the one-hot cube sets every other feature variable to 0.
    t = bdd_restrict(b, oneHotCube(f));
  } else {
    t = bdd_restrict(b, x);
    if (t == bddtrue) return 0;
    for (int i = 1; i <= number_of_vars; ++i)
      if (bdd_ithvar(i) != x) t = bdd_restrict(t, bdd_nithvar(i));
  }
  if (t == bddtrue || t == bddfalse) return 0;
  return codedCount(t.id());
}

namespace famcalc_detail {

// The counts above 0 of b's features 1 to count, as getOcc reads them.
ProductKey bagCounts(const bdd& b, int count) {
  if (b == bddfalse || b == bddtrue) return {};
  if (std::optional<ProductKey> counts = countsFromNodes(b, count))
    return *std::move(counts);
  ProductKey counts;
  for (int i = 1; i <= count; ++i) {
    const int n = static_cast<int>(getOcc(bdd_ithvar(i), b));
    if (n > 0) counts.push_back({i, n});
  }
  return counts;
}

// The count of every feature 1 to number_of_vars of b, by index (index 0
// unused).
std::vector<int> countVector(const bdd& b) {
  std::vector<int> counts(static_cast<std::size_t>(number_of_vars) + 1, 0);
  for (const auto& [feature, n] : bagCounts(b, number_of_vars))
    counts[static_cast<std::size_t>(feature)] = n;
  return counts;
}

// The variables 1 to count that b depends on, in increasing order.
std::vector<int> supportVariables(const bdd& b, int count) {
  std::vector<int> vars;
  // The support cube of a constant is a constant too.
  for (bdd cube = bdd_support(b); cube != bddtrue && cube != bddfalse;
       cube = bdd_high(cube))
    if (bdd_var(cube) >= 1 && bdd_var(cube) <= count)
      vars.push_back(bdd_var(cube));
  std::sort(vars.begin(), vars.end());
  return vars;
}

// The occurrence code of the count held in bits.
bdd occurrenceCodeOf(const std::bitset<occ_bitsize>& bits) {
  bdd c = bddtrue;
  for (int k = 0; k < occ_bitsize; ++k)
    c &= bits[static_cast<std::size_t>(k)]
             ? bdd_ithvar(number_of_vars + k + 1)
             : bdd_nithvar(number_of_vars + k + 1);
  return c;
}

std::bitset<occ_bitsize> bitsOf(int count) {
  return std::bitset<occ_bitsize>(static_cast<unsigned long>(count));
}

// The OR over i = 1 to number_of_vars of (x_i AND the code of counts[i]):
// what the calls setOcc(i, counts[i], r) for i = 1 to number_of_vars add to
// r. It is built from the bottom up: once x_1 to x_k are decided it is the OR
// of the codes of the features set among them (a set S of codes) with the
// terms of k + 1 on, so it takes one node per level and set S met. Nothing
// when the codes are too many for that (more than 64 different ones, or more
// than 256 sets S per level on average).
std::optional<bdd> featureTerms(const std::vector<int>& counts) {
  using CodeSet = std::uint64_t;
  const auto vars = static_cast<std::size_t>(number_of_vars);
  std::vector<std::bitset<occ_bitsize>> codes;
  std::vector<CodeSet> codeOf(vars + 1);
  for (std::size_t i = 1; i <= vars; ++i) {
    const std::bitset<occ_bitsize> bits = bitsOf(counts[i]);
    auto found = std::find(codes.begin(), codes.end(), bits);
    if (found == codes.end()) {
      if (codes.size() == 64) return std::nullopt;
      found = codes.insert(codes.end(), bits);
    }
    codeOf[i] = CodeSet{1} << (found - codes.begin());
  }
  // setsAt[k]: the sets S met once x_1 to x_k are decided.
  std::vector<std::vector<CodeSet>> setsAt(vars + 1);
  setsAt[0] = {0};
  std::size_t total = 1;
  for (std::size_t k = 1; k <= vars; ++k) {
    for (CodeSet s : setsAt[k - 1]) {
      setsAt[k].push_back(s);
      setsAt[k].push_back(s | codeOf[k]);
    }
    std::sort(setsAt[k].begin(), setsAt[k].end());
    setsAt[k].erase(std::unique(setsAt[k].begin(), setsAt[k].end()),
                    setsAt[k].end());
    total += setsAt[k].size();
    if (total > 256 * (vars + 1)) return std::nullopt;
  }
  std::vector<bdd> codeFunctions;
  for (const auto& bits : codes)
    codeFunctions.push_back(occurrenceCodeOf(bits));
  // below[n]: the function for the set setsAt[k][n], from k = vars upwards.
  std::vector<bdd> below;
  for (CodeSet s : setsAt[vars]) {
    bdd any = bddfalse;
    for (std::size_t j = 0; j < codes.size(); ++j)
      if ((s >> j) & 1U) any = any | codeFunctions[j];
    below.push_back(any);
  }
  for (std::size_t k = vars; k >= 1; --k) {
    auto functionOf = [&](CodeSet s) -> const bdd& {
      const auto at = std::lower_bound(setsAt[k].begin(), setsAt[k].end(), s);
      return below[static_cast<std::size_t>(at - setsAt[k].begin())];
    };
    std::vector<bdd> here;
    for (CodeSet s : setsAt[k - 1])
      here.push_back(bdd_ite(bdd_ithvar(static_cast<int>(k)),
                             functionOf(s | codeOf[k]), functionOf(s)));
    below = std::move(here);
  }
  return below.front();
}

// The OR over i = 1 to number_of_vars of (the one-hot cube of i AND the code
// of counts[i]), built from the bottom up: once x_1 to x_k are decided and
// all 0 it is the terms of k + 1 on; once one of them is 1 it is "every
// further feature variable 0 AND that feature's code", one chain of nodes per
// code.
bdd oneHotTerms(const std::vector<int>& counts) {
  struct ZeroChain {
    int level;  // the chain holds x_(level+1) to x_number_of_vars at 0
    bdd function;
  };
  std::unordered_map<unsigned long, ZeroChain> chains;
  auto zerosBelow = [&](int count, int level) -> const bdd& {
    auto [chain, fresh] = chains.try_emplace(bitsOf(count).to_ulong(),
                                             ZeroChain{number_of_vars, {}});
    if (fresh) chain->second.function = occurrenceCodeOf(bitsOf(count));
    for (int& at = chain->second.level; at > level; --at)
      chain->second.function = bdd_nithvar(at) & chain->second.function;
    return chain->second.function;
  };
  bdd none = bddfalse;
  for (int k = number_of_vars; k >= 1; --k)
    none = bdd_ite(bdd_ithvar(k),
                   zerosBelow(counts[static_cast<std::size_t>(k)], k), none);
  return none;
}

// bs and temp1 as the loop over i = 1 to number_of_vars that builds each
// one-hot term in temp1 from the count it puts into bs leaves them.
void setLastOneHotTerm(const std::vector<int>& counts) {
  if (number_of_vars < 1) return;
  bs = bitsOf(counts.back());
  temp1 = oneHotCube(number_of_vars) & occurrenceCodeOf(bs);
}

}  // namespace famcalc_detail

// The occurrence code of the count held in bs.
bdd occurrenceCodeOfBs() { return famcalc_detail::occurrenceCodeOf(bs); }

bdd setOcc(int var, int occ, bdd b) {
  const bdd r = bdd_restrict(b, !bdd_ithvar(var));
  bs = std::bitset<occ_bitsize>(static_cast<unsigned long>(occ));
  const bdd c = occurrenceCodeOfBs();
  return r | (c & bdd_ithvar(var));
}

bdd bagUnion(const bdd& a, const bdd& b) {
  using namespace famcalc_detail;
  std::vector<int> sums = countVector(a);
  const std::vector<int> inB = countVector(b);
  for (std::size_t k = 1; k < sums.size(); ++k) sums[k] += inB[k];
  const std::optional<bdd> terms = featureTerms(sums);
  if (!terms) {
    bdd r = setUnion(a, b);
    for (int i = 1; i <= number_of_vars; ++i)
      r = setOcc(i, sums[static_cast<std::size_t>(i)], r);
    return r;
  }
  // The same as those setOcc calls: each first sets its feature variable to
  // 0 in a OR b (oneHotCube(0) sets them all to 0), then adds its term.
  if (number_of_vars >= 1) bs = bitsOf(sums.back());
  const bdd& allZero = oneHotCube(0);
  return bdd_restrict(a, allZero) | bdd_restrict(b, allZero) | *terms;
}

bdd bagIntersection(const bdd& a, const bdd& b) {
  using namespace famcalc_detail;
  const std::vector<int> inA = countVector(a);
  std::vector<int> smaller = countVector(b);
  for (std::size_t k = 1; k < smaller.size(); ++k)
    if (smaller[k] >= inA[k]) smaller[k] = inA[k];
  setLastOneHotTerm(smaller);
  return oneHotTerms(smaller);
}

bool bagIsMember(bdd x, const bdd& b) { return getOcc(x, b) > 0; }

bdd bagComplement(bdd& b) { return !b; }

// b becomes the bag union of b and x: x's counts are added to b's.
void bagInsert(bdd x, bdd& b) { b = bagUnion(b, x); }

// The features of x (count above 0 in x) are no longer in b.
void bagRemove(bdd x, bdd& b) {
  for (const auto& [feature, n] : famcalc_detail::bagCounts(x, levels))
    b = setOcc(feature, 0, b);
}

// No feature has a count above 0.
bool bagIsEmpty(bdd& b) { return famcalc_detail::bagCounts(b, levels).empty(); }

void bagEnumerate(const bdd& b) {
  std::cout << "  {\n ";
  bool first = true;
  for (const auto& [feature, n] : famcalc_detail::bagCounts(b, levels)) {
    std::cout << (first ? " (" : " , (")
              << names[static_cast<std::size_t>(feature)] << ","
              << static_cast<double>(n) << ")";
    first = false;
  }
  std::cout << "\n  }" << std::endl;
}

bool bagNumOccLess(const bdd& a, const bdd& b) {
  const std::vector<int> inB = famcalc_detail::countVector(b);
  for (const auto& [feature, n] : famcalc_detail::bagCounts(a, levels))
    if (n > inB[static_cast<std::size_t>(feature)]) return false;
  return true;
}

bool bagEqualOcc(const bdd& a, const bdd& b) {
  return famcalc_detail::bagCounts(a, levels) ==
         famcalc_detail::bagCounts(b, levels);
}

// Every feature has the same count in a and b.
bool bagEquals(const bdd& a, const bdd& b) { return bagEqualOcc(a, b); }

// The OR of the one-hot minterms (over 1 to levels) of b's features.
bdd bag2set(bdd b) {
  bdd r = bddfalse;
  for (const auto& [feature, n] : famcalc_detail::bagCounts(b, levels))
    r = r | famcalc_detail::oneHotCube(feature);
  return r;
}

// s AND, for each feature i, s with i's count set to 1 when i is in s and to
// 0 otherwise. Where s does not depend on variable i, that term holds all of
// s and so changes nothing; only the variables of s are visited. noexcept for
// the basic text in main, as DOT and PLUS (below).
bdd set2bag(bdd s) noexcept {
  const std::vector<int> features = famcalc_detail::impliedVariables(s, levels);
  bdd r = s;
  for (int i : famcalc_detail::supportVariables(s, levels)) {
    const bool held = std::binary_search(features.begin(), features.end(), i);
    r = r & setOcc(i, held ? 1 : 0, s);
  }
  return r;
}

// ---------------------------------------------------------------------------
// Product order

namespace famcalc_detail {

// p's rank vector in the set and bag models without its zeros: its key.
ProductKey productKey(const bdd& p) {
  ProductKey key;
  if (p == bddfalse || p == bddtrue) return key;
  if (model == 0) {
    for (int i : impliedVariables(p, levels)) key.push_back({i, 1});
    return key;
  }
  return bagCounts(p, levels);
}

}  // namespace famcalc_detail

void rankBdd(int* ranks, bdd p) {
  for (int i = 1; i <= levels; ++i) ranks[i] = 0;
  if (p == bddfalse || p == bddtrue) return;
  if (famcalc_detail::isSetOrBagModel()) {
    for (const auto& [feature, rank] : famcalc_detail::productKey(p))
      ranks[feature] = rank;
  } else {
    std::cout << "Other Models are not implemented." << std::endl;
  }
}

namespace famcalc_detail {

// Product keys of the set and bag models, computed once per product. Each
// entry holds its product's handle, so the node cannot be freed and its
// number reused for another product while the entry exists. The entries are
// bounded by the memory they take, in two generations: when the recent
// entries outgrow the bound they become the older generation and the older
// one is dropped; a product found among the older entries moves back to the
// recent ones, so the keys of the families in use stay.
class KeyCache {
 public:
  // p's key; the reference stays valid until the next trim, clear or
  // holdBriefly.
  const ProductKey& keyOf(const bdd& p) {
    for (const Entry& held : briefly_)
      if (held.product.id() == p.id()) return held.key;
    if (auto found = recent_.find(p.id()); found != recent_.end())
      return found->second.key;
    auto kept = older_.find(p.id());
    auto entry = kept != older_.end()
                     ? recent_.insert(older_.extract(kept)).position
                     : recent_.emplace(p.id(), Entry{p, productKey(p)}).first;
    recentBytes_ += bytesOf(entry->second);
    return entry->second.key;
  }

  // Keeps the memory bounded; called only where no key is in use.
  void trim() {
    if (recentBytes_ <= kBoundBytes) return;
    older_ = std::move(recent_);
    recent_ = Generation();
    recentBytes_ = 0;
  }

  // Notes p, appended in order to a family of `products` products, with its
  // key, which the caller knows: p is held briefly (holdBriefly) for the one
  // comparison of the next append, and where the keys of the whole family
  // fit well within the bound, p is also entered as keyOf would enter it.
  // The keys of such a family are then at hand for the operations that
  // follow, as for a family filled by insertion, and their entries are made
  // beside the family's own nodes, not later among another family's. A
  // larger family is not entered, so that filling it does not turn the
  // generations over.
  void noteAppended(const bdd& p, KeyView key, std::size_t products) {
    holdBriefly(p, key);
    if (products > kEnteredFamily) return;
    trim();
    auto [entry, fresh] = recent_.try_emplace(p.id());
    if (!fresh) return;
    entry->second = Entry{p, ProductKey(key.begin(), key.end())};
    recentBytes_ += bytesOf(entry->second);
  }

  void clear() {
    recent_.clear();
    older_.clear();
    recentBytes_ = 0;
    briefly_ = {};
  }

 private:
  // An entry with no product holds bddfalse, and so the key of bddfalse.
  struct Entry {
    bdd product;
    ProductKey key;
  };

  // Holds p with its key, which the caller knows, for the lookups that follow,
  // in place of the older of the two products held so far, without entering
  // it into the generations: a family filled in order compares each product
  // once with the one appended before it.
  void holdBriefly(const bdd& p, KeyView key) {
    Entry& held = briefly_[nextBrief_];
    held.product = p;
    held.key.assign(key.begin(), key.end());
    nextBrief_ = 1 - nextBrief_;
  }

  using Generation = std::unordered_map<int, Entry>;
  static constexpr std::size_t kBoundBytes = std::size_t{1} << 26;
  static constexpr std::size_t kEnteredFamily = kBoundBytes / 256;

  // The memory of an entry: its map node with the bucket pointer, and its key.
  static std::size_t bytesOf(const Entry& entry) {
    return sizeof(Generation::value_type) + 4 * sizeof(void*) +
           entry.key.capacity() * sizeof(FeatureCount);
  }

  Generation recent_;
  Generation older_;
  std::size_t recentBytes_ = 0;
  std::array<Entry, 2> briefly_;
  std::size_t nextBrief_ = 0;
};

KeyCache keyCache;

// The product order on keys: at the first entry where two keys differ, the
// one without the smaller feature index (it has 0 there) comes first, and at
// the same index the smaller count; a key that is a proper prefix of the
// other has 0 where the other holds its next feature, and comes first. This
// is the lexicographic order of the rank vectors.
bool keyLess(KeyView a, KeyView b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const FeatureCount& x, const FeatureCount& y) {
        return x.feature != y.feature ? x.feature > y.feature
                                      : x.count < y.count;
      });
}

bool ranksLess(const std::vector<int>& ra, const std::vector<int>& rb) {
  return std::lexicographical_compare(ra.begin() + 1, ra.end(),
                                      rb.begin() + 1, rb.end());
}

}  // namespace famcalc_detail

struct less_bdd {
  bool operator()(bdd a, bdd b) const { return lessbdd(a, b); }

  bool lessbdd(bdd a, bdd b) const {
    if (a == bddfalse && b != bddfalse) return true;
    if (a == bddfalse && b == bddfalse) return false;
    if (a != bddfalse && b == bddfalse) return false;
    using namespace famcalc_detail;
    if (isSetOrBagModel()) {
      keyCache.trim();
      const ProductKey& ka = keyCache.keyOf(a);
      const ProductKey& kb = keyCache.keyOf(b);
      return keyLess(ka, kb);
    }
    // Any other model: rankBdd reports it on every call, so nothing is cached.
    std::vector<int> ra(static_cast<std::size_t>(levels) + 1);
    std::vector<int> rb(static_cast<std::size_t>(levels) + 1);
    rankBdd(ra.data(), a);
    rankBdd(rb.data(), b);
    return ranksLess(ra, rb);
  }
};

typedef std::set<bdd, less_bdd> FAMILY;

// ---------------------------------------------------------------------------
// Family operations

namespace famcalc_detail {

struct KeyHash {
  std::size_t operator()(const ProductKey& key) const {
    std::size_t h = 14695981039346656037ULL;
    for (const auto& [feature, count] : key) {
      h = (h ^ static_cast<std::size_t>(feature)) * 1099511628211ULL;
      h = (h ^ static_cast<std::size_t>(count)) * 1099511628211ULL;
    }
    return h;
  }
};

// The products of a family by the test that matches two products: the node
// in the set model, the counts (index 1 to levels) in the bag model.
class MatchIndex {
 public:
  explicit MatchIndex(const FAMILY& family) {
    for (const bdd& p : family) {
      if (model == 0)
        nodes_.insert(p.id());
      else
        counts_.insert(countsOf(p));
    }
  }

  bool holdsMatchOf(const bdd& p) const {
    return model == 0 ? nodes_.count(p.id()) > 0
                      : counts_.count(countsOf(p)) > 0;
  }

 private:
  // The bag key lists every count above 0; no count is below 0.
  static const ProductKey& countsOf(const bdd& p) {
    keyCache.trim();
    return keyCache.keyOf(p);
  }

  std::unordered_set<int> nodes_;
  std::unordered_set<ProductKey, KeyHash> counts_;
};

bool everyProductMatched(const FAMILY& from, const FAMILY& in) {
  const MatchIndex index(in);
  return std::all_of(from.begin(), from.end(),
                     [&](const bdd& p) { return index.holdsMatchOf(p); });
}

// The first elements of a product key packed into one word that orders as
// the keys do (keyLess), so that sorting compares words and looks at whole
// keys only where the words are equal. The top bit is 0 for bddfalse alone
// (it comes first) and 1 for every other product; below it, one field per
// element, most significant first: the feature reversed (a greater feature
// comes first) above the count. A field of 0 ends the key, since a key that
// is a proper prefix of another comes first.
class KeyPrefix {
 public:
  // For keys of features 1 to features with counts 1 to maxCount.
  KeyPrefix(int features, int maxCount)
      : features_(features),
        countBits_(bitsFor(maxCount)),
        fieldBits_(std::max(1, bitsFor(features) + countBits_)),
        fields_(63 / fieldBits_) {}

  static constexpr std::uint64_t kFalse = 0;

  std::uint64_t of(KeyView key) const {
    std::uint64_t word = std::uint64_t{1} << 63;
    const std::size_t packed = std::min(key.size(), fields_);
    for (std::size_t j = 0; j < packed; ++j) {
      const auto reversed =
          static_cast<std::uint64_t>(features_ + 1 - key[j].feature);
      const std::uint64_t field =
          (reversed << countBits_) | static_cast<std::uint64_t>(key[j].count);
      word |= field << shiftOf(j);
    }
    return word;
  }

  // Two keys with this word may differ beyond it: it holds a last field.
  bool mayGoOn(std::uint64_t word) const {
    const std::uint64_t field = (std::uint64_t{1} << fieldBits_) - 1;
    return fields_ > 0 && ((word >> shiftOf(fields_ - 1)) & field) != 0;
  }

 private:
  static int bitsFor(int n) {
    return n > 0 ? std::bit_width(static_cast<unsigned>(n)) : 0;
  }

  int shiftOf(std::size_t j) const {
    return 63 - static_cast<int>(j + 1) * fieldBits_;
  }

  int features_;
  int countBits_;
  int fieldBits_;
  std::size_t fields_;
};

// One product of DOT by the place at which the plain loop inserts it
// (a-major: index |B| * ia + ib) and its packed key.
struct Composed {
  std::uint64_t prefix;
  std::size_t index;
};

bool byFeature(const FeatureCount& x, const FeatureCount& y) {
  return x.feature < y.feature;
}

// The keys of a list of products, one after the other in one buffer: a DOT
// over many products makes a few allocations for their keys, not one or two
// per product, which would leave the heap strewn with small holes between
// the family's own nodes.
class KeyList {
 public:
  void append(KeyView key) {
    features_.insert(features_.end(), key.begin(), key.end());
    ends_.push_back(features_.size());
  }

  // Appends the set-model key of p when p is bddfalse or the OR of single
  // variables (then the key of the union of two such products is the union
  // of their keys); false, appending nothing, for any other shape.
  bool appendDisjunction(const bdd& p) {
    vars_.clear();
    int node = p.id();
    while (node >= 2 && bdd_high(node) == 1) {
      const int var = bdd_var(node);
      if (var >= 1 && var <= levels) vars_.push_back(var);
      node = bdd_low(node);
    }
    if (node != 0) return false;
    std::sort(vars_.begin(), vars_.end());
    for (int var : vars_) features_.push_back({var, 1});
    ends_.push_back(features_.size());
    return true;
  }

  KeyView operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return KeyView(features_).subspan(begin, ends_[i] - begin);
  }

  std::size_t size() const { return ends_.size(); }

 private:
  std::vector<FeatureCount> features_;
  std::vector<std::size_t> ends_;
  std::vector<int> vars_;  // the variables of the last disjunction read
};

// The keys of DOT's products, by index: the key of a product is the union of
// the keys of its two operands, so either is enough where the other one is
// empty. For products whose own keys are known, those keys stand as the
// operands of A with one empty key for B.
class ComposedKeys {
 public:
  ComposedKeys(KeyList ofA, KeyList ofB)
      : ofA_(std::move(ofA)), ofB_(std::move(ofB)) {}

  // The key of the product at index, built in scratch where it is not kept.
  KeyView of(std::size_t index, ProductKey& scratch) const {
    const KeyView ka = ofA_[index / ofB_.size()];
    const KeyView kb = ofB_[index % ofB_.size()];
    if (kb.empty()) return ka;
    if (ka.empty()) return kb;
    scratch.clear();
    std::set_union(ka.begin(), ka.end(), kb.begin(), kb.end(),
                   std::back_inserter(scratch), byFeature);
    return scratch;
  }

 private:
  KeyList ofA_;
  KeyList ofB_;
};

// -1, 0 or 1 as the key of product i is before, equal to or after that of
// product j, built in x and y where they are not kept. Out of line: sorting
// compares the packed words, and only the few equal ones go on to whole keys.
[[gnu::noinline]] int compareKeys(const ComposedKeys& keys, std::size_t i,
                                  std::size_t j, ProductKey& x,
                                  ProductKey& y) {
  const KeyView ki = keys.of(i, x);
  const KeyView kj = keys.of(j, y);
  return keyLess(ki, kj) ? -1 : keyLess(kj, ki) ? 1 : 0;
}

// The products in the order of their keys, the first of equal keys kept.
std::vector<Composed> firstOfEachKey(std::vector<Composed> composed,
                                     const KeyPrefix& packing,
                                     const ComposedKeys& keys) {
  ProductKey x;
  ProductKey y;
  // -1, 0 or 1 as the key of p is before, equal to or after that of q.
  auto compare = [&](const Composed& p, const Composed& q) {
    if (p.prefix != q.prefix) return p.prefix < q.prefix ? -1 : 1;
    if (!packing.mayGoOn(p.prefix)) return 0;
    return compareKeys(keys, p.index, q.index, x, y);
  };
  std::sort(composed.begin(), composed.end(),
            [&](const Composed& p, const Composed& q) {
              const int order = compare(p, q);
              return order != 0 ? order < 0 : p.index < q.index;
            });
  // Of each run of equal keys the first inserted one stays, as an insertion
  // into the set would keep it.
  auto last = std::unique(composed.begin(), composed.end(),
                          [&](const Composed& p, const Composed& q) {
                            return compare(p, q) == 0;
                          });
  composed.erase(last, composed.end());
  return composed;
}

std::vector<const bdd*> addressesOf(const FAMILY& F) {
  std::vector<const bdd*> products;
  products.reserve(F.size());
  for (const bdd& p : F) products.push_back(&p);
  return products;
}

// DOT in the set model when every product of A and B is a disjunction: each
// result's key is the union of its operands' keys, and only the products
// that the result keeps are built.
std::optional<FAMILY> dotOfDisjunctions(const FAMILY& A, const FAMILY& B) {
  const std::vector<const bdd*> a = addressesOf(A);
  const std::vector<const bdd*> b = addressesOf(B);
  KeyList keysOfA;
  KeyList keysOfB;
  for (const auto& [from, keys] : {std::pair{&a, &keysOfA}, {&b, &keysOfB}})
    for (const bdd* p : *from)
      if (!keys->appendDisjunction(*p)) return std::nullopt;
  const ComposedKeys keys(std::move(keysOfA), std::move(keysOfB));
  const KeyPrefix packing(levels, 1);
  std::vector<Composed> composed(a.size() * b.size());
  ProductKey scratch;
  for (std::size_t index = 0; index < composed.size(); ++index) {
    const bool empty = *a[index / b.size()] == bddfalse &&
                       *b[index % b.size()] == bddfalse;
    composed[index] = {
        empty ? KeyPrefix::kFalse : packing.of(keys.of(index, scratch)), index};
  }
  const std::vector<Composed> kept =
      firstOfEachKey(std::move(composed), packing, keys);
  FAMILY result;
  for (const Composed& product : kept) {
    const bdd p =
        setUnion(*a[product.index / b.size()], *b[product.index % b.size()]);
    keyCache.noteAppended(p, keys.of(product.index, scratch), kept.size());
    result.insert(result.end(), p);
  }
  return result;
}

// DOT of any products in the set and bag models: every product is built, its
// key read once from its nodes.
FAMILY dotOfAnyProducts(const FAMILY& A, const FAMILY& B) {
  std::vector<bdd> products;
  products.reserve(A.size() * B.size());
  for (const bdd& a : A)
    for (const bdd& b : B)
      products.push_back(model == 0 ? setUnion(a, b) : bagUnion(a, b));
  KeyList ownKeys;
  int maxCount = 1;
  for (const bdd& p : products) {
    const ProductKey key = productKey(p);
    ownKeys.append(key);
    for (const FeatureCount& f : key) maxCount = std::max(maxCount, f.count);
  }
  KeyList noKey;
  noKey.append({});
  const ComposedKeys keys(std::move(ownKeys), std::move(noKey));
  const KeyPrefix packing(levels, maxCount);
  std::vector<Composed> composed(products.size());
  ProductKey unused;
  for (std::size_t index = 0; index < products.size(); ++index)
    composed[index] = {products[index] == bddfalse
                           ? KeyPrefix::kFalse
                           : packing.of(keys.of(index, unused)),
                       index};
  const std::vector<Composed> kept =
      firstOfEachKey(std::move(composed), packing, keys);
  FAMILY result;
  for (const Composed& product : kept) {
    const bdd& p = products[product.index];
    keyCache.noteAppended(p, keys.of(product.index, unused), kept.size());
    result.insert(result.end(), p);
  }
  return result;
}

}  // namespace famcalc_detail

// DOT, PLUS and set2bag are noexcept: the basic and family texts call them
// once per statement in main, which holds thousands of objects with
// destructors, and a call that cannot throw needs no cleanup path through
// them. Their only failure is running out of memory, which ends famcalc.
FAMILY DOT(const FAMILY& A, const FAMILY& B) noexcept {
  FAMILY result;
  if (A.empty() || B.empty()) return result;
  if (!famcalc_detail::isSetOrBagModel()) {
    // The order reports the model on each comparison, so the products are
    // inserted one by one, as the comparisons of each insertion go.
    for (const bdd& a : A)
      for (const bdd& b : B) result.insert(bagUnion(a, b));
    return result;
  }
  // The products in the order of the plain loop over A and B, sorted by key,
  // the first of equal keys kept, then appended to the family in order.
  if (model == 0)
    if (std::optional<FAMILY> dot = famcalc_detail::dotOfDisjunctions(A, B))
      return *std::move(dot);
  return famcalc_detail::dotOfAnyProducts(A, B);
}

FAMILY PLUS(const FAMILY& A, const FAMILY& B) noexcept {
  if (!famcalc_detail::isSetOrBagModel()) {
    // No product matches in another model; every insertion goes through the
    // order, which reports the model on each comparison.
    FAMILY result;
    for (const bdd& a : A) result.insert(a);
    for (const bdd& b : B) result.insert(b);
    return result;
  }
  // All of A, then each product of B that matches none of A, in one merge of
  // the two ordered families. A product of B whose key equals one of A's is
  // dropped, as an insertion into a set that holds A would drop it.
  const famcalc_detail::MatchIndex index(A);
  const less_bdd less;
  FAMILY result;
  auto a = A.begin();
  for (const bdd& b : B) {
    if (index.holdsMatchOf(b)) continue;
    while (a != A.end() && less(*a, b)) result.insert(result.end(), *a++);
    if (a != A.end() && !less(b, *a)) continue;
    result.insert(result.end(), b);
  }
  while (a != A.end()) result.insert(result.end(), *a++);
  return result;
}

int sizeInternal(FAMILY F) { return static_cast<int>(F.size()); }

// The queries and their twins take their families by value, and hand them on
// by moving: a family of millions of products is copied once, into the
// query's own parameter.
int size(FAMILY F) { return sizeInternal(std::move(F)); }

bool isEqualInternal(FAMILY A, FAMILY B) {
  if (sizeInternal(A) != sizeInternal(B)) return false;
  if (A.empty() && B.empty()) return true;
  if (A.empty() || B.empty()) return false;
  if (famcalc_detail::isSetOrBagModel())
    return famcalc_detail::everyProductMatched(A, B) &&
           famcalc_detail::everyProductMatched(B, A);
  for (std::size_t k = 0; k < A.size() + B.size(); ++k)
    std::cout << "Sorry, other models are not implemented." << std::endl;
  return false;
}

bool isEqual(FAMILY A, FAMILY B) {
  return isEqualInternal(std::move(A), std::move(B));
}

bool isSubFamily(FAMILY A, FAMILY B) {
  FAMILY sum = PLUS(A, B);
  return isEqualInternal(std::move(sum), std::move(B));
}

namespace famcalc_detail {

// Every feature of b (count above 0) is a feature of a, whose counts are
// inA: what existsInSet(bag2set(b), bag2set(a)) tests.
bool featuresWithin(const ProductKey& b, const std::vector<int>& inA) {
  return std::all_of(b.begin(), b.end(), [&](const FeatureCount& f) {
    return inA[static_cast<std::size_t>(f.feature)] > 0;
  });
}

// No feature index 1 to number_of_vars has a greater count in b than in a.
bool countsWithin(const ProductKey& b, const std::vector<int>& inA) {
  return std::all_of(b.begin(), b.end(), [&](const FeatureCount& f) {
    return inA[static_cast<std::size_t>(f.feature)] >= f.count;
  });
}

bool setRefines(const FAMILY& A, const FAMILY& B) {
  for (const bdd& a : A) {
    const bool found = std::any_of(B.begin(), B.end(), [&](const bdd& b) {
      return existsInSet(b, a);
    });
    if (!found) return false;
  }
  return true;
}

// Every product of A has a product of B that is within it by the test
// within(key of b, counts of a).
template <typename Within>
bool everyProductCovered(const FAMILY& A, const std::vector<ProductKey>& B,
                         Within within) {
  return std::all_of(A.begin(), A.end(), [&](const bdd& a) {
    const std::vector<int> inA = countVector(a);
    return std::any_of(B.begin(), B.end(),
                       [&](const ProductKey& b) { return within(b, inA); });
  });
}

// By features first, then by counts.
bool bagRefines(const FAMILY& A, const FAMILY& B) {
  std::vector<ProductKey> countsOfB;
  for (const bdd& b : B) countsOfB.push_back(bagCounts(b, number_of_vars));
  return everyProductCovered(A, countsOfB, featuresWithin) &&
         everyProductCovered(A, countsOfB, countsWithin);
}

}  // namespace famcalc_detail

bool refinesInternal(FAMILY A, FAMILY B) {
  if (model == 0) return famcalc_detail::setRefines(A, B);
  if (model == 1) return famcalc_detail::bagRefines(A, B);
  std::cout << "the other models are not implemented yet.";
  return true;
}

bool refines(FAMILY A, FAMILY B) {
  return refinesInternal(std::move(A), std::move(B));
}

FAMILY powerSet(FAMILY F) {
  if (F.empty()) return FAMILY();
  FAMILY P;
  P.insert(*F.begin());
  FAMILY R = F;
  R.erase(R.begin());
  const FAMILY S = powerSet(R);
  FAMILY U;
  U.insert(bddfalse);
  return PLUS(U, PLUS(P, PLUS(S, DOT(P, S))));
}

FAMILY APPLYCONSTRAINT(const FAMILY& F, const FAMILY& C1, const FAMILY& C2) {
  FAMILY result;
  for (const bdd& p : F) {
    FAMILY T;
    T.insert(p);
    if (!refinesInternal(T, C1) || refinesInternal(T, C2)) result.insert(p);
  }
  return result;
}

namespace famcalc_detail {

// The product that all products of a non-empty family have in common. A
// feature is common when it is in every product (set model), and its count
// is its smallest count over the products (bag model); the result is built
// as the pairwise intersections would build it, in time linear in the family.
bdd commonProduct(const FAMILY& F) {
  // holders[i]: the number of products that hold feature i.
  std::vector<std::size_t> holders(static_cast<std::size_t>(number_of_vars) + 1,
                                   0);
  if (model == 0) {
    for (const bdd& p : F)
      for (int i : impliedVariables(p, levels))
        ++holders[static_cast<std::size_t>(i)];
    bdd c = bddfalse;
    for (int i = levels; i >= 1; --i)
      if (holders[static_cast<std::size_t>(i)] == F.size())
        c = c | bdd_ithvar(i);
    return c;
  }
  std::vector<int> smallest(holders.size(), powr(2, occ_bitsize) - 1);
  for (const bdd& p : F) {
    for (const auto& [feature, n] : bagCounts(p, number_of_vars)) {
      const auto k = static_cast<std::size_t>(feature);
      ++holders[k];
      smallest[k] = std::min(smallest[k], n);
    }
  }
  for (std::size_t k = 1; k < smallest.size(); ++k)
    if (holders[k] != F.size()) smallest[k] = 0;
  setLastOneHotTerm(smallest);
  return oneHotTerms(smallest);
}

}  // namespace famcalc_detail

// ---------------------------------------------------------------------------
// Queries and listings

void SIZE(FAMILY F) { std::cout << size(std::move(F)) << std::endl; }

void ISEQUAL(FAMILY A, FAMILY B) {
  std::cout << (isEqual(std::move(A), std::move(B)) ? "Yes" : "No")
            << std::endl;
}

void ISSUBFAMILY(FAMILY A, FAMILY B) {
  std::cout << (isSubFamily(std::move(A), std::move(B)) ? "Yes" : "No")
            << std::endl;
}

void REFINES(FAMILY A, FAMILY B) {
  std::cout << (refines(std::move(A), std::move(B)) ? "Yes" : "No")
            << std::endl;
}

void listProducts(FAMILY F) {
  std::cout << "[ " << std::endl;
  for (const bdd& p : F) {
    if (model == 0)
      setEnumerate(p);
    else
      bagEnumerate(p);
  }
  std::cout << "]" << std::endl;
}

void listCommonality(FAMILY F) {
  if (F.empty()) {
    listProducts(std::move(F));
    return;
  }
  FAMILY common;
  if (famcalc_detail::isSetOrBagModel()) {
    common.insert(famcalc_detail::commonProduct(F));
    listProducts(common);
    return;
  }
  common.insert(bddfalse);
  std::cout << "This function is not implemented for other models"
            << std::endl;
  listProducts(common);
}

// ---------------------------------------------------------------------------
// Driver

void my_gbc_handler(int pre, s_bddGbcStat* stat) {
  static_cast<void>(pre);
  bdd_default_gbchandler(0, stat);
}

namespace famcalc_detail {

// Variables 0 to 2 * number_of_vars - 1, and always enough for the
// occurrence bits (up to number_of_vars + occ_bitsize) and variable 0, also
// when there is no basic feature.
int variableCount(int vars, int bits) {
  return std::max(2 * vars, vars + bits + 1);
}

// bdd_ithvar(i) as the basic text in main calls it, once per feature: BuDDy's
// header maps the name to its inline bdd_ithvarpp, which is not noexcept, and
// every call that may throw needs a cleanup path through main's objects (see
// DOT). A BuDDy error does not throw: its handler reports it and ends famcalc.
bdd featureVariable(int i) noexcept { return bdd_ithvarpp(i); }

// Drops every handle held outside main's scope before the package goes.
void releaseHandles() {
  keyCache.clear();
  oneHotCubes.clear();
  temp1 = bddfalse;
  one_1 = bddfalse;
}

// main holds every generated variable in its one frame (see below), some 50
// bytes per feature and per operator of the definitions, and that frame is
// made at once when main starts: a large specification needs far more stack
// than the usual soft limit of 8 MiB. So, before main, the soft stack limit
// is raised to the hard limit. The main thread's stack grows on demand, and
// each growth is checked against the soft limit in force at that moment, so
// raising it within the process is enough: the shared libraries and the heap
// were placed at start at least 128 MiB below the stack, whatever the limit
// was then, which leaves room for any frame that compiles. (Starting the
// program again under the raised limit would do too, but it needs the
// program's own path and runs everything up to main twice.)
// Once main's frame is in place, its first statement lowers the soft limit
// again, to the stack used so far (main's frame and all above it: the
// arguments and the environment too) plus the soft limit in force at start,
// within the hard limit: a calculation that recurses without end then stops
// where it stopped before the raise, not once memory runs out. A soft limit
// that was unlimited at start stays so.
// When the stack cannot grow within the limit, the growth fails with a fault
// that the guard below turns into one line on standard error and exit status
// 1; every line of standard output has been flushed by then.
struct StackGuard {
  // The frame of the start-up step, above every address that a growth of
  // the stack can fault on.
  std::uintptr_t top = 0;
  // The SIGSEGV action in place before the guard's (the sanitizers' own
  // handler, or the default).
  struct sigaction previous {};
  // The lines to write, made in advance: the handler may call only
  // async-signal-safe functions. The first is for main's frame that does not
  // fit, the second for a calculation that went deeper than the lowered
  // limit; bounded tells which is due.
  char message[160] = {};
  std::size_t length = 0;
  char ranOutMessage[160] = {};
  std::size_t ranOutLength = 0;
  volatile sig_atomic_t bounded = 0;
};

StackGuard stackGuard;

// The stack limits in force at start, when known.
std::optional<rlimit> startLimits;

// The handler's own stack, used unless one is in place already: the fault
// that it reports leaves no room on the normal one.
alignas(16) char guardStack[std::size_t{1} << 16];

// How far below the faulting stack pointer an access still belongs to the
// stack: stack probes and the x86-64 red zone stay well within it.
constexpr std::uintptr_t kBelowStackPointer = std::uintptr_t{1} << 16;
// Without the stack pointer, the stretch below the top where nothing but
// the stack is mapped (see above).
constexpr std::uintptr_t kStackReach = std::uintptr_t{128} << 20;

// The stack pointer at the fault, or 0 where this file cannot read it.
std::uintptr_t faultStackPointer([[maybe_unused]] const void* context) {
  [[maybe_unused]] const auto* state = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  return static_cast<std::uintptr_t>(state->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
  return static_cast<std::uintptr_t>(state->uc_mcontext.sp);
#else
  return 0;
#endif
}

// A fault on an address that no mapping holds, between the stack pointer (a
// little below it) and the top of the stack: the stack could not grow there.
bool isStackGrowthFault(const siginfo_t* info, const void* context) {
  if (info->si_code != SEGV_MAPERR) return false;
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  const std::uintptr_t sp = faultStackPointer(context);
  const std::uintptr_t below = sp != 0 ? sp : stackGuard.top;
  const std::uintptr_t reach = sp != 0 ? kBelowStackPointer : kStackReach;
  const std::uintptr_t floor = below > reach ? below - reach : 0;
  return address >= floor && address < stackGuard.top;
}

void onSegmentationFault(int number, siginfo_t* info, void* context) {
  if (isStackGrowthFault(info, context)) {
    const bool ranOut = stackGuard.bounded != 0;
    [[maybe_unused]] const ssize_t written =
        write(STDERR_FILENO,
              ranOut ? stackGuard.ranOutMessage : stackGuard.message,
              ranOut ? stackGuard.ranOutLength : stackGuard.length);
    _exit(1);
  }
  // Any other SIGSEGV goes to the action from before: a fault comes again
  // when the faulting instruction is retried, one that was sent is sent again
  // and arrives once the handler has returned.
  sigaction(number, &stackGuard.previous, nullptr);
  if (info->si_code <= 0) raise(number);
}

// The line for a stack that cannot grow within the hard limit (its value in
// bytes, or nothing when it is not known).
void makeStackMessage(std::optional<rlim_t> hardLimit) {
  const char* const text = "famcalc: the stack is too small";
  int length = 0;
  if (!hardLimit)
    length = std::snprintf(stackGuard.message, sizeof stackGuard.message,
                           "%s: raise its hard limit (ulimit -H -s)\n", text);
  else if (*hardLimit == RLIM_INFINITY)
    length = std::snprintf(stackGuard.message, sizeof stackGuard.message,
                           "%s: it ran into other memory (its limit is "
                           "unlimited)\n",
                           text);
  else
    length = std::snprintf(
        stackGuard.message, sizeof stackGuard.message,
        "%s: raise its hard limit (ulimit -H -s, now %llu KiB)\n", text,
        static_cast<unsigned long long>(*hardLimit / 1024));
  stackGuard.length = length > 0 ? static_cast<std::size_t>(length) : 0;
}

// Raises the soft stack limit to the hard one; the limits from before, when
// known.
std::optional<rlimit> raiseStackLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return std::nullopt;
  const rlimit before = limit;
  if (limit.rlim_cur != limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_STACK, &limit);
  }
  return before;
}

// The handler runs on an alternate stack: the guard's own, unless one is in
// place already (the sanitizers set up theirs).
bool installGuard() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t own{};
    own.ss_sp = guardStack;
    own.ss_size = sizeof guardStack;
    sigaltstack(&own, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = onSegmentationFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGSEGV, &action, &stackGuard.previous) == 0;
}

bool prepareStack() {
  stackGuard.top =
      reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  startLimits = raiseStackLimit();
  makeStackMessage(startLimits ? std::optional<rlim_t>(startLimits->rlim_max)
                               : std::nullopt);
  return installGuard();
}

// Runs before main, as the program's objects are initialised.
[[maybe_unused]] const bool stackPrepared = prepareStack();

// A soft stack limit, and whether it is the hard limit, which is less than
// the stack asked for.
struct StackBound {
  rlim_t limit = 0;
  bool capped = false;
};

// The soft limit for a stack that reaches `depth` bytes below its top: depth
// plus the soft limit of `start`, within its hard limit; nothing when the
// stack stays unlimited.
std::optional<StackBound> stackBound(rlim_t depth, const rlimit& start) {
  if (start.rlim_cur == RLIM_INFINITY) return std::nullopt;
  const rlim_t hard = start.rlim_max;
  // Compared by difference, since the sum may overflow.
  if (depth < hard && start.rlim_cur < hard - depth)
    return StackBound{depth + start.rlim_cur, false};
  if (hard == RLIM_INFINITY) return std::nullopt;
  return StackBound{hard, true};
}

// The end of the stack's highest page: the kernel puts the program's file
// name there, above the environment and the arguments. The start-up frame
// when the name is not known.
std::uintptr_t stackTop() {
  const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  const long page = sysconf(_SC_PAGESIZE);
  if (name == nullptr || page <= 0) return stackGuard.top;
  const auto end = reinterpret_cast<std::uintptr_t>(name) +
                   std::strlen(name) + 1;
  const auto size = static_cast<std::uintptr_t>(page);
  const std::uintptr_t top = (end + size - 1) / size * size;
  return top >= stackGuard.top ? top : stackGuard.top;
}

// The line for a calculation that went deeper than its bound, which names
// the limit to raise.
void makeRanOutMessage(const StackBound& bound, const rlimit& start) {
  const rlim_t limit = bound.capped ? start.rlim_max : start.rlim_cur;
  const int length = std::snprintf(
      stackGuard.ranOutMessage, sizeof stackGuard.ranOutMessage,
      "famcalc: the stack ran out: the calculation went deeper than its "
      "limit allows (%s, now %llu KiB)\n",
      bound.capped ? "ulimit -H -s" : "ulimit -s",
      static_cast<unsigned long long>(limit / 1024));
  stackGuard.ranOutLength = length > 0 ? static_cast<std::size_t>(length) : 0;
}

// main's first statement: its frame, which lies above this one, is in place
// and fits. Lowers the soft limit to the stack used so far plus the soft
// limit from start (see StackGuard).
[[gnu::noinline]] void boundStack() {
  if (!startLimits) return;
  const auto here =
      reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  const std::uintptr_t top = stackTop();
  const std::optional<StackBound> bound =
      stackBound(top > here ? top - here : 0, *startLimits);
  if (!bound) return;
  makeRanOutMessage(*bound, *startLimits);
  const rlimit limit{bound->limit, startLimits->rlim_max};
  if (setrlimit(RLIMIT_STACK, &limit) == 0) stackGuard.bounded = 1;
}

}  // namespace famcalc_detail

// main holds the generated statements: a variable per feature, a family per
// feature and per definition, and a temporary per nested PLUS or DOT, all of
// them alive until main ends. Optimising such a function costs time that
// grows with the cube of the number of statements (GCC's stack-slot sharing
// joins the set of live locals into each of them at every basic block, Clang's
// stack colouring and inliner fare alike), so main is compiled without
// optimisation (with GCC, the lambdas of the query statements too): it only
// calls the operations, which keep the build's flags.
// Unoptimised, GCC still shares the slots of locals in nested blocks, but
// gives those of the function's outermost scope their own slots without any
// conflict analysis, so the generated statements stand there.
#if defined(__clang__)
#define FAMCALC_DRIVER [[clang::optnone]]
#elif defined(__GNUC__)
#define FAMCALC_DRIVER [[gnu::optimize("O0")]]
#else
#define FAMCALC_DRIVER
#endif

FAMCALC_DRIVER int main() {
#include "config.h"
  famcalc_detail::boundStack();
  static_cast<void>(model);  // the operations read the file-scope model
  bdd_cpp_init(1000000, 100000);
  bdd_setcacheratio(64);
  // Each growth of the node table doubles it: the package's default adds at
  // most 50,000 nodes, and every growth collects and rehashes the whole
  // table, so a table grown to millions of nodes by small steps costs the
  // square of its size.
  bdd_setmaxincrease(1 << 28);
  bdd_setvarnum(famcalc_detail::variableCount(number_of_vars, occ_bitsize));
  bdd_autoreorder(2);
  bdd_gbc_hook(nullptr);
  levels = number_of_vars;
  one_1 = bdd_ithvar(0);
  FAMILY zeroSet;
  FAMILY oneSet;
  oneSet.insert(bddfalse);
  [[maybe_unused]] FAMILY& ZEROSET = zeroSet;
  [[maybe_unused]] FAMILY& ONESET = oneSet;
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports a false -Wrestrict on assigning a one-character literal to
// a std::string (GCC bug 105651); the names text does that for names[0].
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
#include "names.h"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
// The basic text's bdd_ithvar calls are those of famcalc_detail's noexcept
// featureVariable; the name means BuDDy's own again for the texts after it.
#undef bdd_ithvar
#define bdd_ithvar famcalc_detail::featureVariable
#include "basic.h"
#undef bdd_ithvar
#define bdd_ithvar bdd_ithvarpp
#include "family.h"
#include "queries.h"
  // A feature may be named like any identifier, so the calls below name
  // their scope. The handles of main's own variables are released when main
  // ends, after bdd_done; BuDDy ignores a release once it is shut down. main
  // ends without a return statement (it returns 0): a return here would have
  // to leave the cleanup scope of every generated variable on its own path.
  famcalc_detail::releaseHandles();
  ::bdd_done();
}
