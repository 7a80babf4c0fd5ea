#include "famparse/Infix2Prefix.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "register/Text.h"

namespace Infix2Prefix {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The character at pos, or NUL behind the end: NUL plays no role in the
// syntax, so it ends every rule there.
char at(std::string_view in, std::size_t pos) { return pos < in.size() ? in[pos] : '\0'; }

bool isAsciiLetter(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The position after the letter at pos, or kNone when no letter stands there.
std::size_t letterEnd(std::string_view in, std::size_t pos) {
  if (pos >= in.size()) return kNone;
  auto b = static_cast<unsigned char>(in[pos]);
  if (b < 0x80) return isAsciiLetter(b) ? pos + 1 : kNone;
  std::size_t next = pos;
  return Text::isUnicodeLetter(Text::decodeAt(in, next)) ? next : kNone;
}

// The end of the run of letters from pos (pos itself when there is none).
std::size_t lettersEnd(std::string_view in, std::size_t pos) {
  for (std::size_t next; (next = letterEnd(in, pos)) != kNone;) pos = next;
  return pos;
}

std::size_t digitsEnd(std::string_view in, std::size_t pos) {
  while (isDigit(at(in, pos))) ++pos;
  return pos;
}

// lettersNumbers: its first alternative takes a '_' only when a letter follows
// it (the inner lettersNumbers must begin with letters), otherwise the second
// alternative ends the name with its digits. The recursion is a loop.
std::size_t nameEnd(std::string_view in, std::size_t pos) {
  std::size_t end = lettersEnd(in, pos);
  if (end == pos) return kNone;
  while (at(in, end) == '_') {
    std::size_t groupEnd = lettersEnd(in, end + 1);
    if (groupEnd == end + 1) break;
    end = groupEnd;
  }
  return digitsEnd(in, end);
}

// The factors that need no nesting: '1', '0' or a name.
std::size_t atomEnd(std::string_view in, std::size_t pos) {
  char c = at(in, pos);
  if (c == '1' || c == '0') return pos + 1;
  return nameEnd(in, pos);
}

enum class Goal { Expr, ExprPrime, Term, TermPrime };

// The rules expr, expr', term, term' and factor as a pushdown machine. Every
// '(' pushes a frame in place of a recursive call, and the sums and
// compositions are loops. The parse is a tree of nodes, rendered afterwards
// by a second loop over an explicit stack.
//
// No input is read twice: a frame whose '(' alternative fails hands the
// failure to the frame below, whose pending operator alternative falls back
// to the empty alternative at the operator's position (or fails in turn when
// the '(' was its first factor). Each frame is pushed and popped once, so a
// run is linear in the input even when a deep nesting lacks its last ')'.
class Parser {
 public:
  explicit Parser(std::string_view in) : in_(in) {}

  struct Result {
    std::size_t root;
    std::size_t end;
  };

  std::optional<Result> read(Goal goal, std::size_t pos);

  // The text the rules yield (spaced), or its tokens joined by single blanks.
  std::string render(std::size_t root, bool spaced) const;

 private:
  enum class Kind : std::uint8_t { Atom, Expr, ExprPrime, Term, TermPrime };
  struct Node {
    Kind kind;
    std::size_t begin;  // Atom: its bytes in the input; else its children
    std::size_t end;
  };
  // What the frame's current factor was asked for by, and so how its failure
  // falls back.
  enum class Pending : std::uint8_t { FirstFactor, FactorAfterDot, TermAfterPlus };
  struct Frame {
    std::size_t termsStart;    // on items_: the completed terms, then
    std::size_t factorsStart;  // the factors of the current term
    std::size_t operatorPos;
    Pending pending;
    std::size_t nodesMark;     // for dropping the frame's nodes on failure
    std::size_t childrenMark;
  };
  enum class Step { ReadFactor, CheckDot, FactorFailed, TermDone, CheckPlus, ExprDone };

  void pushFrame(std::size_t operatorPos) {
    frames_.push_back({items_.size(), items_.size(), operatorPos, Pending::FirstFactor, nodes_.size(),
                       children_.size()});
  }
  void dropFrame() {
    const Frame& f = frames_.back();
    items_.resize(f.termsStart);
    nodes_.resize(f.nodesMark);
    children_.resize(f.childrenMark);
    frames_.pop_back();
  }
  std::size_t addNode(Kind kind, std::size_t begin, std::size_t end) {
    nodes_.push_back({kind, begin, end});
    return nodes_.size() - 1;
  }
  // Replaces the items from start on by one node of kind that holds them.
  void collapse(Kind kind, std::size_t start) {
    std::size_t begin = children_.size();
    children_.insert(children_.end(), items_.begin() + static_cast<std::ptrdiff_t>(start), items_.end());
    items_.resize(start);
    items_.push_back(addNode(kind, begin, children_.size()));
  }
  Result finish(std::size_t pos) {
    Result r{items_.back(), pos};
    frames_.clear();
    items_.clear();
    return r;
  }

  std::string_view in_;
  std::vector<Node> nodes_;
  std::vector<std::size_t> children_;
  std::vector<std::size_t> items_;
  std::vector<Frame> frames_;
};

std::optional<Parser::Result> Parser::read(Goal goal, std::size_t pos) {
  pushFrame(pos);
  Step step = goal == Goal::ExprPrime   ? Step::CheckPlus
              : goal == Goal::TermPrime ? Step::CheckDot
                                        : Step::ReadFactor;
  for (;;) {
    const bool atRoot = frames_.size() == 1;
    switch (step) {
      case Step::ReadFactor:
        if (at(in_, pos) == '(') {
          pushFrame(pos);
          ++pos;
        } else if (std::size_t end = atomEnd(in_, pos); end != kNone) {
          items_.push_back(addNode(Kind::Atom, pos, end));
          pos = end;
          step = Step::CheckDot;
        } else {
          step = Step::FactorFailed;
        }
        break;
      case Step::CheckDot:
        if (at(in_, pos) == '.') {
          frames_.back().operatorPos = pos++;
          frames_.back().pending = Pending::FactorAfterDot;
          step = Step::ReadFactor;
        } else {
          step = Step::TermDone;
        }
        break;
      case Step::FactorFailed:
        switch (frames_.back().pending) {
          case Pending::FactorAfterDot:
            pos = frames_.back().operatorPos;
            step = Step::TermDone;
            break;
          case Pending::TermAfterPlus:
            pos = frames_.back().operatorPos;
            step = Step::ExprDone;
            break;
          case Pending::FirstFactor:
            if (atRoot) {
              frames_.clear();
              items_.clear();
              return std::nullopt;
            }
            dropFrame();  // the '(' alternative of the factor below fails
            break;
        }
        break;
      case Step::TermDone:
        collapse(atRoot && goal == Goal::TermPrime ? Kind::TermPrime : Kind::Term, frames_.back().factorsStart);
        if (atRoot && (goal == Goal::Term || goal == Goal::TermPrime)) return finish(pos);
        step = Step::CheckPlus;
        break;
      case Step::CheckPlus:
        if (at(in_, pos) == '+') {
          Frame& f = frames_.back();
          f.operatorPos = pos++;
          f.pending = Pending::TermAfterPlus;
          f.factorsStart = items_.size();
          step = Step::ReadFactor;
        } else {
          step = Step::ExprDone;
        }
        break;
      case Step::ExprDone:
        collapse(atRoot && goal == Goal::ExprPrime ? Kind::ExprPrime : Kind::Expr, frames_.back().termsStart);
        if (atRoot) return finish(pos);
        if (at(in_, pos) == ')') {
          frames_.pop_back();  // the expression stays on items_ as a factor below
          ++pos;
          step = Step::CheckDot;
        } else {
          dropFrame();
          step = Step::FactorFailed;
        }
        break;
    }
  }
}

std::string Parser::render(std::size_t root, bool spaced) const {
  enum class What : std::uint8_t { Blank, Node, ExprFrom, TermFrom };
  struct Work {
    What what;
    std::size_t node;
    std::size_t index;  // ExprFrom, TermFrom: the first child still to render
  };
  std::string out;
  auto token = [&](std::string_view t) {
    if (!spaced && !out.empty()) out += ' ';
    out += t;
  };
  auto blank = [&] {
    if (spaced) out += ' ';
  };
  std::vector<Work> stack{{What::Node, root, 0}};
  auto child = [&](std::size_t node, std::size_t i) { return children_[nodes_[node].begin + i]; };
  auto count = [&](std::size_t node) { return nodes_[node].end - nodes_[node].begin; };
  // The pieces of each text are pushed in reverse, so that they pop in order.
  while (!stack.empty()) {
    Work w = stack.back();
    stack.pop_back();
    switch (w.what) {
      case What::Blank:
        blank();
        break;
      case What::Node: {
        const Node& n = nodes_[w.node];
        switch (n.kind) {
          case Kind::Atom:
            token(in_.substr(n.begin, n.end - n.begin));
            break;
          case Kind::Expr:  // expr': blank, first term
            stack.push_back({What::Node, child(w.node, 0), 0});
            stack.push_back({What::Blank, 0, 0});
            stack.push_back({What::ExprFrom, w.node, 1});
            break;
          case Kind::ExprPrime:
            stack.push_back({What::ExprFrom, w.node, 0});
            break;
          case Kind::Term:  // term', blank, first factor
            stack.push_back({What::Node, child(w.node, 0), 0});
            stack.push_back({What::Blank, 0, 0});
            stack.push_back({What::TermFrom, w.node, 1});
            break;
          case Kind::TermPrime:
            stack.push_back({What::TermFrom, w.node, 0});
            break;
        }
        break;
      }
      case What::ExprFrom:  // "+", blank, the rest, blank, this term
        if (w.index == count(w.node)) break;
        token("+");
        blank();
        stack.push_back({What::Node, child(w.node, w.index), 0});
        stack.push_back({What::Blank, 0, 0});
        stack.push_back({What::ExprFrom, w.node, w.index + 1});
        break;
      case What::TermFrom:  // ".", blank, this factor, blank, the rest
        if (w.index == count(w.node)) break;
        token(".");
        blank();
        stack.push_back({What::TermFrom, w.node, w.index + 1});
        stack.push_back({What::Blank, 0, 0});
        stack.push_back({What::Node, child(w.node, w.index), 0});
        break;
    }
  }
  return out;
}

std::optional<Match> readGoal(Goal goal, std::string_view input, std::size_t pos) {
  Parser parser(input);
  std::optional<Parser::Result> r = parser.read(goal, pos);
  if (!r) return std::nullopt;
  return Match{parser.render(r->root, true), r->end};
}

std::optional<Match> character(char c, std::string_view input, std::size_t pos) {
  if (at(input, pos) != c) return std::nullopt;
  return Match{std::string(1, c), pos + 1};
}

bool isLangCharacter(char c) {
  return c == '_' || c == '+' || c == '.' || c == '(' || c == ')' || c == ' ' ||
         isAsciiLetter(static_cast<unsigned char>(c)) || isDigit(c);
}

Match span(std::string_view input, std::size_t pos, std::size_t end) {
  return Match{std::string(input.substr(pos, end - pos)), end};
}

}  // namespace

std::optional<Match> expr(std::string_view input, std::size_t pos) { return readGoal(Goal::Expr, input, pos); }
std::optional<Match> exprPrime(std::string_view input, std::size_t pos) {
  return readGoal(Goal::ExprPrime, input, pos);
}
std::optional<Match> term(std::string_view input, std::size_t pos) { return readGoal(Goal::Term, input, pos); }
std::optional<Match> termPrime(std::string_view input, std::size_t pos) {
  return readGoal(Goal::TermPrime, input, pos);
}

std::optional<Match> factor(std::string_view input, std::size_t pos) {
  if (at(input, pos) == '(') {
    std::optional<Match> inner = expr(input, pos + 1);
    if (!inner || at(input, inner->end) != ')') return std::nullopt;
    ++inner->end;
    return inner;
  }
  std::size_t end = atomEnd(input, pos);
  if (end == kNone) return std::nullopt;
  return span(input, pos, end);
}

std::optional<Match> lettersNumbers(std::string_view input, std::size_t pos) {
  std::size_t end = nameEnd(input, pos);
  if (end == kNone) return std::nullopt;
  return span(input, pos, end);
}

std::optional<Match> letters(std::string_view input, std::size_t pos) {
  std::size_t end = lettersEnd(input, pos);
  if (end == pos) return std::nullopt;
  return span(input, pos, end);
}

std::optional<Match> numbers(std::string_view input, std::size_t pos) {
  return span(input, pos, digitsEnd(input, pos));
}

std::optional<Match> underscore(std::string_view input, std::size_t pos) { return character('_', input, pos); }
std::optional<Match> pls(std::string_view input, std::size_t pos) { return character('+', input, pos); }
std::optional<Match> dt(std::string_view input, std::size_t pos) { return character('.', input, pos); }

std::optional<Match> op(std::string_view input, std::size_t pos) {
  if (std::optional<Match> m = pls(input, pos)) return m;
  return dt(input, pos);
}

std::optional<Match> lang(std::string_view input, std::size_t pos) {
  std::size_t end = pos;
  while (end < input.size() && isLangCharacter(input[end])) ++end;
  if (end == pos) return std::nullopt;
  return span(input, pos, end);
}

std::optional<Match> undescr(std::string_view input, std::size_t pos) {
  std::optional<Match> m = lang(input, pos);
  if (!m || at(input, m->end) != '%') return std::nullopt;
  ++m->end;
  return m;
}

std::optional<Match> descr(std::string_view input, std::size_t pos) {
  std::optional<Match> head = lang(input, pos);
  if (!head || at(input, head->end) != '%') return std::nullopt;
  return lang(input, head->end + 1);
}

std::string run(Rule rule, std::string_view input) {
  std::optional<Match> m = rule(input, 0);
  return m ? std::move(m->text) : std::string("error");
}

std::string prefixMe(std::string_view term) {
  Parser parser(term);
  std::optional<Parser::Result> r = parser.read(Goal::Expr, 0);
  return r ? parser.render(r->root, false) : std::string("error");
}

}  // namespace Infix2Prefix
