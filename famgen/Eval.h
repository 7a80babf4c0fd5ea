#pragma once
// Rendering ground terms (terms without names) as family expressions built
// from the unit families with PLUS and DOT. Pure.

#include <string>
#include <string_view>

#include "famgen/TermAnalysis.h"

namespace Eval {

/// "0" gives "zeroSet", "1" gives "oneSet", a text led by the character '+'
/// or '.' gives "PLUS(" or "DOT(" of its two operands. Fails on any other text.
std::string eval(std::string_view term);

/// Appends the rendering of a ground subterm of the map; with upperCase the
/// constants are written ZEROSET and ONESET, as inside a term with names.
void appendGround(const TermAnalysis::TermMap& map, TermAnalysis::TermMap::Id id, bool upperCase,
                  std::string& out);

}  // namespace Eval
