#include "register/Text.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(Text, WhiteSpaceIsExactlyTheListedSet) {
  const char32_t space[] = {U' ', U'\t', U'\n', U'\v', U'\f', U'\r', 0x00A0, 0x1680, 0x180E,
                            0x2000, 0x2005, 0x200A, 0x202F, 0x205F, 0x3000};
  for (char32_t c : space) EXPECT_TRUE(Text::isWhiteSpace(c)) << std::hex << unsigned(c);
  // Zero-width and line/paragraph separators are not among them.
  const char32_t other[] = {U'a', U'_', 0x200B, 0x2028, 0x2029, 0x0085, 0x001C, 0xFEFF, 0x1FFF, 0x200C};
  for (char32_t c : other) EXPECT_FALSE(Text::isWhiteSpace(c)) << std::hex << unsigned(c);
}

TEST(Text, LettersAreTheUnicodeLetterCategories) {
  const char32_t letters[] = {U'a', U'Z', 0x00E9 /* é */, 0x00DF /* ß */, 0x03A9 /* Ω */,
                              0x01C5 /* Dž, Lt */, 0x02B0 /* ʰ, Lm */, 0x4E2D /* 中, Lo */};
  for (char32_t c : letters) EXPECT_TRUE(Text::isUnicodeLetter(c)) << std::hex << unsigned(c);
  const char32_t others[] = {U'_', U'1', U'-', 0x0301 /* combining acute */, 0x2160 /* Ⅰ, Nl */,
                             0x00B2 /* ² */, U' '};
  for (char32_t c : others) EXPECT_FALSE(Text::isUnicodeLetter(c)) << std::hex << unsigned(c);
}

TEST(Text, SplitsIntoWordsAndJoinsWithOneBlank) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", {}},
      {" \t ", {}},
      {"  bf   camera  % x", {"bf", "camera", "%", "x"}},
      {"bf\tcamera", {"bf", "camera"}},
      {"a\xc2\xa0" "b\xe3\x80\x80" "c\r", {"a", "b", "c"}},  // no-break space, ideographic space, CR
      {"caf\xc3\xa9 \xce\xa9", {"caf\xc3\xa9", "\xce\xa9"}},
      {"a\xe2\x80\x8b" "b", {"a\xe2\x80\x8b" "b"}},  // zero-width space does not split
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text::splitWords(c.text), c.words) << c.text;
    EXPECT_EQ(Text::hasWord(c.text), !c.words.empty());
    EXPECT_EQ(Text::firstWord(c.text), c.words.empty() ? "" : c.words.front());
    EXPECT_EQ(Text::collapseWhiteSpace(c.text), Text::joinWords(c.words)) << c.text;
  }
  EXPECT_EQ(Text::joinWords({"my", "phone"}), "my phone");
  EXPECT_EQ(Text::joinWords({}), "");
}

TEST(Text, UpperCaseIsTheOneToOneMapping) {
  EXPECT_EQ(Text::upperCase("touch_screen2"), "TOUCH_SCREEN2");
  EXPECT_EQ(Text::upperCase("caf\xc3\xa9"), "CAF\xc3\x89");  // é -> É
  EXPECT_EQ(Text::upperCase("stra\xc3\x9f" "e"), "STRA\xc3\x9f" "E");  // ß has no one-character form
  EXPECT_EQ(Text::upperCase("i"), "I");  // the same in every locale (no Turkish dotted I)
  EXPECT_EQ(Text::upperCase("PLUS(a, b)"), "PLUS(A, B)");
}

TEST(Text, ValidatesUtf8) {
  EXPECT_TRUE(Text::isValidUtf8("caf\xc3\xa9"));
  for (std::string bad : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"})
    EXPECT_FALSE(Text::isValidUtf8(bad));
}

// The checks step over ASCII eight bytes at a time: a bad byte, a NUL or a
// character of several bytes at any place of a long line, the last bytes
// included, is still seen.
TEST(Text, ValidatesEveryPlaceOfALongLine) {
  const std::string plain = "(camera,0,camera, takes pictures)";
  EXPECT_TRUE(Text::isValidUtf8(plain));
  EXPECT_TRUE(Text::isNulFreeUtf8(plain));
  for (std::size_t at = 0; at <= plain.size(); ++at) {
    SCOPED_TRACE(at);
    const std::string head = plain.substr(0, at);
    const std::string tail = plain.substr(at);
    const std::string bad = head + "\xff" + tail;
    EXPECT_FALSE(Text::isValidUtf8(bad));
    EXPECT_FALSE(Text::isNulFreeUtf8(bad));
    const std::string cut = head + "\xc3";
    EXPECT_FALSE(Text::isValidUtf8(cut));
    const std::string nul = head + std::string(1, '\0') + tail;
    EXPECT_TRUE(Text::isValidUtf8(nul));
    EXPECT_FALSE(Text::isNulFreeUtf8(nul));
    const std::string accented = head + "\xc3\xa9" + tail;
    EXPECT_TRUE(Text::isValidUtf8(accented));
    EXPECT_TRUE(Text::isNulFreeUtf8(accented));
  }
}

TEST(Text, ConvertsFromAndToTheLocale) {
  std::string out;
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  EXPECT_TRUE(Text::fromLocale("plain ascii", out));
  EXPECT_EQ(out, "plain ascii");
  EXPECT_FALSE(Text::fromLocale("caf\xc3\xa9", out));
  EXPECT_FALSE(Text::toLocale("caf\xc3\xa9", out));
  std::string inPlace = "caf\xc3\xa9";
  EXPECT_FALSE(Text::fromLocale(inPlace));
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  EXPECT_TRUE(Text::fromLocale(inPlace));
  EXPECT_EQ(inPlace, "caf\xc3\xa9");
  inPlace = std::string("a\0", 2);
  EXPECT_FALSE(Text::fromLocale(inPlace));
  EXPECT_TRUE(Text::fromLocale("caf\xc3\xa9", out));
  EXPECT_EQ(out, "caf\xc3\xa9");
  EXPECT_FALSE(Text::fromLocale(std::string("a\0", 2), out));
  EXPECT_TRUE(Text::toLocale("caf\xc3\xa9", out));
  EXPECT_EQ(out, "caf\xc3\xa9");
}

}  // namespace
