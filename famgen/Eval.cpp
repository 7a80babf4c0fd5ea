/*
 * Turns a prefix term without names into nested PLUS and DOT text. eval() writes the outermost
 * operator itself and leaves both operands to appendGround(), which walks them with an explicit
 * stack, so deep nesting does not deepen the call stack. Words other than 0 and 1 end in noCase().
 */
#include "famgen/Eval.h"

#include <vector>

#include "register/Failure.h"

namespace Eval {

namespace {

[[noreturn]] void noCase(std::string_view text) {
  Failure::stop("cannot translate " + Failure::quote(std::string(text)) +
                ": a term without names is built from 0, 1, '+' and '.' only"
                " (a name is ASCII letters or '_', then digits)");
}

const char* opening(char op) { return op == '+' ? "PLUS(" : "DOT("; }

}  // namespace

std::string eval(std::string_view term) {
  if (term == "0") return "zeroSet";
  if (term == "1") return "oneSet";
  // The empty test comes first because front() on an empty view is undefined.
  if (term.empty() || (term.front() != '+' && term.front() != '.')) noCase(term);
  TermAnalysis::TermMap map(term);
  TermAnalysis::TermMap::Id left = map.take(1);
  // Needs the left operand's length, so the left one is taken first: a length of 3 gives position
  // 5.
  TermAnalysis::TermMap::Id right = map.take(2 + map.chars(left));
  std::string out = opening(term.front());
  appendGround(map, left, false, out);
  out += ", ";
  appendGround(map, right, false, out);
  out += ')';
  return out;
}

void appendGround(const TermAnalysis::TermMap& map, TermAnalysis::TermMap::Id id, bool upperCase,
                  std::string& out) {
  // Work items: a subterm to render, or a piece of text to write.
  struct Item {
    TermAnalysis::TermMap::Id id;
    const char* text;
  };
  std::vector<Item> stack{{id, nullptr}};
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    if (item.text != nullptr) {
      out += item.text;
      continue;
    }
    char op = map.operatorOf(item.id);
    if (op != 0) {
      out += opening(op);
      // Pushed in reverse, since the last item comes off first: operands 0 and 1 under '+' come
      // out as "PLUS(zeroSet, oneSet)".
      stack.push_back({0, ")"});
      stack.push_back({map.right(item.id), nullptr});
      stack.push_back({0, ", "});
      stack.push_back({map.left(item.id), nullptr});
      continue;
    }
    std::string_view word = map.word(item.id);
    if (word == "0")
      out += upperCase ? "ZEROSET" : "zeroSet";
    else if (word == "1")
      out += upperCase ? "ONESET" : "oneSet";
    else
      noCase(word);
  }
}

}  // namespace Eval
