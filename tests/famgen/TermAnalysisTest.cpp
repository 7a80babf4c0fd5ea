/*
 * Checks how prefix terms such as "+ a . b c" are split into operator, left operand and right
 * operand, and how a term is looked up as a code in a register. The splitting is tested twice: on
 * worked rows, and on random texts whose results must equal those of the recursive rules in
 * Reference. Two large inputs then go where that recursion could run out of stack. The lookup
 * tests write small registers into a temporary directory and search them by code.
 */
#include "famgen/TermAnalysis.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "register/Failure.h"
#include "register/Text.h"
#include "TempDir.h"

namespace {

using TermAnalysis::getLeftTerm;
using TermAnalysis::getOperation;
using TermAnalysis::getRightTerm;
using TermAnalysis::takeTerm;

// The operand rules read literally, recursion and all: the yardstick for the
// single-scan implementation on small inputs.
namespace Reference {

// Thrown by the reference rules instead of Failure::Error; orStop treats the two alike.
struct Stop {};

// Three outcomes have to stay apart: no word at all stops, an operator comes back as itself, and
// another first word gives " ". The callers compare with " " to tell a name from an operator.
std::string operation(const std::string& t) {
  std::string_view w = Text::firstWord(t);
  if (w.empty()) throw Stop{};
  return w == "+" || w == "." ? std::string(w) : " ";
}

std::string take(const std::string& t);

// Leading blanks go one by one, then the operator character is cut off and take reads the first
// complete term behind it. For "+ + c b a" that leaves " + c b a", whose first term is "+ c b".
std::string left(const std::string& t) {
  if (t.empty()) throw Stop{};
  if (t[0] == ' ') return left(t.substr(1));
  if (operation(t) == " ") throw Stop{};
  return take(t.substr(1));
}

// Drops n characters (not bytes) from the front.
std::string dropCharacters(const std::string& t, std::size_t n) {
  // decodeAt moves pos past one character, so the cut falls between characters; the test on pos
  // ends the loop early when the text is shorter than n.
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos < t.size(); ++i) Text::decodeAt(t, pos);
  return t.substr(pos);
}

std::size_t characters(const std::string& t) {
  std::size_t pos = 0, n = 0;
  while (pos < t.size()) {
    Text::decodeAt(t, pos);
    ++n;
  }
  return n;
}

// The right operand is found by length, not by where the left one ended in the text. The left
// operand's rendered length plus one is dropped after the operator, so extra blanks shift the
// start: in "+  a b" the text behind "+" is "  a b", dropping two characters leaves "a b", and the
// right operand is "a".
std::string right(const std::string& t) {
  if (t.empty()) throw Stop{};
  if (t[0] == ' ') return right(t.substr(1));
  if (operation(t) == " ") throw Stop{};
  std::string l = left(t);
  // Both the length and the drop count characters. In "+  é b" two characters are dropped and "é
  // b" remains; dropping the three bytes of " é" instead would cut the é in half.
  return take(dropCharacters(t.substr(1), characters(l) + 1));
}

// Renders the first complete term with single blanks and ignores what follows it, so "+ a b c"
// gives "+ a b". Each recursive call gets a shorter text, which is why the mutual recursion ends.
std::string take(const std::string& t) {
  if (t.empty()) throw Stop{};
  if (t[0] == ' ') return take(t.substr(1));
  std::string op = operation(t);
  if (op != " ") return op + " " + left(t) + " " + right(t);
  return std::string(Text::firstWord(t));
}

}  // namespace Reference

// Both kinds of stop become an empty optional, so the comparison asks whether both sides stop, not
// with which message. Another exception type passes through and fails the test.
template <typename F>
std::optional<std::string> orStop(F f) {
  try {
    return f();
  } catch (const Failure::Error&) {
    return std::nullopt;
  } catch (const Reference::Stop&) {
    return std::nullopt;
  }
}

struct Operands {
  const char* text;
  const char* operation;
  const char* left;
  const char* right;
  const char* take;
};

class WorkedReadings : public testing::TestWithParam<Operands> {};

