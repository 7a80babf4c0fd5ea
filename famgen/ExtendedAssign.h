#pragma once
// Translating the prefix term of a family line into a family expression:
// PLUS(a, b), DOT(a, b), zeroSet/oneSet, or family names (codes upper-cased).
// Every register lookup opens the register file anew and releases it on
// return: one per subterm that is led by an operator and holds a name, two per
// name, none for a subterm without names.

#include <string>

namespace ExtendedAssign {

/// The family expression of the prefix term. Fails on a name that no register
/// line has, a missing operand, or a term without names that is not built
/// from 0, 1, '+' and '.'.
std::string extendedAssign(const std::string& term, const std::string& registerPath);

}  // namespace ExtendedAssign
