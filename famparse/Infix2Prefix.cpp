#include "famparse/Infix2Prefix.h"

#include <cstring>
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

// The texts of the rules follow from lengths alone. A sum t1 + ... + tk is
// k-1 pieces "+ " followed by the terms from tk down to t1; a composition
// term f1 . ... . fm is its tail, the pieces ". fj " for f2 to fm, followed
// by f1. Between two terms of a sum stands one blank. The spaced texts of the
// rules hold one blank more in front of the first term written of each sum
// and in front of the first factor of each term; the prefix term holds none.
// So the length of a sum is 3(k-1), the lengths of its terms and that extra
// blank; the length of a term is its tail, the extra blank and its first
// factor; a tail piece is 3 longer than its factor.
//
// A translation takes two passes over the input. The first reads it from
// left to right as the rules do and measures every text; the second goes
// over what was read from right to left and writes each atom and operator to
// its place in a text filled with blanks. The lengths pass from the first to
// the second on a stack, in the order in which the second needs them, a few
// bytes each; nothing else is kept per token, so the memory of a translation
// is about that of its input and its output.

// A stack of unsigned numbers, seven bits to a byte. The bytes of a number
// are pushed from its highest group down, and all but the first carry the
// high bit, so a number is popped from its lowest group up.
class NumberStack {
 public:
  void push(std::size_t v) {
    unsigned char groups[(sizeof v * 8 + 6) / 7];
    std::size_t n = 0;
    do {
      groups[n++] = static_cast<unsigned char>(v & 0x7f);
      v >>= 7;
    } while (v != 0);
    bytes_.push_back(groups[--n]);
    while (n > 0) bytes_.push_back(static_cast<unsigned char>(groups[--n] | 0x80));
  }
  std::size_t pop() {
    std::size_t v = 0;
    for (unsigned shift = 0;; shift += 7) {
      unsigned char b = bytes_.back();
      bytes_.pop_back();
      v |= static_cast<std::size_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return v;
    }
  }
  std::size_t size() const { return bytes_.size(); }
  void truncate(std::size_t size) { bytes_.resize(size); }

 private:
  std::vector<unsigned char> bytes_;
};

// What the first pass knows of the sum at one nesting level.
struct Level {
  std::size_t terms = 0;        // completed terms
  std::size_t termsLength = 0;  // the lengths of their texts
  std::size_t tail = 0;         // the current term's tail
  std::size_t first = 0;        // the current term's first factor
  bool hasFirst = false;
};

struct Measured {
  std::size_t end;     // the position after what the goal read
  std::size_t length;  // the length of its text
};

// The first pass. It pushes the length of each term's tail at the end of the
// term, the length and the number of terms of each parenthesised sum at its
// ')', and the number of terms of a sum that the goal reads at the end.
//
// No input is read twice. A factor '(' that fails makes every enclosing
// group fail as well: each of them then finds an operator, the end or a
// stray character where its ')' should be. So a failure falls through to
// the last operator at nesting level 0, where the enclosing sum or term
// ends; the state at that operator is kept, and the pass goes back to it.
// Without such an operator the goal fails.
class Measurer {
 public:
  Measurer(std::string_view in, std::size_t blank, NumberStack& lengths)
      : in_(in), blank_(blank), lengths_(lengths) {}

  std::optional<Measured> read(Goal goal, std::size_t pos);

 private:
  struct BackOff {
    std::size_t pos;
    std::size_t lengths;
    Level level;
  };

  void addFactor(std::size_t length) {
    if (level_.hasFirst) {
      level_.tail += 3 + length;
    } else {
      level_.first = length;
      level_.hasFirst = true;
    }
  }
  void endTerm() {
    lengths_.push(level_.tail);
    level_.termsLength += level_.tail + blank_ + level_.first;
    ++level_.terms;
    level_.tail = level_.first = 0;
    level_.hasFirst = false;
  }
  std::size_t sumLength() const { return 3 * (level_.terms - 1) + level_.termsLength + blank_; }
  void enterGroup() {
    enclosing_.push(level_.terms);
    enclosing_.push(level_.termsLength);
    enclosing_.push(level_.tail);
    enclosing_.push(level_.hasFirst ? level_.first + 1 : 0);
    level_ = Level{};
    ++depth_;
  }
  void leaveGroup() {
    std::size_t length = sumLength();
    lengths_.push(length);
    lengths_.push(level_.terms);
    std::size_t first = enclosing_.pop();
    level_.hasFirst = first > 0;
    level_.first = first > 0 ? first - 1 : 0;
    level_.tail = enclosing_.pop();
    level_.termsLength = enclosing_.pop();
    level_.terms = enclosing_.pop();
    --depth_;
    addFactor(length);
  }
  // At an operator on level 0: where a failure further on goes back to.
  void keep(std::size_t pos) {
    if (depth_ == 0) backOff_ = BackOff{pos, lengths_.size(), level_};
  }
  std::optional<Measured> fail(Goal goal);
  Measured finish(Goal goal, std::size_t pos);

