/*
 * Checks the translation of prefix terms with feature and family names into PLUS and DOT calls,
 * where names are looked up in a register file. The fixture writes a fresh register into its own
 * directory before each test, and some tests overwrite it with lines of their own. The tests cover
 * the results, the exact failure messages, a family that refers to itself, and very deep terms.
 */
#include "famgen/ExtendedAssign.h"

#include <gtest/gtest.h>

#include "famgen/Assign.h"
#include "register/Failure.h"
#include "TempDir.h"

namespace {

// Basic features camera, player, gps, basic_screen and the family media, with
// a comment line (the blank marker) between them.
const char* kRegister =
    "(camera,0,camera, takes pictures)\n"
    "(player,0,player, plays music)\n"
    " \n"
    "(gps,0,gps, finds the position)\n"
    "(basic_screen,0,basic_screen, a screen)\n"
    "(media,2,+ player camera, a camera or a player)\n"
    "(odd,7,x, a line of another type)\n";

class ExtendedAssignTest : public testing::Test {
 protected:
  void SetUp() override { TempDir::write(reg, kRegister); }
  std::string translate(const std::string& term) { return ExtendedAssign::extendedAssign(term, reg); }
  // Returns the message of the failure, or a text that matches no expected message when nothing is
  // thrown, so that a missing failure shows up as a plain mismatch.
  std::string failure(const std::string& term) {
    try {
      translate(term);
    } catch (const Failure::Error& e) {
      return e.what();
    }
    return "(no failure)";
  }
  // Must be declared before reg, whose initialiser calls dir.file: members are initialised in the
  // order of declaration.
  TempDir dir;
  std::string reg = dir.file("phone.reg");
};

TEST_F(ExtendedAssignTest, WorkedExamples) {
  // A term of constants alone gives zeroSet and oneSet; as soon as a name occurs, all constants
  // are in capitals, even inside a subterm without names, as ". + 1 0 camera" shows.
  const std::pair<const char*, const char*> cases[] = {
      {"+ basic_screen . player camera", "PLUS(BASIC_SCREEN, DOT(PLAYER, CAMERA))"},
      {"+ . gps player camera", "PLUS(DOT(GPS, PLAYER), CAMERA)"},
      {". + gps 1 media", "DOT(PLUS(GPS, ONESET), MEDIA)"},
      {"+ 1 camera", "PLUS(ONESET, CAMERA)"},
      {". + 1 0 camera", "DOT(PLUS(ONESET, ZEROSET), CAMERA)"},
      {"+ + 0 0 1", "PLUS(PLUS(zeroSet, zeroSet), oneSet)"},
      {"1", "oneSet"},
      {"0", "zeroSet"},
      {"camera", "CAMERA"},
      {"media", "MEDIA"},
      {"+ + c b a", nullptr},
      // Tokens after a complete term are ignored.
      {"+ camera gps player", "PLUS(CAMERA, GPS)"},
      // A line of another type gives the blank marker.
      {"+ odd camera", "PLUS( , CAMERA)"},
  };
  for (auto [term, expected] : cases) {
    if (expected == nullptr) {
      EXPECT_THROW(translate(term), Failure::Error) << term;
    } else {
      EXPECT_EQ(translate(term), expected) << term;
    }
  }
}

TEST_F(ExtendedAssignTest, Failures) {
  EXPECT_EQ(failure("+ camera gsp"), "no register line for 'gsp'");
  EXPECT_EQ(failure("error"), "no register line for 'error'");
  EXPECT_EQ(failure("+ camera"), "incomplete term: an operand is missing");
  EXPECT_NE(failure("+ é camera").find("cannot translate 'é'"), std::string::npos);
  EXPECT_NE(failure("   ").find("white space"), std::string::npos);
}

TEST_F(ExtendedAssignTest, ACodeEqualToASubtermIsTakenAsItsName) {
  // The code of a line is the text between '(' and the first ',', so the first added line has the
  // code ". gps player". The lookup of that subterm succeeds, and it is put in capitals as a name
  // instead of becoming DOT(GPS, PLAYER).
  TempDir::write(reg, std::string(kRegister) + "(. gps player,0,x, an odd code)\n(error,0,error, e)\n");
  EXPECT_EQ(translate("+ . gps player camera"), "PLUS(. GPS PLAYER, CAMERA)");
  EXPECT_EQ(translate("error"), "ERROR");
}

TEST_F(ExtendedAssignTest, LookupFailuresNameTheRegisterLine) {
  TempDir::write(reg, "(camera,0,camera, d)\n(gps\n");
  std::string message = failure("+ camera gps");
  EXPECT_EQ(message, reg + ":2: register line has no type column");
  // A term without names needs no register, so the missing file does not matter here, while a name
  // makes it fail.
  EXPECT_EQ(ExtendedAssign::extendedAssign("1", dir.file("missing.reg")), "oneSet");
  EXPECT_THROW(ExtendedAssign::extendedAssign("camera", dir.file("missing.reg")), Failure::Error);
}

// ownLine: a name whose lookup finds the line of the term itself stops; the
// family media is line 6 of kRegister.
TEST_F(ExtendedAssignTest, ANameThatFindsTheOwnLineStops) {
  // The comment line counts too: camera is 1, player 2, the blank 3, gps 4, basic_screen 5 and
  // media 6.
  const std::string self = reg + ":6: family 'media' is defined in terms of itself";
  for (const char* term : {"media", "+ media camera", ". + gps 1 media"}) {
    try {
      ExtendedAssign::extendedAssign(term, reg, 6);
      ADD_FAILURE() << "no failure for " << term;
    } catch (const Failure::Error& e) {
      EXPECT_EQ(e.what(), self) << term;
      EXPECT_TRUE(e.located());
    }
    // Any other line, or none, translates as before.
    EXPECT_NO_THROW(ExtendedAssign::extendedAssign(term, reg, 7)) << term;
    // Lines are numbered from 1, so 0 stands for no own line.
    EXPECT_NO_THROW(ExtendedAssign::extendedAssign(term, reg, 0)) << term;
  }
  // Basic features and the blank marker of a line of another type are no
  // family of the line's own.
  EXPECT_EQ(ExtendedAssign::extendedAssign("+ camera gps", reg, 1), "PLUS(CAMERA, GPS)");
  EXPECT_EQ(ExtendedAssign::extendedAssign("+ odd camera", reg, 7), "PLUS( , CAMERA)");
}

TEST_F(ExtendedAssignTest, AssignGivesTheNameOfABasicFeatureOnly) {
  EXPECT_EQ(Assign::assign("camera", reg), "camera");
  // media is a family (type 2), so the answer is the blank marker and not a failure; only an
  // unknown code throws.
  EXPECT_EQ(Assign::assign("media", reg), " ");
  EXPECT_THROW(Assign::assign("gsp", reg), Failure::Error);
}

TEST_F(ExtendedAssignTest, DeepNestingWithNamesNeedsNoStack) {
  TempDir::write(reg, "(a,0,a, d)\n(b,0,b, d)\n");
  // With a depth of 2 the term would be ". . a 1 1" and the result "DOT(DOT(A, ONESET), ONESET)";
  // the name a puts the constants in capitals.
  const int depth = 100000;
  std::string term, expected;
  for (int i = 0; i < depth; ++i) {
    term += ". ";
    expected += "DOT(";
  }
  term += "a";
  expected += "A";
  for (int i = 0; i < depth; ++i) {
    term += " 1";
    expected += ", ONESET)";
  }
  EXPECT_EQ(translate(term), expected);
}

}  // namespace
