/*
 * Pins down how a spec line is classified and cut into terms. A line whose first word is exactly
 * bf has type 0, any other line with an equals sign type 1, and the rest type 2. Both term
 * functions cut at the first equals sign and raise Failure::Error when there is none.
 */
#include "famparse/LineSpecAnalysis.h"

#include <gtest/gtest.h>

#include <string>

#include "register/Failure.h"

namespace {

TEST(GetTypeLSA, ClassifiesByFirstWordThenEquals) {
  struct Case {
    std::string line;
    int type;
  };
  const Case cases[] = {
      {"bf camera % takes pictures", 0},
      {"  bf camera", 0},
      {"bf\tcamera % x", 0},
      {"\xe2\x80\x83" "bf camera % x", 0},  // em space before bf
      {"bf x = y % d", 0},
      {"bf", 0},
      {"bfx = y % d", 1},
      {"BF camera % d", 2},
      {"Bf x = y", 1},
      {"bf: camera", 2},
      {"media = camera + player % both", 1},
      {"note % a=b", 1},
      {"the phone is defined below", 2},
      // Lines without a word are other lines.
      {"", 2},
      {"   \t", 2},
      {"\r", 2},
      {"\xc2\xa0", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(LineSpecAnalysis::getTypeLSA(c.line), c.type) << "line '" << c.line << "'";
}

TEST(TermsLSA, SplitAtTheFirstEqualsAndThePercentAfterIt) {
  EXPECT_EQ(LineSpecAnalysis::getLeftTermLSA(" my phone = a + b % d"), " my phone ");
  EXPECT_EQ(LineSpecAnalysis::getRightTermLSA(" my phone = a + b % d"), " a + b ");
  EXPECT_EQ(LineSpecAnalysis::getLeftTermLSA("x % note = a"), "x % note ");
  EXPECT_EQ(LineSpecAnalysis::getRightTermLSA("x % note = a"), " a");
  // The percent search starts behind the first equals sign, so the right term ends before "% c"
  // and keeps the second equals sign.
  EXPECT_EQ(LineSpecAnalysis::getRightTermLSA("x = a = b % c % d"), " a = b ");
  EXPECT_EQ(LineSpecAnalysis::getLeftTermLSA("= a"), "");
  EXPECT_EQ(LineSpecAnalysis::getRightTermLSA("x ="), "");
}

TEST(TermsLSA, StopOnALineWithoutEquals) {
  for (auto split : {LineSpecAnalysis::getLeftTermLSA, LineSpecAnalysis::getRightTermLSA}) {
    try {
      split("bf camera % x");
      // A call that returns normally would skip the catch block and let the test pass unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const Failure::Error& e) {
      EXPECT_STREQ(e.what(), "line has no '='");
    }
  }
}

}  // namespace
