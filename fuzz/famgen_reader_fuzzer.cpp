// famgen's column reader and prefix-term analysis on arbitrary register lines
// and terms. Operand finding is checked against a direct reading of the
// character-count rules (memoised by position, so short inputs stay fast).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "famgen/Eval.h"
#include "famgen/RegisterLine.h"
#include "famgen/TermAnalysis.h"
#include "register/Failure.h"
#include "register/Text.h"

namespace {

using Result = std::optional<std::u32string>;  // nullopt: famgen stops

// The rules read literally, on characters.
class Reference {
 public:
  explicit Reference(std::u32string t) : t_(std::move(t)) {}

  // Operands start at a higher position than their operator, so the recursion ends. The result
  // depends on pos alone, which makes it a sufficient key; failures are remembered too.
  Result takeTerm(std::size_t pos) {
    if (auto it = memo_.find(pos); it != memo_.end()) return it->second;
    Result r = takeTermUncached(pos);
    memo_[pos] = r;
    return r;
  }

  // "+" / "." / " " for the text from pos; nullopt when it holds no word.
  std::optional<char32_t> operation(std::size_t pos) const {
    std::u32string w = firstWord(pos);
    if (w.empty()) return std::nullopt;
    // An operator has to be a word of its own: "+ a b" starts with one, "+a" is an atom.
    if (w == U"+" || w == U".") return w[0];
    return U' ';
  }

  Result leftTerm(std::size_t pos) {
    while (pos < t_.size() && t_[pos] == U' ') ++pos;
    if (pos >= t_.size()) return std::nullopt;
    // Steps over the operator character only; takeTerm skips the blanks that follow.
    return takeTerm(pos + 1);
  }

  Result rightTerm(std::size_t pos) {
    while (pos < t_.size() && t_[pos] == U' ') ++pos;
    if (pos >= t_.size()) return std::nullopt;
    Result left = leftTerm(pos);
    if (!left) return std::nullopt;
    // The right operand is found by counting: operator, one blank, then the left operand's length.
    // In "+ a b" that is 0 + 2 + 1 = 3, the blank before b. The length is that of the rebuilt left
    // term, whose parts are joined by single blanks, not of the source text. The sum may pass the
    // end, which takeTerm answers with nullopt.
    return takeTerm(pos + 2 + left->size());
  }

 private:
  // Passes over any white space, whereas the counting methods skip only U+0020; merging the two
  // would shift the counted positions. pos must not exceed the text's size, or substr throws.
  std::u32string firstWord(std::size_t pos) const {
    while (pos < t_.size() && Text::isWhiteSpace(t_[pos])) ++pos;
    std::size_t end = pos;
    while (end < t_.size() && !Text::isWhiteSpace(t_[end])) ++end;
    return t_.substr(pos, end - pos);
  }

  Result takeTermUncached(std::size_t pos) {
    while (pos < t_.size() && t_[pos] == U' ') ++pos;
    if (pos >= t_.size()) return std::nullopt;
    std::optional<char32_t> op = operation(pos);
    if (!op) return std::nullopt;
    if (*op == U' ') return firstWord(pos);
    Result left = leftTerm(pos);
    if (!left) return std::nullopt;
    Result right = rightTerm(pos);
    if (!right) return std::nullopt;
    return std::u32string(1, *op) + U" " + *left + U" " + *right;
  }

  std::u32string t_;
  std::map<std::size_t, Result> memo_;
};

// Positions and lengths in Reference are counted in characters, so an accented letter in one code
// point counts once whatever its byte length. The input must already be valid UTF-8.
std::u32string decode(const std::string& s) {
  std::u32string out;
  for (std::size_t pos = 0; pos < s.size();) out += Text::decodeAt(s, pos);
  return out;
}

template <typename F>
std::optional<std::string> attempt(F f) {
  // Only Failure::Error counts as a clean stop; another exception escapes and ends the run.
  try {
    return f();
  } catch (const Failure::Error&) {
    return std::nullopt;
  }
}

void check(const char* what, const std::string& input, const std::optional<std::string>& actual,
           const Result& expected) {
  // Stopping must agree before texts are compared; the first test also ensures that expected holds
  // a value when it is dereferenced.
  bool agree = actual.has_value() == expected.has_value() && (!actual || decode(*actual) == *expected);
  if (agree) return;
  std::fprintf(stderr, "%s differs on: %s\nfamgen: %s\n", what, input.c_str(),
               actual ? actual->c_str() : "(stops)");
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (!Text::isValidUtf8(input) || input.find('\n') != std::string::npos) return 0;

  // As a register line: every column either reads or stops cleanly.
  for (long n = 1; n <= 4; ++n) {
    auto column = attempt([&] { return RegisterLine::getColumn(n, input); });
    // The comma separates columns, so a column that contains one was cut wrongly.
    if (column && column->find(',') != std::string::npos) std::abort();
  }

  // As a prefix term.
  Reference ref(decode(input));
  check("takeTerm", input, attempt([&] { return TermAnalysis::takeTerm(input); }), ref.takeTerm(0));
  std::optional<char32_t> op = ref.operation(0);
  auto famgenOp = attempt([&] { return TermAnalysis::getOperation(input); });
  if (op.has_value() != famgenOp.has_value()) std::abort();
  // An atom has no operands, so these two are compared only behind an operator.
  if (op && *op != U' ') {
    check("getLeftTerm", input, attempt([&] { return TermAnalysis::getLeftTerm(input); }), ref.leftTerm(0));
    check("getRightTerm", input, attempt([&] { return TermAnalysis::getRightTerm(input); }), ref.rightTerm(0));
  }
  // The results are dropped: these calls only have to return or stop with Failure::Error.
  attempt([&] { return std::string(TermAnalysis::isGroundTerm(input) ? "y" : "n"); });
  attempt([&] { return Eval::eval(input); });
  return 0;
}
