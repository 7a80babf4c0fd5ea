#include "famgen/ExtendedAssign.h"

#include <vector>

#include "famgen/Assign.h"
#include "famgen/Eval.h"
#include "famgen/TermAnalysis.h"
#include "register/Failure.h"
#include "register/Text.h"

namespace ExtendedAssign {

namespace {

using TermAnalysis::TermMap;

const char* opening(char op) { return op == '+' ? "PLUS(" : "DOT("; }

// A text that is neither ground, nor a basic feature, nor led by an operator:
// the name of a family, or the blank marker for a line of another type. The
// lookup finds the first line with the text as its code; when that is the
// family line being translated (ownLine), the family would be defined by
// itself.
std::string familyName(const std::string& term, const std::string& registerPath,
                       std::uint64_t ownLine) {
  TermAnalysis::Found found = TermAnalysis::lookUp(registerPath, term);
  if (!found.found()) Failure::stop("no register line for " + Failure::quote(term));
  std::string type = TermAnalysis::typeOf(registerPath, found);
  if (type != "1" && type != "2") return " ";
  // The line found has the term as its code, and it is this family's line.
  if (ownLine != 0 && found.lineNumber == ownLine)
    Failure::stopAt(registerPath, ownLine,
                    "family " + Failure::quote(term) + " is defined in terms of itself");
  return Text::upperCase(term);
}

// Appends the expression of one operand, upper-cased as an operand is. Only
// words and ground parts are ever upper-cased: an expression built here is
// already upper case, and upper-casing it again would change nothing.
void appendOperand(TermMap& map, TermMap::Id operand, const std::string& registerPath,
                   std::uint64_t ownLine, std::string& out) {
  struct Item {
    TermMap::Id id;
    const char* text;
  };
  std::vector<Item> stack{{operand, nullptr}};
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    if (item.text != nullptr) {
      out += item.text;
      continue;
    }
    TermMap::Id id = item.id;
    if (!map.hasName(id)) {
      Eval::appendGround(map, id, true, out);
      continue;
    }
    char op = map.operatorOf(id);
    if (op == 0) {
      std::string word(map.word(id));
      if (TermAnalysis::isOnlyBasicFeatureName(word, registerPath))
        out += Text::upperCase(Assign::assign(word, registerPath));
      else
        out += familyName(word, registerPath, ownLine);
      continue;
    }
    // A subterm led by an operator is looked up too: a register line may
    // have it as its code.
    if (TermAnalysis::isBasicFeatureLine(registerPath, TermAnalysis::lookUp(registerPath, map, id))) {
      TermAnalysis::Found again = TermAnalysis::lookUp(registerPath, map, id);
      out += TermAnalysis::typeOf(registerPath, again) == "0" ? Text::upperCase(map.render(id)) : " ";
      continue;
    }
    out += opening(op);
    stack.push_back({0, ")"});
    stack.push_back({map.right(id), nullptr});
    stack.push_back({0, ", "});
    stack.push_back({map.left(id), nullptr});
  }
}

}  // namespace

std::string extendedAssign(const std::string& term, const std::string& registerPath,
                           std::uint64_t ownLine) {
  if (TermAnalysis::isGroundTerm(term)) return Eval::eval(term);
  if (TermAnalysis::isOnlyBasicFeatureName(term, registerPath))
    return Text::upperCase(Assign::assign(term, registerPath));
  std::string op = TermAnalysis::getOperation(term);
  if (op == " ") return familyName(term, registerPath, ownLine);
  TermMap map(term);
  std::uint64_t start = map.firstNonBlank();
  // The right operand is found only after the left one has been translated,
  // so a failure in the left operand is the one reported.
  TermMap::Id left = map.take(start + 1);
  std::string out = opening(op[0]);
  appendOperand(map, left, registerPath, ownLine, out);
  out += ", ";
  TermMap::Id right = map.take(start + 2 + map.chars(left));
  appendOperand(map, right, registerPath, ownLine, out);
  out += ')';
  return out;
}

}  // namespace ExtendedAssign