  std::string_view in_;
  std::size_t blank_;
  NumberStack& lengths_;
  Level level_;
  NumberStack enclosing_;  // the levels around the current one
  std::size_t depth_ = 0;
  std::optional<BackOff> backOff_;
};

std::optional<Measured> Measurer::read(Goal goal, std::size_t pos) {
  enum class Step { Factor, AfterFactor, AfterTerm };
  Step step = Step::Factor;
  // The primed rules read the rest of a sum or of a term and never fail.
  if (goal == Goal::ExprPrime) step = Step::AfterTerm;
  if (goal == Goal::TermPrime) {
    level_.hasFirst = true;
    step = Step::AfterFactor;
  }
  if (goal == Goal::ExprPrime || goal == Goal::TermPrime) keep(pos);
  for (;;) {
    switch (step) {
      case Step::Factor:
        if (at(in_, pos) == '(') {
          enterGroup();
          ++pos;
        } else if (std::size_t end = atomEnd(in_, pos); end != kNone) {
          addFactor(end - pos);
          pos = end;
          step = Step::AfterFactor;
        } else {
          return fail(goal);
        }
        break;
      case Step::AfterFactor:
        if (at(in_, pos) == '.') {
          keep(pos++);
          step = Step::Factor;
        } else if (depth_ == 0 && goal == Goal::TermPrime) {
          return finish(goal, pos);
        } else {
          endTerm();
          step = Step::AfterTerm;
        }
        break;
      case Step::AfterTerm:
        if (at(in_, pos) == '+' && (depth_ > 0 || goal != Goal::Term)) {
          keep(pos++);
          step = Step::Factor;
        } else if (depth_ == 0) {
          return finish(goal, pos);
        } else if (at(in_, pos) == ')') {
          leaveGroup();
          ++pos;
          step = Step::AfterFactor;
        } else {
          return fail(goal);
        }
        break;
    }
  }
}

std::optional<Measured> Measurer::fail(Goal goal) {
  if (!backOff_) return std::nullopt;
  lengths_.truncate(backOff_->lengths);
  level_ = backOff_->level;
  depth_ = 0;
  return finish(goal, backOff_->pos);
}

Measured Measurer::finish(Goal goal, std::size_t pos) {
  if (goal == Goal::TermPrime) return {pos, level_.tail};
  if (level_.hasFirst) endTerm();
  switch (goal) {
    case Goal::Expr:
      lengths_.push(level_.terms);
      return {pos, sumLength()};
    case Goal::ExprPrime:  // a "+ " for every term, and no extra blank
      lengths_.push(level_.terms);
      return {pos, 3 * level_.terms + level_.termsLength};
    default:
      return {pos, level_.termsLength};
  }
}

// The second pass. Going from right to left it meets the terms of a sum in
// the order in which the sum's text holds them, so they are written from the
// front; the factors of a tail it meets from the last, so the tail is written
// from its end; a term's first factor, met last, goes behind its tail.
class Writer {
 public:
  Writer(std::string_view in, std::size_t blank, NumberStack& lengths, char* out)
      : in_(in), blank_(blank), lengths_(lengths), out_(out) {}

  void write(Goal goal, std::size_t begin, std::size_t end, std::size_t length);

 private:
  void beginSum(std::size_t at, std::size_t pluses, std::size_t firstTerm) {
    for (std::size_t i = 0; i < pluses; ++i) out_[at + 2 * i] = '+';
    next_ = at + 2 * pluses + firstTerm;
  }
  void beginTerm() {
    start_ = next_;
    std::size_t tail = lengths_.pop();
    inTail_ = tail > 0;
    if (inTail_) tailEnd_ = start_ + tail - 1;
    firstAt_ = start_ + tail + blank_;
  }
  // Places a factor of the given length; returns where its text starts.
  std::size_t place(std::size_t length) {
    if (!inTail_) {
      next_ = firstAt_ + length + 1;
      return firstAt_;
    }
    std::size_t at = tailEnd_ - length;
    out_[at - 2] = '.';
    if (at - 2 == start_) {
      inTail_ = false;
    } else {
      tailEnd_ = at - 3;
    }
    return at;
  }
  std::size_t writeAtom(std::size_t begin, std::size_t end);
  void enterGroup();
  void leaveGroup();

