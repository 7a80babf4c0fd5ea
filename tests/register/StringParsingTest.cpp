/*
 * Pins down the ASCII-only rules of the StringParsing checks on single characters and whole
 * strings; the cases are independent and need no setup.
 */
#include "register/StringParsing.h"

#include <gtest/gtest.h>

namespace {

TEST(StringParsing, LettersNumbersIsLettersThenDigitsOnly) {
  // Underscore counts as a letter, so "a_b_2" is the letters "a_b_" followed by the digit 2.
  for (const char* yes : {"", "camera", "basic_screen", "_", "___", "a_b_2", "x12", "mp3", "error"})
    EXPECT_TRUE(StringParsing::isLettersNumbers(yes)) << yes;
  // "a1b" fails because a letter follows a digit, while "12" and "0" fail because digits need a
  // letter before them.
  for (const char* no : {"3a", "a1b", "12", "a-b", "a.b", "a b", "caf\xc3\xa9", "+", "0"})
    EXPECT_FALSE(StringParsing::isLettersNumbers(no)) << no;
}

TEST(StringParsing, CharacterClassesAreAscii) {
  EXPECT_TRUE(StringParsing::isLetter('_'));
  EXPECT_FALSE(StringParsing::isLetter('\xc3'));
  EXPECT_FALSE(StringParsing::isLetter('1'));
  EXPECT_TRUE(StringParsing::isConstant('0'));
  EXPECT_TRUE(StringParsing::isConstant('1'));
  EXPECT_FALSE(StringParsing::isConstant('2'));
  EXPECT_TRUE(StringParsing::isDigit('9'));
  EXPECT_FALSE(StringParsing::isDigit('a'));
  // Empty text passes, as no character breaks the rule.
  EXPECT_TRUE(StringParsing::isLetters(""));
  EXPECT_TRUE(StringParsing::isLetters("ab_C"));
  EXPECT_FALSE(StringParsing::isLetters("ab1"));
  EXPECT_TRUE(StringParsing::isNumbers(""));
  EXPECT_TRUE(StringParsing::isNumbers("0123"));
  EXPECT_FALSE(StringParsing::isNumbers("12a"));
}

}  // namespace
