#include <gtest/gtest.h>

#include "famgen/Argument.h"
#include "famgen/PrepareBasicFile.h"
#include "famgen/PrepareConfigFile.h"
#include "famgen/PrepareFamilyFile.h"
#include "famgen/PrepareNamesFile.h"
#include "register/Failure.h"
#include "register/Register.h"
#include "TempDir.h"

namespace {

TEST(BasicFile, DeclarationsInBothModels) {
  EXPECT_EQ(PrepareBasicFile::featureDeclaration("camera", 1, " takes pictures", false),
            "bdd camera = bdd_ithvar(1) ; //  takes pictures");
  EXPECT_EQ(PrepareBasicFile::featureDeclaration("camera", 10, " takes pictures", true),
            "bdd camera = set2bag( bdd_ithvar(10)) ; //  takes pictures");
  EXPECT_EQ(PrepareBasicFile::featureDeclaration("x", 2, "", false), "bdd x = bdd_ithvar(2) ; // ");
}

// A desc must neither end its comment early nor continue it onto the next line.
TEST(BasicFile, CommentTextKeepsTheDescInsideItsComment) {
  const std::pair<const char*, const char*> cases[] = {
      {" plain text, (with) anything", " plain text, (with) anything"},
      {" ends in CR\r", " ends in CR\r"},
      {" a\rb = 1;", " a b = 1;"},
      {"\r\r", " \r"},
      {" C:\\dir\\", " C:\\dir\\."},
      {" C:\\dir\\  \t", " C:\\dir\\.  \t"},
      {" C:\\dir\\\r", " C:\\dir\\.\r"},
      {" a\\b", " a\\b"},
      {"", ""},
  };
  for (auto [desc, text] : cases) EXPECT_EQ(PrepareBasicFile::commentText(desc), text) << desc;
}

class PassTest : public testing::Test {
 protected:
  std::string run(void (*pass)(Register::ReadHandle&, const std::string&), const std::string& out) {
    Register::ReadHandle handle = Register::readRegister(reg);
    pass(handle, out);
    return TempDir::read(out);
  }
  std::string failure(const std::function<void()>& f) {
    try {
      f();
    } catch (const Failure::Error& e) {
      return e.what();
    }
    return "(no failure)";
  }
  TempDir dir;
  std::string reg = dir.file("phone.reg");
  std::string out = dir.file("out.h");
};

TEST_F(PassTest, BlankMarkerLinesArePassedOverAndOtherUnreadableLinesStop) {
  TempDir::write(reg, " \n(a,0,a, x)\n \n(m,1,a, y)\n(b,0,b, z)");
  Register::ReadHandle h = Register::readRegister(reg);
  PrepareBasicFile::populateBasicFile(h, Argument::Value::of(out), 1, "0");
  EXPECT_EQ(TempDir::read(out), "bdd a = bdd_ithvar(1) ; //  x\nbdd b = bdd_ithvar(2) ; //  z\n");

  TempDir::write(reg, "(a,0,a, x)\nstray text\n(b,0,b, z)\n");
  std::string names = dir.file("names.h");
  EXPECT_EQ(failure([&] {
              Register::ReadHandle h2 = Register::readRegister(reg);
              PrepareNamesFile::populateNamesFile(h2, names, 1);
            }),
            reg + ":2: register line has no type column");
  EXPECT_EQ(TempDir::read(names), "names[1]=\"a\";\n");
}

TEST_F(PassTest, ModelIsTestedBeforeTheRegisterIsRead) {
  TempDir::write(reg, "(a,0,a, x)\n");
  for (const char* model : {"2", "", " 0", "01"}) {
    Register::ReadHandle h = Register::readRegister(reg);
    EXPECT_THROW(PrepareBasicFile::populateBasicFile(h, Argument::Value::of(out), 1, model),
                 Failure::Error);
    EXPECT_EQ(h.lineNumber(), 0u);
  }
}

TEST_F(PassTest, NamesAndConfigCountTheSameLines) {
  TempDir::write(reg, "(a,0,a, x)\n(m,2,+ a b, y)\n(b,0,b, z)\n(c,00,c, w)\n \n(d,0,d,)");
  Register::ReadHandle h = Register::readRegister(reg);
  PrepareNamesFile::populateNamesFile(h, out, 5);
  EXPECT_EQ(TempDir::read(out), "names[5]=\"a\";\nnames[6]=\"b\";\nnames[7]=\"d\";\nnames[0]=\"1\";\n");
  std::string config = dir.file("config.h");
  Register::ReadHandle h2 = Register::readRegister(reg);
  PrepareConfigFile::populateConfigFile(h2, config, 2, "1", "4");
  EXPECT_EQ(TempDir::read(config),
            "const int occ_bitsize = 4; // The number of bits to encod occurances\n"
            "int model = 1; // 0 for set, 1 for bag, others implemented later.\n"
            "int number_of_vars = 4 + 5; // the needed number of bdd variables\n");
}

TEST_F(PassTest, FamilyFileFeatureFamiliesAndDefinitions) {
  TempDir::write(reg,
                 "(media,1,+ player camera, m)\n(camera,0,camera, c)\n(player,0,player, p)\n"
                 "(é,0,é, e)\n(GPS,0,GPS, g)\n(touch_screen2,0,touch_screen2, t)\n(tv,2,. é media, x)\n");
  {
    Register::ReadHandle h = Register::readRegister(reg);
    PrepareFamilyFile::populateFamilyFileBasic(h, Argument::Value::of(out));
  }
  {
    Register::ReadHandle h = Register::readRegister(reg);
    EXPECT_NE(failure([&] { PrepareFamilyFile::populateFamilyFileComposite(h, Argument::Value::of(out), reg); })
                  .find(reg + ":7: cannot translate 'é'"),
              std::string::npos);
  }
  EXPECT_EQ(TempDir::read(out),
            "FAMILY CAMERA;\nCAMERA.insert(camera);\nFAMILY PLAYER;\nPLAYER.insert(player);\n"
            "FAMILY É;\nÉ.insert(é);\nFAMILY GPS;\nGPS.insert(GPS);\n"
            "FAMILY TOUCH_SCREEN2;\nTOUCH_SCREEN2.insert(touch_screen2);\n"
            "FAMILY MEDIA =PLUS(PLAYER, CAMERA);\n");
}

TEST_F(PassTest, FamilyFailuresNameTheFamilyLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"(x,2,+ x camera, d)", ":2: family 'x' is defined in terms of itself"},
      {"(x,1,x, d)", ":2: family 'x' is defined in terms of itself"},
      {"(x,2,. + 1 x camera, d)", ":2: family 'x' is defined in terms of itself"},
      {"(plus,2,+ plus camera, d)", ":2: family 'plus' is defined in terms of itself"},
      {"(error,1,error, d)", ":2: family 'error' is defined in terms of itself"},
      {"(y,1,error, d)", ":2: the term of family 'y' could not be read when the register was written"},
      {"(y,2,+ camera gsp, d)", ":2: no register line for 'gsp'"},
      {"(y,2,+ camera, d)", ":2: incomplete term: an operand is missing"},
      {"(y,2)", ":2: register line has no term column"},
  };
  for (const Case& c : cases) {
    TempDir::write(reg, std::string("(camera,0,camera, c)\n") + c.line + "\n(X,1,camera, d)\n");
    std::remove(out.c_str());
    Register::ReadHandle h = Register::readRegister(reg);
    EXPECT_EQ(failure([&] { PrepareFamilyFile::populateFamilyFileComposite(h, Argument::Value::of(out), reg); }),
              reg + c.message);
    EXPECT_EQ(TempDir::read(out), "") << c.line;
  }
}

