/*
 * Checks the translation of infix terms with '+' and '.' into prefix terms, both the finished text
 * from prefixMe and the text and end position that single rules give. Fixed rows pin down
 * grouping, names and what is dropped when the rest cannot be read. Random inputs then run through
 * the library's rules and through the recursive Reference class, which must agree on success, text
 * and end. The long tests build their expected texts with loops instead, because Reference could
 * run out of stack at those sizes.
 */
#include "famparse/Infix2Prefix.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "register/Failure.h"
#include "register/Text.h"

namespace {

using Infix2Prefix::Match;
using Infix2Prefix::prefixMe;
using Infix2Prefix::run;

struct Translation {
  std::string input;
  std::string prefix;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// Translation. It prints the input alone when a parameter is reported.
void PrintTo(const Translation& t, std::ostream* os) { *os << Failure::quote(t.input); }

class PrefixMe : public ::testing::TestWithParam<Translation> {};

TEST_P(PrefixMe, GivesThePrefixTermOfTheLongestReadableBeginning) {
  EXPECT_EQ(prefixMe(GetParam().input), GetParam().prefix) << "input '" << GetParam().input << "'";
}

// Grouping, the dropped rests and the name rules, one row per behaviour.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PrefixMe,
    ::testing::Values(
        Translation{"a", "a"}, Translation{"a+b", "+ b a"}, Translation{"a+b+c", "+ + c b a"},
        Translation{"a+b+c+d", "+ + + d c b a"}, Translation{"a.b", ". b a"}, Translation{"a.b.c", ". b . c a"},
        Translation{"a.b.c.d", ". b . c . d a"}, Translation{"a.b+c", "+ c . b a"},
        Translation{"a+b.c", "+ . c b a"}, Translation{"(a+b).c", ". c + b a"},
        Translation{"a.(b+c)", ". + c b a"}, Translation{"(a+b)+c", "+ c + b a"},
        Translation{"a+(b+c)", "+ + c b a"}, Translation{"(a.b).c", ". c . b a"},
        Translation{"a.(b.c)", ". . c b a"}, Translation{"((a))", "a"}, Translation{"1+0", "+ 0 1"},
        Translation{"0.1", ". 1 0"}, Translation{"media.(1+gps)", ". + gps 1 media"},
        Translation{"(X+1).calling_feature.(keypad+1).Y", ". calling_feature . + 1 keypad . Y + 1 X"},
        Translation{"", "error"}, Translation{"a+", "a"}, Translation{"a.", "a"}, Translation{"(a", "error"},
        Translation{"(a+)", "error"}, Translation{"a+(b)", "+ b a"}, Translation{"a)b", "a"},
        Translation{"a..b", "a"}, Translation{"a++b", "a"}, Translation{"+a", "error"},
        Translation{".a", "error"}, Translation{"()", "error"}, Translation{"(a)(b)", "a"},
        Translation{"a+(b", "a"}, Translation{"a+(b+)", "a"}, Translation{"2", "error"},
        Translation{"10", "1"}, Translation{"123", "1"}, Translation{"1a", "1"}, Translation{"00", "0"},
        Translation{"a1", "a1"}, Translation{"ab12cd", "ab12"}, Translation{"mp3player", "mp3"},
        Translation{"a_b_c", "a_b_c"}, Translation{"ab_cd_ef12", "ab_cd_ef12"}, Translation{"a__b", "a"},
        Translation{"_a", "error"}, Translation{"a_", "a"}, Translation{"a_1", "a"}, Translation{"a1_b", "a1"},
        Translation{"a_b_1", "a_b"}, Translation{"caf\u00e9+b", "+ b caf\u00e9"},
        Translation{"\u03a9mega.b", ". b \u03a9mega"}, Translation{"a\u0301", "a"}, Translation{"a b", "a"},
        Translation{"a=b", "a"}, Translation{"error", "error"},
        // Letters of every letter category, and what is no letter or digit.
        Translation{"\u01c5x+b", "+ b \u01c5x"},        // Lt
        Translation{"\u02b0x.\u05d0", ". \u05d0 \u02b0x"},  // Lm, Lo
        Translation{"x\u00b2", "x"},                     // superscript two is no digit
        Translation{"x\u0663", "x"},                     // Arabic-Indic digit
        Translation{"\u2160", "error"},                  // Roman numeral: alphabetic, no letter
        Translation{"a\tb", "a"}, Translation{"a\xc2\xa0+b", "a"}));

// This overload appends without clearing, also on failure: an unreadable term puts "error" behind
// the text already there.
TEST(PrefixMeInto, AppendsToWhatTheTextHolds) {
  std::string out = "(x,2,";
  Infix2Prefix::prefixMe("a+b.(c+d)", out);
  EXPECT_EQ(out, "(x,2,+ . + d c b a");
  out = "(x,1,";
  Infix2Prefix::prefixMe("+a", out);
  EXPECT_EQ(out, "(x,1,error");
}

// What the rules themselves yield, blanks included.
TEST(Rules, YieldTheirTextsWithTheBlanksTheyJoinWith) {
  // The blanks come from the way the rules nest. For "a+b", term gives " a" and " b", exprPrime
  // makes "+   b" from the second, and expr joins the two with one more blank to "+   b  a".
  struct Case {
    Infix2Prefix::Rule rule;
    std::string input;
    std::string text;
  };
  const Case cases[] = {
      {Infix2Prefix::expr, "a+b", "+   b  a"},
      {Infix2Prefix::expr, "a", "  a"},
      {Infix2Prefix::expr, "(a)", "    a"},
      {Infix2Prefix::exprPrime, "+b", "+   b"},
      {Infix2Prefix::exprPrime, "", ""},
      {Infix2Prefix::exprPrime, "b", ""},
      {Infix2Prefix::term, "a.b.c", ". b . c  a"},
      {Infix2Prefix::term, "a", " a"},
      {Infix2Prefix::termPrime, ".b", ". b "},
      {Infix2Prefix::termPrime, "+b", ""},
      {Infix2Prefix::factor, "(a+b)", "+   b  a"},
      {Infix2Prefix::factor, "1a", "1"},
      {Infix2Prefix::factor, "(a", "error"},
      {Infix2Prefix::factor, "+", "error"},
      {Infix2Prefix::lettersNumbers, "ab_cd12x", "ab_cd12"},
      {Infix2Prefix::lettersNumbers, "1", "error"},
      {Infix2Prefix::letters, "ab_c", "ab"},
      {Infix2Prefix::letters, "\u00e9t\u00e91", "\u00e9t\u00e9"},
      {Infix2Prefix::letters, "_", "error"},
      {Infix2Prefix::numbers, "123a", "123"},
      {Infix2Prefix::numbers, "a", ""},
      {Infix2Prefix::underscore, "_a", "_"},
      {Infix2Prefix::underscore, "a", "error"},
      {Infix2Prefix::pls, "+", "+"},
      {Infix2Prefix::pls, ".", "error"},
      {Infix2Prefix::dt, ".", "."},
      {Infix2Prefix::dt, "+", "error"},
      {Infix2Prefix::op, "+a", "+"},
      {Infix2Prefix::op, ".a", "."},
      {Infix2Prefix::op, "a", "error"},
      {Infix2Prefix::lang, "a + (b.c_9)0%x", "a + (b.c_9)0"},
      {Infix2Prefix::lang, "%", "error"},
      {Infix2Prefix::lang, "a=b", "a"},
      {Infix2Prefix::lang, "\u00e9", "error"},
      {Infix2Prefix::undescr, "x = a%d", "error"},
      {Infix2Prefix::undescr, "bf x % d", "bf x "},
      {Infix2Prefix::undescr, "bf x", "error"},
      {Infix2Prefix::descr, "bf x % takes pictures", " takes pictures"},
      {Infix2Prefix::descr, "bf x %", "error"},
      {Infix2Prefix::descr, "bf x %%", "error"},
  };
  // run gives "error" where a rule finds no match, which differs from an empty match: exprPrime on
  // "b" succeeds with "".
  for (const Case& c : cases) EXPECT_EQ(run(c.rule, c.input), c.text) << "input '" << c.input << "'";
}

// An end is counted in bytes from the start of the whole input, not from the position where the
// rule began.
TEST(Rules, StopWhereTheyStopReading) {
  // The group after '+' is not closed, so the '+' is given back too and reading ends behind "a".
  EXPECT_EQ(Infix2Prefix::expr("a+(b", 0)->end, 1u);
  // Starting at 2, the rule reads "(a.b)+c" and stops at the '%' in position 9.
  EXPECT_EQ(Infix2Prefix::expr("x=(a.b)+c%", 2)->end, 9u);
  EXPECT_EQ(Infix2Prefix::termPrime("a.b+c", 1)->end, 3u);
  EXPECT_EQ(Infix2Prefix::exprPrime("a+b.c)", 1)->end, 5u);
  EXPECT_EQ(Infix2Prefix::factor("((a))b", 0)->end, 5u);
  EXPECT_EQ(Infix2Prefix::lettersNumbers("a_b_1", 0)->end, 3u);
  // The '%' counts as read although it is not part of the text, so the end is 3 and not 2.
  EXPECT_EQ(Infix2Prefix::undescr("ab%cd", 0)->end, 3u);
  // Starting at the end of the input leaves no factor to read, so there is no match.
  EXPECT_FALSE(Infix2Prefix::expr("a", 1).has_value());
}

// A direct transcription of the backtracking rules (recursive, so only for
// small inputs), against which the stack machine is compared.
class Reference {
 public:
  explicit Reference(std::string_view in) : in_(in) {}
  using R = std::optional<Match>;

