#include "register/StringParsing.h"

namespace StringParsing {

bool isConstant(char c) { return c == '0' || c == '1'; }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

bool isLetters(std::string_view text) {
  for (char c : text)
    if (!isLetter(c)) return false;
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNumbers(std::string_view text) {
  for (char c : text)
    if (!isDigit(c)) return false;
  return true;
}

// The recursive reading (a letter, then either a name again or digits only)
// accepts exactly a non-empty run of letters followed by digits; scanning it
// this way keeps long words off the stack.
bool isLettersNumbers(std::string_view text) {
  if (text.empty()) return true;
  std::size_t i = 0;
  while (i < text.size() && isLetter(text[i])) ++i;
  return i > 0 && isNumbers(text.substr(i));
}

}  // namespace StringParsing
