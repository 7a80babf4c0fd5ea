#pragma once
// Renders a prefix term, or a definition "left = prefix term", as calculator
// text made of "PLUS(", "DOT(", "zeroSet", "oneSet" and names, with its own
// ASCII character classes. Operands are split at the last word only, so terms
// whose right operand is itself an operator term do not keep their structure.

#include <string>
#include <string_view>

namespace ToBDD {

/// '0' or '1'.
bool isConstant(char c);
/// '0' to '9'.
bool isDigit(char c);
/// Every character is a digit; true for the empty text.
bool isNumbers(std::string_view text);
/// 'a' to 'z' or 'A' to 'Z' ('_' is no letter here).
bool isLetter(char c);
/// Every character is a letter; true for the empty text.
bool isLetters(std::string_view text);
/// Empty, or one or more letters followed by zero or more digits.
bool isLettersNumbers(std::string_view text);

/// "" for "", "zeroSet"/"oneSet" for exactly "0"/"1", the text before the
/// first '=' plus " = " plus the rest rendered, "DOT(L,R)"/"PLUS(L,R)" for a
/// text led by the word "."/"+" (R its last word), a lone name itself, else " ".
std::string toBDD(std::string_view text);

}  // namespace ToBDD
