// The floor for the large families of gen_family_spec.py: the same families
// as ordered sets of sorted lists of feature numbers (ListKey), built as the
// generated calculator builds them, and the same query, SIZE(ALL), whose
// family is taken by value as the calculator takes it.
//
// usage: famcalc_floor_family [factors] [features] [group]
// with the generator's arguments and defaults (4, 5,000 and 50).
#include <cstdlib>
#include <string>

#include "Floor.h"

namespace {

using namespace famcalc_floor;
using ListFamily = Family<ListKey>;

void size(ListFamily f) { std::cout << f.size() << std::endl; }

// PLUS by inserting: all of a, then each product of b.
ListFamily plusByInserting(const ListFamily& a, const ListFamily& b) {
  ListFamily result = a;
  for (const ListKey& p : b) result.insert(p);
  return result;
}

// The group of features first + 1 to first + group, summed as the generated
// definition sums them: the last feature first, then each one before it.
ListFamily groupOf(int first, int group) {
  ListFamily sum{ListKey{{first + group}}};
  for (int i = first + group - 1; i > first; --i)
    sum = plusByInserting(sum, ListFamily{ListKey{{i}}});
  return sum;
}

int argument(int argc, char** argv, int k, int otherwise) {
  return argc > k ? std::atoi(argv[k]) : otherwise;
}

}  // namespace

int main(int argc, char** argv) {
  const int factors = argument(argc, argv, 1, 4);
  const int features = argument(argc, argv, 2, 5000);
  const int group = argument(argc, argv, 3, 50);
  const int groups = group > 0 ? features / group : 0;
  if (factors < 1 || factors > groups) {
    std::cerr << "famcalc_floor_family: needs 1 to " << groups << " factors"
              << std::endl;
    return 1;
  }
  const ListFamily one{ListKey{}};
  std::vector<ListFamily> sums;
  for (int g = 0; g < groups; ++g) sums.push_back(groupOf(g * group, group));
  // The generated text nests the composition of factors 0, 1, ..., k - 1 as
  // DOT(1 + g1, DOT(1 + g2, ... DOT(1 + g(k-1), 1 + g0))).
  ListFamily all = plusByInserting(sums[0], one);
  for (int k = factors - 1; k >= 1; --k)
    all = dot(plusByInserting(sums[static_cast<std::size_t>(k)], one), all);
  size(all);
  return 0;
}
