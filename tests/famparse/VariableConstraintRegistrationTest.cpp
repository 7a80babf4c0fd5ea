/*
 * Checks how spec lines become register lines of the form (code,type,definition,description). The
 * basic feature and family builders are each run over a table of lines, and tupleMe is checked on
 * both kinds of line with its wider spacing. A line of the wrong kind gives a single blank,
 * whereas one of the right kind that lacks its code or percent sign raises a failure.
 */
#include "famparse/Variable_Constraint_Registration.h"

#include <gtest/gtest.h>

#include <string>

#include "Failures.h"
#include "register/Failure.h"

namespace {

namespace VCR = Variable_Constraint_Registration;

// Pairs an input with its expected output; the removeSpace and tupleMe tests reuse it for plain
// text and spaced columns.
struct Built {
  std::string line;
  std::string registerLine;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Built.
// Without it a parameter would be printed as raw bytes.
void PrintTo(const Built& b, std::ostream* os) { *os << Failure::quote(b.line); }

class BasicFeatureLine : public ::testing::TestWithParam<Built> {};

TEST_P(BasicFeatureLine, BuildsItsRegisterLine) {
  EXPECT_EQ(VCR::prepareRegisterLineBF(GetParam().line), GetParam().registerLine);
}

// The code is the second blank-separated word and the description is all that follows the first
// percent sign. The two are found independently, so in "bf camera%pictures" the code is the whole
// word camera%pictures while the description is still pictures. Words between the code and the
// percent sign are dropped, as is "= y" in "bf x = y % d".
INSTANTIATE_TEST_SUITE_P(
    Lines, BasicFeatureLine,
    ::testing::Values(Built{"bf camera % takes pictures", "(camera,0,camera, takes pictures)"},
                      Built{"bf   camera   big%x", "(camera,0,camera,x)"},
                      Built{"  bf   camera   % x", "(camera,0,camera, x)"},
                      Built{"bf\tcamera % x", "(camera,0,camera, x)"},
                      Built{"bf camera%pictures", "(camera%pictures,0,camera%pictures,pictures)"},
                      Built{"bf x = y % d", "(x,0,x, d)"}, Built{"bf x %", "(x,0,x,)"},
                      Built{"bf x % a, (b) % c\r", "(x,0,x, a, (b) % c\r)"},
                      Built{"bf caf\u00e9 % \u00e9t\u00e9", "(caf\u00e9,0,caf\u00e9, \u00e9t\u00e9)"},
                      // Not a basic feature line: the blank marker.
                      Built{"bfx camera % d", " "}, Built{"BF camera % d", " "}, Built{"", " "}));

class FamilyLine : public ::testing::TestWithParam<Built> {};

TEST_P(FamilyLine, BuildsItsRegisterLine) {
  EXPECT_EQ(VCR::prepareRegisterLineFamily(GetParam().line), GetParam().registerLine);
}

// The definition is turned into prefix form with the operands reversed, and the dot binds tighter
// than the plus: "a + bf . c" becomes "+ . c bf a". The type is 2 when there is a plus and 1
// otherwise, and a plus in the description counts too, so "camera % one + two" gets 2. The
// description starts at the first percent sign of the line even when that stands before the equals
// sign, which is why "x % note = a" has " note = a" as description. An empty or malformed
// expression gives the word error as definition.
INSTANTIATE_TEST_SUITE_P(
    Lines, FamilyLine,
    ::testing::Values(
        Built{"mobile = camera . player + basic_screen % the phone",
              "(mobile,2,+ basic_screen . player camera, the phone)"},
        Built{"media = camera . player % media unit", "(media,1,. player camera, media unit)"},
        Built{"my   phone = camera % one + two", "(my phone,2,camera, one + two)"},
        Built{"x = a . b % one + two", "(x,2,. b a, one + two)"},
        Built{"x = camera player % d", "(x,1,cameraplayer, d)"},
        Built{"x = a\t+ b % d", "(x,2,a, d)"}, Built{"x = a+b% d", "(x,2,+ b a, d)"},
        Built{"x =% d", "(x,1,error, d)"}, Built{"x =    % d", "(x,1,error, d)"},
        Built{"x = + a % d", "(x,2,error, d)"},
        // Operands named like the word bf are kept.
        Built{"x = abf + c % d", "(x,2,+ c abf, d)"}, Built{"x = bf + a % d", "(x,2,+ a bf, d)"},
        Built{"x = a + bf . c % d", "(x,2,+ . c bf a, d)"},
        Built{"x % note = a", "(x % note,1,a, note = a)"}, Built{"x = a % b % c", "(x,1,a, b % c)"},
        Built{"= a % d", "(,1,a, d)"}, Built{"  \t = a % d", "(,1,a, d)"}, Built{"x = a %", "(x,1,a,)"},
        Built{"x = a % d\r", "(x,1,a, d\r)"}, Built{"x\r = a % d", "(x,1,a, d)"},
        Built{"note % a=b", "(note % a,1,b, a=b)"}, Built{"x = ( a + b ) . c % d,e", "(x,2,. c + b a, d,e)"},
        Built{"x = a + b = c % d", "(x,2,+ b a, d)"},
        // Without '=' there is no family line.
        Built{"a + b % d", " "}, Built{"plain text", " "}));

TEST(RegisterLineBuilders, StopWhenCodeOrDescriptionIsMissing) {
  EXPECT_EQ(failureOf([] { VCR::prepareRegisterLineBF("bf"); }), "basic feature line has no code after 'bf'");
  EXPECT_EQ(failureOf([] { VCR::prepareRegisterLineBF("  bf  "); }), "basic feature line has no code after 'bf'");
  EXPECT_EQ(failureOf([] { VCR::prepareRegisterLineBF("bf x"); }), "basic feature line has no '%'");
  EXPECT_EQ(failureOf([] { VCR::prepareRegisterLineFamily("x = a"); }), "family line has no '%'");
  // tupleMe passes on the failures of both builders with the same messages.
  EXPECT_EQ(failureOf([] { VCR::tupleMe("bf"); }), "basic feature line has no code after 'bf'");
  EXPECT_EQ(failureOf([] { VCR::tupleMe("x = a + b"); }), "family line has no '%'");
}

// Only the space character is dropped; tabs and no-break spaces stay, and so does everything from
// the percent sign on.
TEST(RemoveSpace, DropsBlanksUpToTheFirstPercent) {
  const Built cases[] = {
      {"", ""},
      {" a + b ", "a+b"},
      {"a\t+ b", "a\t+b"},
      {"camera player", "cameraplayer"},
      {"a + b % c d", "a+b% c d"},
      {"% a b", "% a b"},
      {" abf + c ", "abf+c"},
      {" bf + a", "bf+a"},
      {"x bf y", "xbfy"},
      {"a\xc2\xa0 b", "a\xc2\xa0" "b"},
  };
  for (const Built& c : cases) EXPECT_EQ(VCR::removeSpace(c.line), c.registerLine) << "text '" << c.line << "'";
}

TEST(TupleMe, SpacesTheColumns) {
  // The spacing differs by kind of line and is compared exactly: a family line starts with a
  // blank, and type 1 has two blanks on either side where type 2 has one.
  const Built cases[] = {
      {"bf camera % takes pictures", "( camera, 0 , camera ,  takes pictures ) "},
      {"media = camera + player % both", " ( media , 2 , + player camera ,  both ) "},
      {"media = camera . player % d", " ( media ,  1  , . player camera ,  d ) "},
      {"the phone", " "},
      {"a + b", " "},
  };
  for (const Built& c : cases) EXPECT_EQ(VCR::tupleMe(c.line), c.registerLine) << "line '" << c.line << "'";
}

}  // namespace
