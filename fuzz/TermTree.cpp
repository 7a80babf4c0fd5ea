/*
 * Turns two notations of a term into the same kind of operator tree, so that they can be compared
 * node by node. The infix side descends from sums to products to single factors, and a step moves
 * the caller's position only past text it could read. The prefix side splits a term with famgen's
 * operand functions until atoms remain. Atoms keep operator 0 and operator nodes have two non-null
 * children, which comparing and printing rely on.
 */
#include "fuzz/TermTree.h"

#include <vector>

#include "famgen/TermAnalysis.h"
#include "register/Text.h"

namespace TermTree {

namespace {

using NodePtr = std::unique_ptr<Node>;

NodePtr atom(std::string text) {
  auto n = std::make_unique<Node>();
  n->atom = std::move(text);
  return n;
}

NodePtr combine(char op, NodePtr left, NodePtr right) {
  auto n = std::make_unique<Node>();
  n->op = op;
  n->left = std::move(left);
  n->right = std::move(right);
  return n;
}

// A recursive reader of the grammar, written for clarity rather than for
// depth: the fuzzer keeps its inputs short.
class InfixReader {
 public:
  explicit InfixReader(std::string_view s) : s_(s) {}

  NodePtr expr(std::size_t& pos) {
    std::vector<NodePtr> terms;
    NodePtr first = term(pos);
    if (!first) return nullptr;
    terms.push_back(std::move(first));
    while (pos < s_.size() && s_[pos] == '+') {
      // Reads ahead on a copy of the position, so a '+' without a term behind it stays unread:
      // "a+" gives the atom a and leaves pos at the '+'.
      std::size_t p = pos + 1;
      NodePtr next = term(p);
      if (!next) break;
      terms.push_back(std::move(next));
      pos = p;
    }
    // t1 + t2 + ... + tn: "+" over (t2 + ... + tn) and t1.
    NodePtr acc = std::move(terms.back());
    // For a, b, c the seed is c, then come (c+b) and ((c+b)+a).
    for (std::size_t i = terms.size() - 1; i-- > 0;) acc = combine('+', std::move(acc), std::move(terms[i]));
    return acc;
  }

 private:
  NodePtr term(std::size_t& pos) {
    std::vector<NodePtr> factors;
    NodePtr first = factor(pos);
    if (!first) return nullptr;
    factors.push_back(std::move(first));
    while (pos < s_.size() && s_[pos] == '.') {
      std::size_t p = pos + 1;
      NodePtr next = factor(p);
      if (!next) break;
      factors.push_back(std::move(next));
      pos = p;
    }
    // f1 . f2 . ... . fm: "." over f2 and (f1 . f3 . ... . fm).
    NodePtr acc = std::move(factors[0]);
    // For a, b, c the seed is a, then come (c.a) and b.(c.a); index 0 is already moved out, so the
    // loop ends at 1.
    for (std::size_t i = factors.size(); i-- > 1;) acc = combine('.', std::move(factors[i]), std::move(acc));
    return acc;
  }

  NodePtr factor(std::size_t& pos) {
    if (pos >= s_.size()) return nullptr;
    if (s_[pos] == '(') {
      std::size_t p = pos + 1;
      NodePtr inner = expr(p);
      // A missing ')' fails the whole factor and leaves pos at the '('.
      if (!inner || p >= s_.size() || s_[p] != ')') return nullptr;
      pos = p + 1;
      return inner;
    }
    // Constants are one digit long: "10" gives the atom 1 and leaves the 0 unread.
    if (s_[pos] == '0' || s_[pos] == '1') return atom(std::string(1, s_[pos++]));
    return name(pos);
  }

  std::size_t letters(std::size_t pos) const {
    while (pos < s_.size()) {
      std::size_t p = pos;
      if (!Text::isUnicodeLetter(Text::decodeAt(s_, p))) break;
      pos = p;
    }
    return pos;
  }

  NodePtr name(std::size_t& pos) {
    std::size_t end = letters(pos);
    if (end == pos) return nullptr;
    while (end < s_.size() && s_[end] == '_') {
      std::size_t after = letters(end + 1);
      // An underscore counts only with a letter behind it: "a_b1" is one name, while "a_1" ends
      // after a.
      if (after == end + 1) break;
      end = after;
    }
    while (end < s_.size() && s_[end] >= '0' && s_[end] <= '9') ++end;
    NodePtr n = atom(std::string(s_.substr(pos, end - pos)));
    pos = end;
    return n;
  }

  std::string_view s_;
};

}  // namespace

std::unique_ptr<Node> fromInfix(std::string_view term) {
  std::size_t pos = 0;
  return InfixReader(term).expr(pos);
}

std::unique_ptr<Node> fromPrefix(std::string_view term) {
  std::string op = TermAnalysis::getOperation(term);
  if (op == " ") return atom(TermAnalysis::takeTerm(term));
  return combine(op[0], fromPrefix(TermAnalysis::getLeftTerm(term)),
                 fromPrefix(TermAnalysis::getRightTerm(term)));
}

bool same(const Node* a, const Node* b) {
  // Must precede the descent: equal non-zero operators guarantee children on both sides.
  if (a->op != b->op) return false;
  if (a->op == 0) return a->atom == b->atom;
  return same(a->left.get(), b->left.get()) && same(a->right.get(), b->right.get());
}

std::string show(const Node* n) {
  if (n->op == 0) return n->atom;
  return "(" + show(n->left.get()) + " " + n->op + " " + show(n->right.get()) + ")";
}

}  // namespace TermTree
