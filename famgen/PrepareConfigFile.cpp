/*
 * Reads the register handle to its end, counting basic features on top of startCount, and passes
 * the total to configLines, whose three texts are then appended one by one.
 */
#include "famgen/PrepareConfigFile.h"

#include "famgen/Located.h"
#include "famgen/RegisterLine.h"

namespace PrepareConfigFile {

std::array<std::string, 3> configLines(const std::string& model, const std::string& occBitsize,
                                       std::uint64_t basicFeatures) {
  // The variable count stays an unevaluated sum: occBitsize "5" with 12 features gives "int
  // number_of_vars = 5 + 12;".
  return {
      "const int occ_bitsize = " + occBitsize + "; // The number of bits to encod occurances",
      "int model = " + model + "; // 0 for set, 1 for bag, others implemented later.",
      "int number_of_vars = " + occBitsize + " + " + std::to_string(basicFeatures) +
          "; // the needed number of bdd variables",
  };
}

void populateConfigFile(Register::ReadHandle& handle, const std::string& configPath,
                        std::uint64_t startCount, const std::string& model,
                        const std::string& occBitsize) {
  std::uint64_t count = startCount;
  while (!handle.atEnd()) {
    std::string line = Register::getALine(handle);
    // The marker has no type column, so asking for its type would fail.
    if (RegisterLine::isBlankMarker(line)) continue;
    if (Located::at(handle, [&] { return RegisterLine::getRegisterLineType(line); }) == "0") ++count;
  }
  for (const std::string& text : configLines(model, occBitsize, count))
    Register::setRegister(configPath, text);
}

}  // namespace PrepareConfigFile
