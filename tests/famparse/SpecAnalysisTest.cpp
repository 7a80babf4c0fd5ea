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

}  // namespace
