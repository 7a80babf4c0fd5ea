#include "famparse/SpecAnalysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "Failures.h"
#include "register/Failure.h"

namespace {

TEST(SpecAnalysis, RegisterPathConstants) {
  EXPECT_EQ(SpecAnalysis::register0, "./reg_files/feature.reg");
  EXPECT_EQ(SpecAnalysis::register1, "./reg_files/families.reg");
  EXPECT_EQ(SpecAnalysis::register2, "./reg_files/constraints.reg");
}

TEST(SpecAnalysis, ABuilderFailureNamesTheSpecFileAndLine) {
  TempDir dir;
  const std::string spec = dir.file("phone.spec");
  const std::string reg = dir.file("phone.reg");
  TempDir::write(spec, "bf a % x\n\nx = a\n");
  EXPECT_EQ(failureOf([&] { SpecAnalysis::readSpecFile(spec, reg); }), spec + ":3: family line has no '%'");
  EXPECT_EQ(TempDir::read(reg), "(a,0,a, x)\n \n");
}

TEST(SpecAnalysis, AnAppendFailureIsReportedOnceUnderTheRegisterPath) {
  TempDir dir;
  const std::string spec = dir.file("phone.spec");
  TempDir::write(spec, "bf a % x\n");
  std::filesystem::create_directory(dir.file("reg"));
  std::string message = failureOf([&] { SpecAnalysis::readSpecFile(spec, dir.file("reg")); });
  EXPECT_EQ(message.rfind(dir.file("reg") + ": cannot open for appending", 0), 0u) << message;
}

TEST(SpecAnalysis, TakesEachArgumentWhenFirstNeeded) {
  TempDir dir;
  const std::string spec = dir.file("phone.spec");
  TempDir::write(spec, "bf a % x\n");
  const std::string usage = "usage: famparse <spec file> <register file>";
  EXPECT_EQ(failureOf([&] { SpecAnalysis::readSpecFile(std::nullopt, std::nullopt); }), usage);
  EXPECT_EQ(failureOf([&] { SpecAnalysis::readSpecFile(spec, std::nullopt); }), usage);
  // The first line is read and built before the register path is asked for.
  TempDir::write(spec, "bf\n");
  EXPECT_EQ(failureOf([&] { SpecAnalysis::readSpecFile(spec, std::nullopt); }),
            spec + ":1: basic feature line has no code after 'bf'");
}

TEST(SpecAnalysis, WithoutByteOrderMarkDropsOnlyALeadingMark) {
  using SpecAnalysis::withoutByteOrderMark;
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF" "bf a % x"), "bf a % x");
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF"), "");
  // One mark is passed over, a second one is text.
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF" "bf"), "\xEF\xBB\xBF" "bf");
  EXPECT_EQ(withoutByteOrderMark(" \xEF\xBB\xBF" "bf"), " \xEF\xBB\xBF" "bf");
  EXPECT_EQ(withoutByteOrderMark("bf a % x\xEF\xBB\xBF"), "bf a % x\xEF\xBB\xBF");
  EXPECT_EQ(withoutByteOrderMark("bf a % x"), "bf a % x");
  EXPECT_EQ(withoutByteOrderMark(""), "");
  // The first two bytes of a mark alone are no mark.
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

TEST(SpecAnalysis, AByteOrderMarkAtTheStartOfTheFileIsPassedOver) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    std::string spec;
    std::string reg;
  };
  const Case cases[] = {
      // The first declaration is kept, not taken for an other line.
      {bom + "bf a % x\nbf b % y\n", "(a,0,a, x)\n(b,0,b, y)\n"},
      {bom + "m = 1 % z\n", "(m,1,1, z)\n"},
      // A U+FEFF anywhere else is text: at the start of the second line it
      // sticks to the first word, in the middle of a line it stays there.
      {"bf a % x\n" + bom + "bf b % y\n", "(a,0,a, x)\n \n"},
      {"bf a % x" + bom + "y\nbf b %" + bom + "\n", "(a,0,a, x" + bom + "y)\n(b,0,b," + bom + ")\n"},
      {bom + "bf a % x" + bom + "\n", "(a,0,a, x" + bom + ")\n"},
      // A file that is only a mark holds one empty line: an other line.
      {bom, " \n"},
      {bom + "\n", " \n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string spec = dir.file("phone.spec");
    const std::string reg = dir.file("phone.reg");
    TempDir::write(spec, c.spec);
    SpecAnalysis::readSpecFile(spec, reg);
    EXPECT_EQ(TempDir::read(reg), c.reg) << c.spec;
  }
}

}  // namespace
