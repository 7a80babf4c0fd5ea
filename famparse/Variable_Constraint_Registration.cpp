#include "famparse/Variable_Constraint_Registration.h"

#include <vector>

#include "famparse/Infix2Prefix.h"
#include "register/Failure.h"
#include "register/Text.h"

namespace Variable_Constraint_Registration {

namespace {

bool holds(std::string_view line, char c) { return line.find(c) != std::string_view::npos; }

// The code of a basic feature line: its second word.
std::string featureCode(std::string_view line) {
  std::vector<std::string> words = Text::splitWords(line);
  if (words.size() < 2) Failure::stop("basic feature line has no code after 'bf'");
  return words[1];
}

std::string description(std::string_view line, const char* kind) {
  std::size_t percent = line.find('%');
  if (percent == std::string_view::npos) Failure::stop(std::string(kind) + " line has no '%'");
  return std::string(line.substr(percent + 1));
}

// The line must hold '='.
std::string_view leftTerm(std::string_view line) { return line.substr(0, line.find('=')); }

std::string_view rightTerm(std::string_view line) {
  std::string_view rest = line.substr(line.find('=') + 1);
  return rest.substr(0, rest.find('%'));
}

std::string familyCode(std::string_view line) { return Text::joinWords(Text::splitWords(leftTerm(line))); }

std::string familyExpression(std::string_view line) {
  return Infix2Prefix::prefixMe(removeSpace(rightTerm(line)));
}

bool isFeatureLine(std::string_view line) { return Text::firstWord(line) == "bf"; }

}  // namespace

std::string prepareRegisterLineBF(std::string_view line) {
  if (!isFeatureLine(line)) return " ";
  std::string code = featureCode(line);
  std::string desc = description(line, "basic feature");
  return "(" + code + ",0," + code + "," + desc + ")";
}

std::string prepareRegisterLineFamily(std::string_view line) {
  // A line with '+' but no '=' has no right term; like a line with neither it
  // is no family line.
  if (!holds(line, '=')) return " ";
  const char* type = holds(line, '+') ? "2" : "1";
  std::string code = familyCode(line);
  std::string faExpr = familyExpression(line);
  std::string desc = description(line, "family");
  return "(" + code + "," + type + "," + faExpr + "," + desc + ")";
}

std::string removeSpace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      out.append(text.substr(i));
      break;
    }
    // A rule that copied the rest from any word "bf" on is left out on
    // purpose: inside a term it fired in names like abf and lost operands.
    if (text[i] != ' ') out += text[i];
  }
  return out;
}

std::string tupleMe(std::string_view line) {
  if (isFeatureLine(line)) {
    std::string code = featureCode(line);
    return "( " + code + ", 0 , " + code + " , " + description(line, "basic feature") + " ) ";
  }
  if (!holds(line, '=')) return " ";
  const char* type = holds(line, '+') ? "2" : " 1 ";
  std::string left(leftTerm(line));
  std::string faExpr = familyExpression(line);
  return " ( " + left + ", " + type + " , " + faExpr + " , " + description(line, "family") + " ) ";
}

}  // namespace Variable_Constraint_Registration
