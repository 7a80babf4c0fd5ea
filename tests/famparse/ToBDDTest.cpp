/*
 * Checks the text rendering of prefix terms, with or without an "x =" definition in front, and the
 * character tests for constants, digits, letters and names. Input that has no rendering gives a
 * single blank, which also turns up inside a larger result when only one operand fails.
 */
#include "famparse/ToBDD.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ToBDD, RendersPrefixTermsAndDefinitions) {
  struct Case {
    std::string input;
    std::string rendered;
  };
  // The last word is the right operand and everything between the operator and it is the left one.
  // In ". b . c a" the left part is "b . c", which is no prefix term, so the result is "DOT( ,a)".
  // With "+ a" nothing is left over and the left operand is empty.
  const Case cases[] = {
      {"+ b a", "PLUS(b,a)"},
      {"+ + c b a", "PLUS(PLUS(c,b),a)"},
      {". b a", "DOT(b,a)"},
      {"+ 1 0", "PLUS(oneSet,zeroSet)"},
      {". b . c a", "DOT( ,a)"},
      {"+ . d c . b a", "PLUS(DOT( ,b),a)"},
      {"+ basic_screen . player camera", "PLUS( ,camera)"},
      {"+ a", "PLUS(,a)"},
      {"camera", "camera"},
      {"  camera\t", "camera"},
      {"mp3", "mp3"},
      {"basic_screen", " "},
      {"caf\u00e9", " "},
      {"3d", " "},
      {"error", "error"},
      {"x = + b a", "x  = PLUS(b,a)"},
      {"x = 1", "x  =  "},
      {"x=1", "x = oneSet"},
      {"a=b=0", "a = b = zeroSet"},
      {"=", " = "},
      {"+ a=b c", "+ a =  "},  // the '=' is looked at first
      {"0", "zeroSet"},
      {"1", "oneSet"},
      {" 0", " "},
      {"1 ", " "},
      {"", ""},
      {"+ + + + d c b a", "PLUS(PLUS(PLUS(PLUS(,d),c),b),a)"},
      // No rendering of their own: the blank marker.
      {"   ", " "},
      {"+", " "},
      {".", " "},
  };
  for (const Case& c : cases) EXPECT_EQ(ToBDD::toBDD(c.input), c.rendered) << "input '" << c.input << "'";
}

TEST(ToBDD, CharacterClassesAreAsciiWithoutUnderscore) {
  for (char c : std::string("01")) EXPECT_TRUE(ToBDD::isConstant(c));
  for (char c : std::string("2a_ ")) EXPECT_FALSE(ToBDD::isConstant(c));
  for (char c : std::string("0123456789")) EXPECT_TRUE(ToBDD::isDigit(c));
  for (char c : std::string("a/:")) EXPECT_FALSE(ToBDD::isDigit(c));
  for (char c : std::string("azAZ")) EXPECT_TRUE(ToBDD::isLetter(c));
  // These include the ASCII neighbours of A, Z, a and z, which catch a range that is off by one.
  for (char c : std::string("_0@[`{\xc3")) EXPECT_FALSE(ToBDD::isLetter(c));
  EXPECT_TRUE(ToBDD::isLetters(""));
  EXPECT_TRUE(ToBDD::isLetters("abZ"));
  EXPECT_FALSE(ToBDD::isLetters("a_b"));
  EXPECT_TRUE(ToBDD::isNumbers(""));
  EXPECT_TRUE(ToBDD::isNumbers("0815"));
  EXPECT_FALSE(ToBDD::isNumbers("08a"));
  for (const char* yes : {"", "a", "x12", "mp3", "ABc"}) EXPECT_TRUE(ToBDD::isLettersNumbers(yes)) << yes;
  // Digits may only follow the letters: x12 passes, a1b and 12 do not.
  for (const char* no : {"3d", "a1b", "basic_screen", "_", "12", "caf\u00e9", "a b"})
    EXPECT_FALSE(ToBDD::isLettersNumbers(no)) << no;
}

}  // namespace
