#pragma once
// Operator trees of family terms, read two independent ways: from the infix
// text by a plain recursive reader of the term grammar, and from a prefix term
// through famgen's operand finding. The fuzzers compare the two.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace TermTree {

struct Node {
  char op = 0;        // '+', '.' or 0 for an atom
  std::string atom;   // the name or constant of an atom
  std::unique_ptr<Node> left, right;
};

/// The tree of the longest readable beginning of an infix term, grouped as the
/// prefix form writes it (a+b+c as (c+b)+a, a.b.c as b.(c.a)); nullopt when no
/// beginning can be read.
std::unique_ptr<Node> fromInfix(std::string_view term);

/// The tree of a prefix term as famgen's TermAnalysis takes it apart.
std::unique_ptr<Node> fromPrefix(std::string_view term);

/// True when both trees have the same shape, operators and atoms.
bool same(const Node* a, const Node* b);

/// The tree written out, for messages.
std::string show(const Node* n);

}  // namespace TermTree