TEST_P(WorkedReadings, FindOperatorAndOperands) {
  const Operands& r = GetParam();
  EXPECT_EQ(getOperation(r.text), r.operation);
  // Rows without an operator leave both operands empty because they are not read: getLeftTerm
  // would stop on "camera".
  if (std::string(r.operation) != " ") {
    EXPECT_EQ(getLeftTerm(r.text), r.left);
    EXPECT_EQ(getRightTerm(r.text), r.right);
  }
  EXPECT_EQ(takeTerm(r.text), r.take);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, WorkedReadings,
    testing::Values(
        Operands{"+ basic_screen . player camera", "+", "basic_screen", ". player camera",
                 "+ basic_screen . player camera"},
        Operands{"+ + c b a", "+", "+ c b", "a", "+ + c b a"},
        Operands{". b . c a", ".", "b", ". c a", ". b . c a"},
        Operands{". + gps 1 media", ".", "+ gps 1", "media", ". + gps 1 media"},
        Operands{"+ a b c", "+", "a", "b", "+ a b"},
        Operands{"+ + c b a d", "+", "+ c b", "a", "+ + c b a"},
        Operands{"camera", " ", "", "", "camera"},
        Operands{"   camera", " ", "", "", "camera"},
        // Two blanks after the operator: the right operand is read from inside the left.
        Operands{"+  a b", "+", "a", "a", "+ a a"},
        // Extra blanks between the operands are skipped.
        Operands{"+ a  b", "+", "a", "b", "+ a b"},
        Operands{"+a b", " ", "", "", "+a"},
        // Counting is by characters, not bytes.
        Operands{"+ é  a", "+", "é", "a", "+ é a"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// An operator has to be a whole word, so "+a" and ".x" count as names here, while a text without a
// word stops.
TEST(TermAnalysis, OperationOfWordsThatAreNoOperators) {
  for (const char* t : {"camera", "0", "+a", "error", ".x"}) EXPECT_EQ(getOperation(t), " ") << t;
  EXPECT_EQ(getOperation("\t+ a b"), "+");
  EXPECT_THROW(getOperation(""), Failure::Error);
  EXPECT_THROW(getOperation(" \t"), Failure::Error);
}

// In "+ + a b" the inner sum uses up both names, which leaves the outer one without a right
// operand.
TEST(TermAnalysis, MissingOperandsStop) {
  for (const char* t : {"+ a", "+", ". a", "+ + a b", ""}) {
    EXPECT_THROW(takeTerm(t), Failure::Error) << t;
  }
  EXPECT_THROW(getRightTerm("+ a"), Failure::Error);
  EXPECT_THROW(getLeftTerm("camera"), Failure::Error);
}

// getVars puts a blank after every name, the last included, and keeps duplicates. Words that do
// not count as names, such as "2x", "é" and "a-b", are passed over, which makes "+ é a-b" a ground
// term. The empty text is ground too, but a text of blanks stops.
TEST(TermAnalysis, VarsAndGroundTerms) {
  EXPECT_EQ(TermAnalysis::getVars("+ camera . gps 1"), "camera gps ");
  EXPECT_EQ(TermAnalysis::getVars("+ 0 1"), "");
  EXPECT_EQ(TermAnalysis::getVars("a a"), "a a ");
  EXPECT_EQ(TermAnalysis::getVars(""), "");
  EXPECT_EQ(TermAnalysis::getListOfVars("+ x_1 . 2x y"), (std::vector<std::string>{"x_1", "y"}));
  EXPECT_TRUE(TermAnalysis::isGroundTerm("+ 0 . 1 1"));
  EXPECT_TRUE(TermAnalysis::isGroundTerm(""));
  EXPECT_TRUE(TermAnalysis::isGroundTerm("+ é a-b"));
  EXPECT_FALSE(TermAnalysis::isGroundTerm("+ 0 a"));
  EXPECT_FALSE(TermAnalysis::isGroundTerm("error"));
  EXPECT_THROW(TermAnalysis::isGroundTerm("   "), Failure::Error);
}

// Random short token sequences with random spacing, well formed or not: the
// single scan must give what the recursive rules give, stops included.
TEST(TermAnalysis, AgreesWithTheRecursiveRulesOnRandomSpacing) {
  // The standard fixes the number sequence of mt19937 for a given seed, and plain % avoids
  // library-dependent distributions, so a failing round comes back on the next run.
  std::mt19937 random(20240611);
  const std::vector<std::string> tokens{"+", ".", "a", "bc", "0", "1", "é", "+x"};
  const std::vector<std::string> gaps{" ", " ", " ", "  ", "   ", "\t", " \t "};
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    if (random() % 5 == 0) text += gaps[random() % gaps.size()];
    int n = 1 + static_cast<int>(random() % 9);
    for (int i = 0; i < n; ++i) {
      if (i > 0) text += gaps[random() % gaps.size()];
      text += tokens[random() % tokens.size()];
    }
    if (random() % 5 == 0) text += gaps[random() % gaps.size()];
    SCOPED_TRACE("text: '" + text + "'");
    EXPECT_EQ(orStop([&] { return takeTerm(text); }), orStop([&] { return Reference::take(text); }));
    EXPECT_EQ(orStop([&] { return getLeftTerm(text); }), orStop([&] { return Reference::left(text); }));
    EXPECT_EQ(orStop([&] { return getRightTerm(text); }),
              orStop([&] { return Reference::right(text); }));
  }
}

// The outermost operator's right operand is the last "b", so the left operand has to be measured
// across nearly the whole text before it can be found.
TEST(TermAnalysis, DeepNestingNeedsNoStack) {
  const int depth = 100000;
  std::string nested;
  for (int i = 0; i < depth; ++i) nested += ". ";
  nested += "a";
  for (int i = 0; i < depth; ++i) nested += " b";
  EXPECT_EQ(takeTerm(nested), nested);
  EXPECT_EQ(getRightTerm(nested), "b");
}

// With single blanks throughout, rendering changes nothing, so the length must equal that of the
// source: 1999998 characters of "+ " and 1999999 of names.
TEST(TermAnalysis, SumOfAMillionNames) {
  const int n = 1000000;
  std::string sum;
  for (int i = 1; i < n; ++i) sum += "+ ";
  for (int i = 0; i < n; ++i) sum += i == 0 ? "a" : " a";
  TermAnalysis::TermMap map(sum);
  TermAnalysis::TermMap::Id whole = map.take(0);
  EXPECT_EQ(map.chars(whole), sum.size());
  EXPECT_TRUE(map.rendersAs(whole, sum));
}

// The answer needs a line with exactly this code and the type 0. A code that is absent, like
// "gps", is a plain false; a register that cannot be read stops.
TEST(TermAnalysis, IsOnlyBasicFeatureNameLooksTheCodeUp) {
  TempDir dir;
  std::string reg = dir.file("phone.reg");
  TempDir::write(reg,
                 "(camera,0,camera, takes pictures)\n \n(media,2,+ player camera, m)\n"
                 "(+ a b,1,x, y)\n(ab,0,ab, z)\n(q\n");
  EXPECT_TRUE(TermAnalysis::isOnlyBasicFeatureName("camera", reg));
  EXPECT_FALSE(TermAnalysis::isOnlyBasicFeatureName("media", reg));
  EXPECT_FALSE(TermAnalysis::isOnlyBasicFeatureName("+ a b", reg));
  EXPECT_TRUE(TermAnalysis::isOnlyBasicFeatureName("ab", reg));
  // A found line of 2 characters is no basic feature; its type is not read.
  EXPECT_FALSE(TermAnalysis::isOnlyBasicFeatureName("q", reg));
  EXPECT_FALSE(TermAnalysis::isOnlyBasicFeatureName("gps", reg));
  EXPECT_THROW(TermAnalysis::isOnlyBasicFeatureName("x", dir.file("missing.reg")), Failure::Error);
}

// The term is compared in its rendered form, so "+ a   b" finds the code "+ a b", and "+ a bb" is
// not taken for it.
TEST(TermAnalysis, LookupOfASubtermComparesLikeTheCode) {
  TempDir dir;
  std::string reg = dir.file("r.reg");
  TempDir::write(reg, "(+ a b,0,x, y)\n(+ a bb,1,x, y)\n");
  std::string text = "+ a   b";
  TermAnalysis::TermMap map(text);
  TermAnalysis::Found found = TermAnalysis::lookUp(reg, map, map.take(0));
  EXPECT_EQ(found.line, "(+ a b,0,x, y)");
  EXPECT_EQ(found.lineNumber, 1u);
  TermAnalysis::TermMap other("+ a c");
  EXPECT_FALSE(TermAnalysis::lookUp(reg, other, other.take(0)).found());
  // The first line does not match, so the lookup goes on to the second and stops there.
  TempDir::write(reg, "(x,0,x, y)\nno paren\n");
  try {
    TermAnalysis::lookUp(reg, other, other.take(0));
    FAIL();
  } catch (const Failure::Error& e) {
    // rfind with position 0 tests for a prefix, so only the file and line part of the message is
    // fixed here.
    EXPECT_EQ(std::string(e.what()).rfind(reg + ":2: ", 0), 0u) << e.what();
  }
}

}  // namespace