// The self-reference stop is for a name whose lookup finds the very line
// being translated; every other family line is written as it translates,
// also where the calculator build will not take it.
TEST_F(PassTest, OnlyANameThatFindsItsOwnLineIsASelfReference) {
  struct Case {
    const char* reg;
    const char* family;  // what pass 5 appends
    const char* message;  // nullptr: no failure
  };
  const char* features = "(camera,0,camera, c)\n(gps,0,gps, g)\n(player,0,player, p)\n";
  const Case cases[] = {
      // The empty code (from "= 1 % + camera gps player") names no line.
      {"(,2,1, + camera gps player)\n", "FAMILY  =PLUS(CAMERA, GPS);\n", nullptr},
      // Codes that upper-case to words of the expression.
      {"(plus,2,+ gps camera, s)\n(dot,1,. gps camera, t)\n(oneset,2,+ camera 1, o)\n"
       "(zeroset,1,. 0 camera, z)\n",
       "FAMILY PLUS =PLUS(GPS, CAMERA);\nFAMILY DOT =DOT(GPS, CAMERA);\n"
       "FAMILY ONESET =PLUS(CAMERA, ONESET);\nFAMILY ZEROSET =DOT(ZEROSET, CAMERA);\n",
       nullptr},
      // An earlier line with the code x answers for x: the second x uses the
      // first one (and the build will reject the second declaration of X).
      {"(x,1,camera, first)\n(x,2,+ x camera, second)\n",
       "FAMILY X =CAMERA;\nFAMILY X =PLUS(X, CAMERA);\n", nullptr},
      // So does a basic feature with the code x.
      {"(x,0,x, f)\n(x,2,+ x camera, d)\n", "FAMILY X =PLUS(X, CAMERA);\n", nullptr},
      // A code that differs in case is another code.
      {"(x,1,. camera X, d)\n(X,1,camera, e)\n", "FAMILY X =DOT(CAMERA, X);\nFAMILY X =CAMERA;\n", nullptr},
      // A later line with the code x does not: x finds its own line first.
      {"(x,2,+ x camera, d)\n(x,1,camera, e)\n", "", ":4: family 'x' is defined in terms of itself"},
      // Blank markers count as lines, in the pass and in the lookup alike.
      {" \n \n(y,1,gps, y)\n(x,2,+ y x, d)\n", "FAMILY Y =GPS;\n", ":7: family 'x' is defined in terms of itself"},
      // The second copy of a register: the first copy's line answers.
      {"(y,1,gps, y)\n(camera,0,camera, c)\n(y,1,+ y camera, d)\n",
       "FAMILY Y =GPS;\nFAMILY Y =PLUS(Y, CAMERA);\n", nullptr},
  };
  for (const Case& c : cases) {
    TempDir::write(reg, std::string(features) + c.reg);
    std::remove(out.c_str());
    Register::ReadHandle h = Register::readRegister(reg);
    std::string message = failure([&] {
      PrepareFamilyFile::populateFamilyFileComposite(h, Argument::Value::of(out), reg);
    });
    EXPECT_EQ(message, c.message ? reg + c.message : "(no failure)") << c.reg;
    EXPECT_EQ(TempDir::read(out), c.family) << c.reg;
  }
}

}  // namespace
