// The family calculator. A product is one BuDDy BDD; a family is an ordered
// set of products. A build compiles this file with famgen's definition files
// and the build's query statements on the include path:
//   config.h  - occ_bitsize, model and number_of_vars (file scope and main)
//   names.h   - names[i] = code of feature i       (statements of main)
//   basic.h   - one feature variable per feature   (statements of main)
//   family.h  - feature families and definitions   (statements of main)
//   queries.h - the build's query statements       (statements of main)

#include <bdd.h>

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <iostream>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
// number_of_vars false. getOcc restricts by it and bagIntersection builds its
// terms from it; the cubes are made once per feature and kept.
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

// The indices i (1 to count) for which x_i implies p, that is for which
// (x_i OR p) == p. In one pass over p's nodes: i qualifies exactly when every
// path of p to false takes the low edge of a node on variable i, so each node
// gets the set of variables that all its false paths leave low.
std::vector<int> impliedVariables(const bdd& p, int count) {
  const std::size_t words = static_cast<std::size_t>(count) / 64 + 1;
  using Bits = std::vector<unsigned long long>;
  std::unordered_map<int, Bits> memo;
  const Bits none(words, 0ULL);
  const Bits all(words, ~0ULL);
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
    auto setOf = [&](int n) -> const Bits& {
      return n == 0 ? none : n == 1 ? all : memo.at(n);
    };
    Bits bits = setOf(low);
    const int var = bdd_var(node);
    if (var >= 0 && var <= count)
      bits[static_cast<std::size_t>(var) / 64] |= 1ULL << (var % 64);
    const Bits& highBits = setOf(high);
    for (std::size_t w = 0; w < words; ++w) bits[w] &= highBits[w];
    memo.emplace(node, std::move(bits));
  }
  const int root = p.id();
  const Bits& result = root == 0 ? none : root == 1 ? all : memo.at(root);
  std::vector<int> flags(static_cast<std::size_t>(count) + 1, 0);
  for (int i = 1; i <= count; ++i)
    flags[static_cast<std::size_t>(i)] =
        (result[static_cast<std::size_t>(i) / 64] >> (i % 64)) & 1ULL;
  return flags;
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
  bdd cube = bddtrue;
  for (int i = levels; i >= 1; --i)
    if (existsInSet(bdd_ithvar(i), x)) cube &= bdd_nithvar(i);
  s = bdd_restrict(s, cube);
}

// s holds no feature.
bool setIsEmpty(bdd s) {
  for (int i = 1; i <= levels; ++i)
    if (existsInSet(bdd_ithvar(i), s)) return false;
  return true;
}

// Set products are canonical BDDs: the same features give the same node.
bool setEquals(const bdd& a, const bdd& b) { return a == b; }

