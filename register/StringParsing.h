#pragma once
// Character classes of names, as famgen's prefix-term analysis reads them:
// ASCII only, with '_' counted as a letter.

#include <string_view>

namespace StringParsing {

/// '0' or '1'.
bool isConstant(char c);
/// 'a'-'z', 'A'-'Z' or '_'.
bool isLetter(char c);
/// Every character is a letter; true for the empty text.
bool isLetters(std::string_view text);
/// '0'-'9'.
bool isDigit(char c);
/// Every character is a digit; true for the empty text.
bool isNumbers(std::string_view text);
/// Empty, or one or more letters followed by zero or more digits.
bool isLettersNumbers(std::string_view text);

}  // namespace StringParsing
