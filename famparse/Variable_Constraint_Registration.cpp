#include "famparse/Variable_Constraint_Registration.h"

#include <algorithm>

#include "famparse/Infix2Prefix.h"
#include "register/Failure.h"
#include "register/Text.h"

namespace Variable_Constraint_Registration {

namespace {

bool holds(std::string_view line, char c) { return line.find(c) != std::string_view::npos; }

// The code of a basic feature line: its second word. Only the first two
// words are looked at, so a long description costs no word list.
std::string_view featureCode(std::string_view line) {
  std::string_view first = Text::firstWord(line);
  std::string_view second = Text::firstWord(line.substr(first.data() + first.size() - line.data()));
  if (second.empty()) Failure::stop("basic feature line has no code after 'bf'");
  return second;
}

std::string_view description(std::string_view line, const char* kind) {
  std::size_t percent = line.find('%');
  if (percent == std::string_view::npos) Failure::stop(std::string(kind) + " line has no '%'");
  return line.substr(percent + 1);
}

// The line must hold '='.
std::string_view leftTerm(std::string_view line) { return line.substr(0, line.find('=')); }

std::string_view rightTerm(std::string_view line) {
  std::string_view rest = line.substr(line.find('=') + 1);
  return rest.substr(0, rest.find('%'));
}

std::string familyCode(std::string_view line) { return Text::collapseWhiteSpace(leftTerm(line)); }

// The prefix term is never longer than twice its blank-free term (every atom
// and operator keeps its characters and gains at most one blank), or than
// "error".
std::size_t prefixTermBound(std::string_view term) { return std::max<std::size_t>(2 * term.size(), 5); }

bool isFeatureLine(std::string_view line) { return Text::firstWord(line) == "bf"; }

}  // namespace

std::string prepareRegisterLineBF(std::string_view line) {
  if (!isFeatureLine(line)) return " ";
  std::string_view code = featureCode(line);
  std::string_view desc = description(line, "basic feature");
  std::string out;
  out.reserve(2 * code.size() + desc.size() + 6);
  out.append("(").append(code).append(",0,").append(code).append(",").append(desc).append(")");
  return out;
}

// The register line is built in one buffer, reserved for the longest prefix
// term the right term can give, into which the prefix term is written
// directly: a long term is then held once as the line, once without its
// blanks and once as the register line, and never copied between them.
std::string prepareRegisterLineFamily(std::string_view line) {
  // A line with '+' but no '=' has no right term; like a line with neither it
  // is no family line.
  if (!holds(line, '=')) return " ";
  const char* type = holds(line, '+') ? "2" : "1";
  std::string_view desc = description(line, "family");
  std::string code = familyCode(line);
  std::string term = removeSpace(rightTerm(line));
  std::string out;
  out.reserve(code.size() + prefixTermBound(term) + desc.size() + 6);
  out.append("(").append(code).append(",").append(type).append(",");
  Infix2Prefix::prefixMe(term, out);
  out.append(",").append(desc).append(")");
  return out;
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
    std::string code(featureCode(line));
    return "( " + code + ", 0 , " + code + " , " + std::string(description(line, "basic feature")) + " ) ";
  }
  if (!holds(line, '=')) return " ";
  const char* type = holds(line, '+') ? "2" : " 1 ";
  std::string left(leftTerm(line));
  std::string faExpr = Infix2Prefix::prefixMe(removeSpace(rightTerm(line)));
  return " ( " + left + ", " + type + " , " + faExpr + " , " + std::string(description(line, "family")) + " ) ";
}

}  // namespace Variable_Constraint_Registration