void setEnumerate(const bdd& p) {
  std::cout << "{ ";
  bool first = true;
  for (int i = 1; i <= levels; ++i) {
    if (!existsInSet(bdd_ithvar(i), p)) continue;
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

}  // namespace famcalc_detail

// The count of x's feature in b: the code that the cofactor of b at the
// feature holds (see codedCount).
double getOcc(bdd x, const bdd& b) {
  bdd t = bdd_restrict(b, x);
  if (t == bddtrue) return 0;
  if (famcalc_detail::isPositiveLiteral(x) && bdd_var(x) >= 1 &&
      bdd_var(x) <= number_of_vars) {
    // Restricting by the one-hot cube sets every other feature variable to 0.
    t = bdd_restrict(b, famcalc_detail::oneHotCube(bdd_var(x)));
  } else {
    for (int i = 1; i <= number_of_vars; ++i)
      if (bdd_ithvar(i) != x) t = bdd_restrict(t, bdd_nithvar(i));
  }
  if (t == bddtrue || t == bddfalse) return 0;
  return famcalc_detail::codedCount(t.id());
}

// The occurrence code of the count held in bs.
bdd occurrenceCodeOfBs() {
  bdd c = bddtrue;
  for (int k = 0; k < occ_bitsize; ++k)
    c &= bs[static_cast<std::size_t>(k)] ? bdd_ithvar(number_of_vars + k + 1)
                                         : bdd_nithvar(number_of_vars + k + 1);
  return c;
}

bdd setOcc(int var, int occ, bdd b) {
  const bdd r = bdd_restrict(b, !bdd_ithvar(var));
  bs = std::bitset<occ_bitsize>(static_cast<unsigned long>(occ));
  const bdd c = occurrenceCodeOfBs();
  return r | (c & bdd_ithvar(var));
}

int countOf(int i, const bdd& b) {
  return static_cast<int>(getOcc(bdd_ithvar(i), b));
}

bdd bagUnion(const bdd& a, const bdd& b) {
  bdd r = setUnion(a, b);
  for (int i = 1; i <= number_of_vars; ++i) {
    const int n = static_cast<int>(getOcc(bdd_ithvar(i), a) +
                                   getOcc(bdd_ithvar(i), b));
    r = setOcc(i, n, r);
  }
  return r;
}

bdd bagIntersection(const bdd& a, const bdd& b) {
  bdd r = bddfalse;
  for (int i = 1; i <= number_of_vars; ++i) {
    const int inA = countOf(i, a);
    const int inB = countOf(i, b);
    const int m = inB >= inA ? inA : inB;
    bs = std::bitset<occ_bitsize>(static_cast<unsigned long>(m));
    temp1 = famcalc_detail::oneHotCube(i) & occurrenceCodeOfBs();
    r = r | temp1;
  }
  return r;
}

bool bagIsMember(bdd x, const bdd& b) { return getOcc(x, b) > 0; }

bdd bagComplement(bdd& b) { return !b; }

// b becomes the bag union of b and x: x's counts are added to b's.
void bagInsert(bdd x, bdd& b) { b = bagUnion(b, x); }

// The features of x (count above 0 in x) are no longer in b.
void bagRemove(bdd x, bdd& b) {
  for (int i = 1; i <= levels; ++i)
    if (getOcc(bdd_ithvar(i), x) > 0) b = setOcc(i, 0, b);
}

// No feature has a count above 0.
bool bagIsEmpty(bdd& b) {
  for (int i = 1; i <= levels; ++i)
    if (getOcc(bdd_ithvar(i), b) > 0) return false;
  return true;
}

void bagEnumerate(const bdd& b) {
  std::cout << "  {\n ";
  bool first = true;
  for (int i = 1; i <= levels; ++i) {
    if (!(getOcc(bdd_ithvar(i), b) > 0)) continue;
    std::cout << (first ? " (" : " , (") << names[static_cast<std::size_t>(i)]
              << "," << getOcc(bdd_ithvar(i), b) << ")";
    first = false;
  }
  std::cout << "\n  }" << std::endl;
}

bool bagNumOccLess(const bdd& a, const bdd& b) {
  for (int i = 1; i <= levels; ++i)
    if (getOcc(bdd_ithvar(i), a) > getOcc(bdd_ithvar(i), b)) return false;
  return true;
}

bool bagEqualOcc(const bdd& a, const bdd& b) {
  for (int i = 1; i <= levels; ++i)
    if (getOcc(bdd_ithvar(i), a) != getOcc(bdd_ithvar(i), b)) return false;
  return true;
}

// Every feature has the same count in a and b.
bool bagEquals(const bdd& a, const bdd& b) { return bagEqualOcc(a, b); }

// The OR of the one-hot minterms (over 1 to levels) of b's features.
bdd bag2set(bdd b) {
  bdd r = bddfalse;
  for (int i = 1; i <= levels; ++i)
    if (bagIsMember(bdd_ithvar(i), b)) r = r | famcalc_detail::oneHotCube(i);
  return r;
}

bdd set2bag(bdd s) {
  bdd r = s;
  for (int i = 1; i <= levels; ++i) {
    const int c = existsInSet(bdd_ithvar(i), s) ? 1 : 0;
    r = r & setOcc(i, c, s);
  }
  return r;
}

// ---------------------------------------------------------------------------
// Product order

void rankBdd(int* ranks, bdd p) {
  for (int i = 1; i <= levels; ++i) ranks[i] = 0;
  if (p == bddfalse || p == bddtrue) return;
  if (model == 0) {
    // The same values as existsInSet(bdd_ithvar(i), p) for each i, from one
    // pass over p's nodes.
    const std::vector<int> flags = famcalc_detail::impliedVariables(p, levels);
    for (int i = 1; i <= levels; ++i)
      ranks[i] = flags[static_cast<std::size_t>(i)];
  } else if (model == 1) {
    for (int i = 1; i <= levels; ++i) {
      if (getOcc(bdd_ithvar(i), p) > 0)
        ranks[i] = static_cast<int>(getOcc(bdd_ithvar(i), p));
      else
        ranks[i] = 0;
    }
  } else {
    std::cout << "Other Models are not implemented." << std::endl;
  }
}

namespace famcalc_detail {

// Rank vectors of the set and bag models, computed once per product. Each
// entry holds its product's handle, so the node cannot be freed and its
// number reused for another product while the entry exists.
struct RankEntry {
  bdd product;
  std::vector<int> ranks;
};
std::unordered_map<int, RankEntry> rankCache;

std::size_t rankCacheLimit() {
  const std::size_t perEntry = static_cast<std::size_t>(levels) + 8;
  return std::max<std::size_t>(4096, (std::size_t{1} << 25) / perEntry);
}

const std::vector<int>& cachedRanks(const bdd& p) {
  auto found = rankCache.find(p.id());
  if (found != rankCache.end()) return found->second.ranks;
  RankEntry entry{p, std::vector<int>(static_cast<std::size_t>(levels) + 1)};
  rankBdd(entry.ranks.data(), p);
  return rankCache.emplace(p.id(), std::move(entry)).first->second.ranks;
}

// Keeps the cache bounded; called only where no cached vector is in use.
void trimRankCache() {
  if (rankCache.size() > rankCacheLimit()) rankCache.clear();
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
      trimRankCache();
      const std::vector<int>& ra = cachedRanks(a);
      const std::vector<int>& rb = cachedRanks(b);
      return ranksLess(ra, rb);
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

struct RanksHash {
  std::size_t operator()(const std::vector<int>& ranks) const {
    std::size_t h = 14695981039346656037ULL;
    for (int r : ranks) h = (h ^ static_cast<std::size_t>(r)) * 1099511628211ULL;
    return h;
  }
};

// The products of a family by the test that matches two products: the node
// in the set model, the count vector (index 1 to levels) in the bag model.
class MatchIndex {
 public:
  explicit MatchIndex(const FAMILY& family) {
    for (const bdd& p : family) {
      if (model == 0)
        nodes_.insert(p.id());
      else
        counts_.insert(countVector(p));
    }
  }

  bool holdsMatchOf(const bdd& p) const {
    return model == 0 ? nodes_.count(p.id()) > 0
                      : counts_.count(countVector(p)) > 0;
  }

 private:
  // Counts are never negative, so the bag rank vector is the count vector.
  static std::vector<int> countVector(const bdd& p) {
    trimRankCache();
    return cachedRanks(p);
  }

  std::unordered_set<int> nodes_;
  std::unordered_set<std::vector<int>, RanksHash> counts_;
};

bool everyProductMatched(const FAMILY& from, const FAMILY& in) {
  const MatchIndex index(in);
  return std::all_of(from.begin(), from.end(),
                     [&](const bdd& p) { return index.holdsMatchOf(p); });
}

}  // namespace famcalc_detail

FAMILY DOT(const FAMILY& A, const FAMILY& B) {
  FAMILY result;
  if (A.empty() || B.empty()) return result;
  for (const bdd& a : A)
    for (const bdd& b : B)
      result.insert(model == 0 ? setUnion(a, b) : bagUnion(a, b));
  return result;
}

FAMILY PLUS(const FAMILY& A, const FAMILY& B) {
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

int size(FAMILY F) { return sizeInternal(F); }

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

bool isEqual(FAMILY A, FAMILY B) { return isEqualInternal(A, B); }

bool isSubFamily(FAMILY A, FAMILY B) { return isEqualInternal(PLUS(A, B), B); }

namespace famcalc_detail {

// No feature index 1 to number_of_vars has a greater count in b than in a.
bool countsWithin(const bdd& b, const bdd& a) {
  for (int i = 1; i <= number_of_vars; ++i)
    if (getOcc(bdd_ithvar(i), b) > getOcc(bdd_ithvar(i), a)) return false;
  return true;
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

bool bagRefines(const FAMILY& A, const FAMILY& B) {
  std::vector<bdd> featuresOfB;
  for (const bdd& b : B) featuresOfB.push_back(bag2set(b));
  for (const bdd& a : A) {
    const bdd featuresOfA = bag2set(a);
    const bool found =
        std::any_of(featuresOfB.begin(), featuresOfB.end(),
                    [&](const bdd& fb) { return existsInSet(fb, featuresOfA); });
    if (!found) return false;
  }
  for (const bdd& a : A) {
    const bool found = std::any_of(B.begin(), B.end(), [&](const bdd& b) {
      return countsWithin(b, a);
    });
    if (!found) return false;
  }
  return true;
}

}  // namespace famcalc_detail

bool refinesInternal(FAMILY A, FAMILY B) {
  if (model == 0) return famcalc_detail::setRefines(A, B);
  if (model == 1) return famcalc_detail::bagRefines(A, B);
  std::cout << "the other models are not implemented yet.";
  return true;
}

bool refines(FAMILY A, FAMILY B) { return refinesInternal(A, B); }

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
  if (model == 0) {
    bdd c = bddfalse;
    for (int i = levels; i >= 1; --i) {
      const bool common = std::all_of(F.begin(), F.end(), [&](const bdd& p) {
        return existsInSet(bdd_ithvar(i), p);
      });
      if (common) c = c | bdd_ithvar(i);
    }
    return c;
  }
  bdd c = bddfalse;
  for (int i = 1; i <= number_of_vars; ++i) {
    int smallest = powr(2, occ_bitsize) - 1;
    for (const bdd& p : F) smallest = std::min(smallest, countOf(i, p));
    bs = std::bitset<occ_bitsize>(static_cast<unsigned long>(smallest));
    temp1 = oneHotCube(i) & occurrenceCodeOfBs();
    c = c | temp1;
  }
  return c;
}

}  // namespace famcalc_detail

// ---------------------------------------------------------------------------
// Queries and listings

void SIZE(FAMILY F) { std::cout << size(F) << std::endl; }

void ISEQUAL(FAMILY A, FAMILY B) {
  std::cout << (isEqual(A, B) ? "Yes" : "No") << std::endl;
}

void ISSUBFAMILY(FAMILY A, FAMILY B) {
  std::cout << (isSubFamily(A, B) ? "Yes" : "No") << std::endl;
}

void REFINES(FAMILY A, FAMILY B) {
  std::cout << (refines(A, B) ? "Yes" : "No") << std::endl;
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
    listProducts(F);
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

// Drops every handle held outside main's scope before the package goes.
void releaseHandles() {
  rankCache.clear();
  oneHotCubes.clear();
  temp1 = bddfalse;
  one_1 = bddfalse;
}

}  // namespace famcalc_detail

int main() {
#include "config.h"
  static_cast<void>(model);  // the operations read the file-scope model
  bdd_cpp_init(1000000, 100000);
  bdd_setcacheratio(64);
  bdd_setvarnum(famcalc_detail::variableCount(number_of_vars, occ_bitsize));
  bdd_autoreorder(2);
  bdd_gbc_hook(nullptr);
  levels = number_of_vars;
  one_1 = bdd_ithvar(0);
  {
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
#include "basic.h"
#include "family.h"
#include "queries.h"
  }
  famcalc_detail::releaseHandles();
  bdd_done();
  return 0;
}
