/*
 * Checks how a register line such as "(camera,0,camera, takes pictures)" is taken apart into code,
 * type, term and description. Table rows go through getColumn one column at a time, and the column
 * helper turns a Failure::Error into "!", so a row can state which columns read and which stop.
 * The plain tests below cover column numbers under one, the tuple with its selectors and setters,
 * and the text of a failure.
 */
#include "famgen/RegisterLine.h"

#include <gtest/gtest.h>

#include "register/Failure.h"

namespace {

// "!" stands for a column whose reading stops famgen.
struct Reading {
  const char* line;
  const char* code;
  const char* type;
  const char* faExpr;
  const char* desc;
};

// Catching here keeps the columns independent: a stop in one becomes an ordinary text to compare,
// and the remaining columns of the row are still tried.
std::string column(long n, const std::string& line) {
  try {
    return RegisterLine::getColumn(n, line);
  } catch (const Failure::Error&) {
    return "!";
  }
}

class RegisterLineReading : public testing::TestWithParam<Reading> {};

TEST_P(RegisterLineReading, ReadsEachColumnOnItsOwn) {
  const Reading& r = GetParam();
  EXPECT_EQ(column(1, r.line), r.code);
  EXPECT_EQ(column(2, r.line), r.type);
  EXPECT_EQ(column(3, r.line), r.faExpr);
  EXPECT_EQ(column(4, r.line), r.desc);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RegisterLineReading,
    testing::Values(
        Reading{"(camera,0,camera, takes pictures)", "camera", "0", "camera", " takes pictures"},
        Reading{"(mobile,2,+ basic_screen . player camera, the phone)", "mobile", "2",
                "+ basic_screen . player camera", " the phone"},
        Reading{"(x,0,x, big, red)", "x", "0", "x", " big"},
        Reading{"(x,0,x, size f(y))", "x", "0", "x", " size f(y"},
        Reading{"(x,0,x,(note))", "x", "0", "x", "note"},
        Reading{"(x,0,x,((note)", "x", "0", "x", "note"},
        // An empty last column reads as the empty text.
        Reading{"(x,1,+ b a,)", "x", "1", "+ b a", ""},
        Reading{"(x,0,x,)))", "x", "0", "x", ""},
        // An empty column is stepped over together with the next one.
        Reading{"(,2,+ b a, x)", "", "+ b a", " x", "!"},
        Reading{"(x,,a,b)", "x", "", "b", "!"},
        Reading{" ", " ", "!", "!", "!"},
        Reading{"", "!", "!", "!", "!"},
        Reading{"(())", "!", "!", "!", "!"},
        Reading{"abc", "abc", "!", "!", "!"},
        Reading{"(a,0,b,c,d,e)", "a", "0", "b", "c"},
        Reading{"(é,0,é, ünï)", "é", "0", "é", " ünï"},
        Reading{"(x,0,x, d\r)", "x", "0", "x", " d\r"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A column number of 0 is not refused as such: it reads " " from "(a,b)" and "" from "()x)". Only
// the empty line stops.
TEST(RegisterLine, ColumnsBelowOneReadAsMarkers) {
  EXPECT_EQ(RegisterLine::getColumn(0, "(a,b)"), " ");
  EXPECT_EQ(RegisterLine::getColumn(0, "()x)"), "");
  EXPECT_THROW(RegisterLine::getColumn(0, ""), Failure::Error);
}

// getTuple needs all four columns. In "(,2,+ b a, x)" the empty code shifts the others forward, so
// no fourth column is left and the whole tuple stops.
TEST(RegisterLine, TupleAndSelectors) {
  RegisterLine::Tuple t = RegisterLine::getTuple("(a,0,b, c)");
  EXPECT_EQ(RegisterLine::name(t), "a");
  EXPECT_EQ(RegisterLine::kind(t), "0");
  EXPECT_EQ(RegisterLine::faExpr(t), "b");
  EXPECT_EQ(RegisterLine::desc(t), " c");
  EXPECT_THROW(RegisterLine::getTuple("(,2,+ b a, x)"), Failure::Error);
}

// All four setters start from the same t, so the last check would notice one that changed its
// argument.
TEST(RegisterLine, SettersReplaceOneComponentAndLeaveTheGivenTuple) {
  const RegisterLine::Tuple t{"a", "0", "b", "c"};
  EXPECT_EQ(RegisterLine::setRegisterLineCode("z", t), (RegisterLine::Tuple{"z", "0", "b", "c"}));
  EXPECT_EQ(RegisterLine::setRegisterLineType("2", t), (RegisterLine::Tuple{"a", "2", "b", "c"}));
  EXPECT_EQ(RegisterLine::setRegisterLineFaExpr("z", t), (RegisterLine::Tuple{"a", "0", "z", "c"}));
  EXPECT_EQ(RegisterLine::setRegisterLineDesc("z", t), (RegisterLine::Tuple{"a", "0", "b", "z"}));
  EXPECT_EQ(t, (RegisterLine::Tuple{"a", "0", "b", "c"}));
}

// FAIL() is needed because a call that threw nothing would otherwise let the test pass.
TEST(RegisterLine, MessagesNameTheMissingColumn) {
  try {
    RegisterLine::getRegisterLineType(" ");
    FAIL();
  } catch (const Failure::Error& e) {
    EXPECT_STREQ(e.what(), "register line has no type column");
  }
}

}  // namespace