  // rest is used without a test because exprPrime has an empty match to fall back on; only a
  // missing first term makes expr fail.
  R expr(std::size_t p) {
    R t = term(p);
    if (!t) return {};
    R rest = exprPrime(t->end);
    return Match{rest->text + " " + t->text, rest->end};
  }
  // The inner rest goes in front of the term, which reverses the operands of a sum: "a+b+c"
  // becomes "+ + c b a".
  R exprPrime(std::size_t p) {
    if (at(p) == '+') {
      if (R t = term(p + 1)) {
        R inner = exprPrime(t->end);
        return Match{"+ " + inner->text + " " + t->text, inner->end};
      }
    }
    // Returning p, not p + 1, gives back a '+' that no term follows, so "a+" reads as "a".
    return Match{"", p};
  }
  R term(std::size_t p) {
    R f = factor(p);
    if (!f) return {};
    R rest = termPrime(f->end);
    return Match{rest->text + " " + f->text, rest->end};
  }
  // Here the factor goes before the inner rest, the opposite of exprPrime, so later factors keep
  // their order and the first one comes last: "a.b.c" becomes ". b . c a".
  R termPrime(std::size_t p) {
    if (at(p) == '.') {
      if (R f = factor(p + 1)) {
        R inner = termPrime(f->end);
        return Match{". " + f->text + " " + inner->text, inner->end};
      }
    }
    return Match{"", p};
  }
  // A group counts only with its ')'. If that is missing, the later alternatives fail on '(' as
  // well, so the whole factor has no match. A digit 1 or 0 is taken alone, which makes "10" read
  // as "1".
  R factor(std::size_t p) {
    if (at(p) == '(') {
      if (R e = expr(p + 1); e && at(e->end) == ')') return Match{e->text, e->end + 1};
    }
    if (at(p) == '1') return Match{"1", p + 1};
    if (at(p) == '0') return Match{"0", p + 1};
    return lettersNumbers(p);
  }
  // An underscore belongs to the name only if another name part follows; otherwise reading ends
  // before it. In "a_b_1" the part after the second '_' begins with a digit, so the result is
  // "a_b" with end 3. Digits close a name, so "a1_b" gives "a1".
  R lettersNumbers(std::size_t p) {
    R l = letters(p);
    if (!l) return {};
    if (at(l->end) == '_') {
      if (R inner = lettersNumbers(l->end + 1)) return Match{l->text + "_" + inner->text, inner->end};
    }
    std::size_t e = l->end;
    while (at(e) >= '0' && at(e) <= '9') ++e;
    return Match{l->text + std::string(in_.substr(l->end, e - l->end)), e};
  }
  // Decoding into next first lets e stay before a character that is no letter, so the match ends
  // on a character boundary.
  R letters(std::size_t p) {
    std::size_t e = p;
    while (e < in_.size()) {
      std::size_t next = e;
      if (!Text::isUnicodeLetter(Text::decodeAt(in_, next))) break;
      e = next;
    }
    if (e == p) return {};
    return Match{std::string(in_.substr(p, e - p)), e};
  }

