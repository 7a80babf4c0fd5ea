#pragma once
// Register-line builders: one specification line in, the text of its register
// line "(code,type,faExpr,desc)" out. Nothing is escaped or quoted; no file is
// touched. A line that cannot be built fails without a location (the caller
// knows the file and line).

#include <string>
#include <string_view>

namespace Variable_Constraint_Registration {

/// "(code,0,code,desc)": code is the second word, desc the text after the
/// first '%'. " " when the first word is not "bf"; fails without a second
/// word or without '%'.
std::string prepareRegisterLineBF(std::string_view line);

/// "(code,type,faExpr,desc)": code the words before the first '=', type "2"
/// when the line holds '+' else "1", faExpr the prefix term of the blank-free
/// right term, desc the text after the first '%'. " " when the line holds no
/// '='; fails without '%'.
std::string prepareRegisterLineFamily(std::string_view line);

/// The text with every blank (U+0020) before its first '%' removed; from the
/// '%' on it is copied unchanged. Other white space is kept.
std::string removeSpace(std::string_view text);

/// The register line with blanks around its separators, e.g.
/// "( camera, 0 , camera , desc ) "; " " for an other line.
std::string tupleMe(std::string_view line);

}  // namespace Variable_Constraint_Registration
