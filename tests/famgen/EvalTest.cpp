/*
 * Checks how Eval renders prefix terms made of the constants 0 and 1 as nested PLUS and DOT calls,
 * and which malformed terms throw Failure::Error. Most tests hand the text to eval; one builds a
 * TermMap and calls appendGround on it directly.
 */
#include "famgen/Eval.h"

#include <gtest/gtest.h>

#include <random>

#include "famgen/TermAnalysis.h"
#include "register/Failure.h"

namespace {

struct Case {
  const char* term;
  const char* expression;  // nullptr: famgen stops
};

class EvalCases : public testing::TestWithParam<Case> {};

TEST_P(EvalCases, RendersGroundTerms) {
  const Case& c = GetParam();
  if (c.expression == nullptr) {
    EXPECT_THROW(Eval::eval(c.term), Failure::Error);
  } else {
    EXPECT_EQ(Eval::eval(c.term), c.expression);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terms, EvalCases,
    testing::Values(Case{"0", "zeroSet"}, Case{"1", "oneSet"},
                    Case{"+ + 0 0 1", "PLUS(PLUS(zeroSet, zeroSet), oneSet)"},
                    Case{". + 0 1 1", "DOT(PLUS(zeroSet, oneSet), oneSet)"},
                    Case{"+ 1 0 1", "PLUS(oneSet, zeroSet)"},
                    // eval looks at the first character, not the first word.
                    Case{"+0 1", "PLUS(zeroSet, oneSet)"},
                    Case{"", nullptr}, Case{" + 0 1", nullptr}, Case{"01", nullptr},
                    Case{"0 ", nullptr}, Case{"+ 0", nullptr}, Case{"+ é 1", nullptr},
                    Case{"+ 2x 1", nullptr}, Case{"2x", nullptr}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Eval, UpperCaseConstantsForOperandsOfTermsWithNames) {
  std::string text = ". + 1 0 1";
  TermAnalysis::TermMap map(text);
  std::string out;
  // The flag true selects ONESET and ZEROSET, where eval writes oneSet and zeroSet.
  Eval::appendGround(map, map.take(0), true, out);
  EXPECT_EQ(out, "DOT(PLUS(ONESET, ZEROSET), ONESET)");
}

TEST(Eval, DeepNestingNeedsNoStack) {
  const int depth = 100000;
  std::string term, expected;
  // With a depth of 2 the term would be "+ + 0 1 1" and the result "PLUS(PLUS(zeroSet, oneSet),
  // oneSet)". The nesting is all in the left operand, so a recursive reading would go 100000 calls
  // deep.
  for (int i = 0; i < depth; ++i) {
    term += "+ ";
    expected += "PLUS(";
  }
  term += "0";
  expected += "zeroSet";
  for (int i = 0; i < depth; ++i) {
    term += " 1";
    expected += ", oneSet)";
  }
  EXPECT_EQ(Eval::eval(term), expected);
}

}  // namespace