 private:
  // Past the end this gives '\0', which equals none of the characters the rules look for, so they
  // can look ahead without a length test.
  char at(std::size_t p) const { return p < in_.size() ? in_[p] : '\0'; }
  std::string_view in_;
};

TEST(Rules, AgreeWithTheBacktrackingRulesOnRandomTerms) {
  // The blank and "=" are read by none of these rules, so they cut a reading short in the middle.
  // The é takes two bytes, which also tests that ends are counted in bytes.
  const std::vector<std::string> pieces = {"a", "b", "\u00e9", "_", "0", "1", "7", "+", ".", "(", ")", " ", "="};
  std::mt19937 random(20240521);
  for (int round = 0; round < 20000; ++round) {
    std::string input;
    // Lengths run from 0 to 13 pieces, so the empty input occurs too and the recursion of
    // Reference stays shallow.
    std::size_t length = random() % 14;
    for (std::size_t i = 0; i < length; ++i) input += pieces[random() % pieces.size()];
    Reference reference(input);
    struct Pair {
      Infix2Prefix::Rule rule;
      std::optional<Match> expected;
    };
    const Pair pairs[] = {
        {Infix2Prefix::expr, reference.expr(0)},         {Infix2Prefix::exprPrime, reference.exprPrime(0)},
        {Infix2Prefix::term, reference.term(0)},         {Infix2Prefix::termPrime, reference.termPrime(0)},
        {Infix2Prefix::factor, reference.factor(0)},     {Infix2Prefix::lettersNumbers, reference.lettersNumbers(0)},
    };
    for (const Pair& p : pairs) {
      std::optional<Match> got = p.rule(input, 0);
      // Presence is compared before the texts because a name may itself read "error", which run
      // could not tell from a failure; it also guards the two dereferences below.
      ASSERT_EQ(got.has_value(), p.expected.has_value()) << "input '" << input << "'";
      if (got) {
        ASSERT_EQ(got->text, p.expected->text) << "input '" << input << "'";
        ASSERT_EQ(got->end, p.expected->end) << "input '" << input << "'";
      }
    }
    // prefixMe must equal the text of expr with each run of blanks reduced to one: "+   b  a"
    // becomes "+ b a".
    std::string collapsed = Text::joinWords(Text::splitWords(run(Infix2Prefix::expr, input)));
    ASSERT_EQ(prefixMe(input), collapsed) << "input '" << input << "'";
  }
}

std::string repeated(const std::string& piece, std::size_t n) {
  std::string out;
  out.reserve(piece.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// "+ + ... + n ... 2 1" for the sum x1 + x2 + ... + xn, built independently.
TEST(LongTerms, ASumOfAMillionNames) {
  const std::size_t n = 1000000;
  std::string input = "x1";
  for (std::size_t i = 2; i <= n; ++i) input += "+x" + std::to_string(i);
  std::string expected = repeated("+ ", n - 1);
  // The names count down because a sum reverses its operands; for three names the text is "+ + x3
  // x2 x1".
  for (std::size_t i = n; i >= 1; --i) expected += "x" + std::to_string(i) + (i > 1 ? " " : "");
  EXPECT_EQ(prefixMe(input), expected);
  // The added '+' has no operand, so it is dropped and the sum before it must come out unchanged.
  EXPECT_EQ(prefixMe(input + "+"), expected);
}

// For three names the expected text is ". x2 . x3 x1": the first name moves to the end and the
// others keep their order.
TEST(LongTerms, ACompositionOfAMillionNames) {
  const std::size_t n = 1000000;
  std::string input = "x1";
  std::string expected;
  for (std::size_t i = 2; i <= n; ++i) {
    input += ".x" + std::to_string(i);
    expected += ". x" + std::to_string(i) + " ";
  }
  expected += "x1";
  EXPECT_EQ(prefixMe(input), expected);
  // The unclosed group fails as a factor, so its '.' is dropped with it.
  EXPECT_EQ(prefixMe(input + ".(y"), expected);
}

// Each level of brackets would cost the recursive rules several nested calls, so these inputs need
// a translation that does not use the call stack for nesting.
TEST(LongTerms, NestingAHundredThousandDeep) {
  const std::size_t depth = 100000;
  const std::string open = repeated("(", depth);
  const std::string close = repeated(")", depth);
  EXPECT_EQ(prefixMe(open + "a" + close), "a");
  EXPECT_EQ(prefixMe(open + "a+b" + close + ".c"), ". c + b a");
  // The last ')' is missing: every level's '(' alternative fails once.
  EXPECT_EQ(prefixMe(open + "a" + close.substr(1)), "error");
  // The failed group takes its '+' with it, and the "b" already read remains as the result.
  EXPECT_EQ(prefixMe("b+" + open + "a" + close.substr(1)), "b");
  // The failing factor after '.' takes the "+c" behind it down with it.
  EXPECT_EQ(prefixMe("b." + open + "a" + close.substr(1) + "+c"), "b");
  // With all brackets closed the same beginning reads on: the composition gives ". a b" and the
  // sum puts "c" before it.
  EXPECT_EQ(prefixMe("b." + open + "a" + close + "+c"), "+ c . a b");
  // Two levels show the pattern: "(a+(a+b))" gives "+ + b a a", with one "+ " and one " a" for
  // each level around the single "b".
  EXPECT_EQ(prefixMe(repeated("(a+", depth) + "b" + close), repeated("+ ", depth) + "b" + repeated(" a", depth));
  EXPECT_EQ(prefixMe(repeated("(a+", depth) + "b"), "error");
  // The rule texts keep their blanks at every level, also this deep.
  EXPECT_EQ(run(Infix2Prefix::factor, open + "a" + close), repeated("  ", depth) + "a");
}

}  // namespace
