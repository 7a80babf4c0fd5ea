#pragma once
// Translating the prefix term of a family line into a family expression:
// PLUS(a, b), DOT(a, b), zeroSet/oneSet, or family names (codes upper-cased).
// Every register lookup opens the register file anew and releases it on
// return: one per subterm that is led by an operator and holds a name, two per
// name, none for a subterm without names.

#include <cstdint>
#include <string>

namespace ExtendedAssign {

/// The family expression of the prefix term. Fails on a name that no register
/// line has, a missing operand, or a term without names that is not built
/// from 0, 1, '+' and '.'.
///
/// ownLine is the number of the register line (counted from 1, as the
/// lookups count) whose term this is, or 0 for none. A name of the term
/// whose lookup finds that very line, the first line with the name as its
/// code, makes the family name itself ("x = x + a" on a line that no earlier
/// line with the code x precedes): that stops with "family 'x' is defined in
/// terms of itself", located at that line.
std::string extendedAssign(const std::string& term, const std::string& registerPath,
                           std::uint64_t ownLine = 0);

}  // namespace ExtendedAssign