  std::string_view in_;
  std::size_t blank_;
  NumberStack& lengths_;
  char* out_;
  std::size_t start_ = 0;    // where the current term's text starts
  std::size_t tailEnd_ = 0;  // where the next factor of its tail ends
  std::size_t firstAt_ = 0;  // where its first factor starts
  std::size_t next_ = 0;     // where the next term starts, once this one is written
  bool inTail_ = false;      // factors of the tail are still to come
  NumberStack enclosing_;    // the states around the current group
};

void Writer::write(Goal goal, std::size_t begin, std::size_t end, std::size_t length) {
  switch (goal) {
    case Goal::Expr:
      beginSum(0, lengths_.pop() - 1, blank_);
      beginTerm();
      break;
    case Goal::ExprPrime:
      if (std::size_t terms = lengths_.pop(); terms > 0) {
        beginSum(0, terms, 1);
        beginTerm();
      }
      break;
    case Goal::Term:
      beginTerm();
      break;
    case Goal::TermPrime:
      inTail_ = length > 0;
      if (inTail_) tailEnd_ = length - 1;
      firstAt_ = length;  // no first factor: only past the end
      break;
  }
  std::size_t pos = end;
  while (pos > begin) {
    switch (in_[pos - 1]) {
      case ')':
        enterGroup();
        --pos;
        break;
      case '(':
        leaveGroup();
        --pos;
        break;
      case '+':  // the one '+' at the very beginning is that of exprPrime
        if (--pos > begin) beginTerm();
        break;
      case '.':
        --pos;
        break;
      default:
        pos = writeAtom(begin, pos);
        break;
    }
  }
}

// Inside what the first pass read, an atom runs back to the next operator or
// parenthesis.
std::size_t Writer::writeAtom(std::size_t begin, std::size_t end) {
  std::size_t atomBegin = end;
  while (atomBegin > begin) {
    char c = in_[atomBegin - 1];
    if (c == '+' || c == '.' || c == '(' || c == ')') break;
    --atomBegin;
  }
  std::size_t length = end - atomBegin;
  std::memcpy(out_ + place(length), in_.data() + atomBegin, length);
  return atomBegin;
}

// At a group's ')': places its text as a factor and keeps the state of the
// enclosing term, relative to where the group's text ends, for its '('.
void Writer::enterGroup() {
  std::size_t terms = lengths_.pop();
  std::size_t length = lengths_.pop();
  bool inTail = inTail_;
  std::size_t groupEnd = tailEnd_;
  std::size_t at = place(length);
  if (inTail) {
    enclosing_.push(groupEnd - start_);
    enclosing_.push(firstAt_ - groupEnd);
    enclosing_.push(inTail_ ? groupEnd - tailEnd_ : 0);
  }
  enclosing_.push(inTail ? 1 + (inTail_ ? 1 : 0) : 0);
  beginSum(at, terms - 1, blank_);
  beginTerm();
}

// At a group's '(': its first term has been written, so next_ stands one
// blank behind the group. A group that was the first factor of its term
// ends that term, and next_ is right for the enclosing sum as it is.
void Writer::leaveGroup() {
  std::size_t kind = enclosing_.pop();
  if (kind == 0) return;
  std::size_t groupEnd = next_ - 1;
  inTail_ = kind == 2;
  tailEnd_ = groupEnd - enclosing_.pop();
  firstAt_ = groupEnd + enclosing_.pop();
  start_ = groupEnd - enclosing_.pop();
}

// Reads goal at pos and appends its text to out, laid out with the extra
// blanks when blank is 1; the position after what it read, or nothing (and
// out unchanged) when it fails.
std::optional<std::size_t> translate(Goal goal, std::size_t blank, std::string_view in, std::size_t pos,
                                     std::string& out) {
  NumberStack lengths;
  std::optional<Measured> measured = Measurer(in, blank, lengths).read(goal, pos);
  if (!measured) return std::nullopt;
  std::size_t base = out.size();
  out.append(measured->length, ' ');
  Writer(in, blank, lengths, out.data() + base).write(goal, pos, measured->end, measured->length);
  return measured->end;
}

std::optional<Match> readGoal(Goal goal, std::string_view input, std::size_t pos) {
  std::string text;
  std::optional<std::size_t> end = translate(goal, 1, input, pos, text);
  if (!end) return std::nullopt;
  return Match{std::move(text), *end};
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

void prefixMe(std::string_view term, std::string& out) {
  if (!translate(Goal::Expr, 0, term, 0, out)) out += "error";
}

std::string prefixMe(std::string_view term) {
  std::string out;
  prefixMe(term, out);
  return out;
}

}  // namespace Infix2Prefix
