/*
 * Runs the passes in a fixed order, basic, names, config and then the two family passes, with the
 * register path checked before any of them starts. The basic and family paths travel as Argument
 * values, so their absence can surface after earlier passes have already run. createLoadingFile()
 * stands apart and is not called by run().
 */
#include "famgen/Famgen.h"

#include <fstream>

#include "famgen/Argument.h"
#include "famgen/PrepareBasicFile.h"
#include "famgen/PrepareConfigFile.h"
#include "famgen/PrepareFamilyFile.h"
#include "famgen/PrepareNamesFile.h"
#include "register/Failure.h"

namespace Famgen {

namespace {

Argument::Value argument(const std::vector<std::string>& arguments, std::size_t position,
                         const std::string& what) {
  // Positions count from 1: with four arguments, position 4 reads index 3 and position 5 is
  // missing.
  if (arguments.size() >= position) return Argument::Value::of(arguments[position - 1]);
  return Argument::Value::missing("argument " + std::to_string(position) + " (" + what + ")");
}

}  // namespace

void run(const std::vector<std::string>& arguments) {
  Argument::Value registerArgument = argument(arguments, 3, "the register file");
  // Must precede the two plain index reads below: a third argument being present proves that
  // indexes 0 and 1 exist.
  const std::string& registerPath = registerArgument.get();
  const std::string& model = arguments[0];
  const std::string& occBitsize = arguments[1];
  Argument::Value basicPath = argument(arguments, 4, "the basic file");
  Argument::Value familyPath = argument(arguments, 5, "the family file");

  // Each pass reads the register from the top on a handle of its own, which
  // is released when the pass returns.
  {
    Register::ReadHandle handle = Register::readRegister(registerPath);
    // Numbering starts at 1, so the first type "0" line gets bdd_ithvar(1); lines of other types
    // use up no number.
    PrepareBasicFile::populateBasicFile(handle, basicPath, 1, model);
  }
  {
    Register::ReadHandle handle = Register::readRegister(registerPath);
    PrepareNamesFile::populateNamesFile(handle, kNamesPath, 1);
  }
  {
    Register::ReadHandle handle = Register::readRegister(registerPath);
    PrepareConfigFile::populateConfigFile(handle, kConfigPath, 0, model, occBitsize);
  }
  {
    Register::ReadHandle handle = Register::readRegister(registerPath);
    PrepareFamilyFile::populateFamilyFileBasic(handle, familyPath);
  }
  {
    Register::ReadHandle handle = Register::readRegister(registerPath);
    PrepareFamilyFile::populateFamilyFileComposite(handle, familyPath, registerPath);
  }
}

Register::ReadHandle loadRegister(const std::string& path) { return Register::readRegister(path); }

void createLoadingFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << ' ';
  // Closing flushes the blank, so the single test afterwards covers failures to open, write and
  // flush.
  out.close();
  if (!out) Failure::stopIn(path, "cannot write");
}

}  // namespace Famgen
