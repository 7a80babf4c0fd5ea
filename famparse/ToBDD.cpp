#include "famparse/ToBDD.h"

#include <algorithm>
#include <vector>

#include "register/Text.h"

namespace ToBDD {

bool isConstant(char c) { return c == '0' || c == '1'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNumbers(std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isLetters(std::string_view text) { return std::all_of(text.begin(), text.end(), isLetter); }

bool isLettersNumbers(std::string_view text) {
  // A run of letters, then digits only: the recursive definition unrolled.
  auto firstNonLetter = std::find_if_not(text.begin(), text.end(), isLetter);
  if (text.empty()) return true;
  if (firstNonLetter == text.begin()) return false;
  return isNumbers(text.substr(static_cast<std::size_t>(firstNonLetter - text.begin())));
}

// The left operand is rendered in the same loop rather than by a recursive
// call, so a long chain of operators cannot exhaust the stack; the closing
// texts wait on a stack until the innermost text is rendered.
std::string toBDD(std::string_view text) {
  std::string head;
  std::vector<std::string> closings;
  std::string rest(text);
  for (;;) {
    if (rest.empty()) break;
    if (rest == "0" || rest == "1") {
      head += rest == "0" ? "zeroSet" : "oneSet";
      break;
    }
    if (std::size_t eq = rest.find('='); eq != std::string::npos) {
      head.append(rest, 0, eq);
      head += " = ";
      rest.erase(0, eq + 1);
      continue;
    }
    std::vector<std::string> words = Text::splitWords(rest);
    if (words.size() >= 2 && (words.front() == "." || words.front() == "+")) {
      head += words.front() == "." ? "DOT(" : "PLUS(";
      // The right operand is one word, so this call goes no deeper.
      closings.push_back("," + toBDD(words.back()) + ")");
      rest = Text::joinWords(std::vector<std::string>(words.begin() + 1, words.end() - 1));
      continue;
    }
    // A text of white space only, or a lone "+" or ".", has no rendering of
    // its own: it gets the blank marker like any other text that is no name.
    head += words.size() == 1 && isLettersNumbers(words.front()) ? words.front() : std::string(" ");
    break;
  }
  for (auto it = closings.rbegin(); it != closings.rend(); ++it) head += *it;
  return head;
}

}  // namespace ToBDD
