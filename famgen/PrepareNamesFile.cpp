/*
 * Numbers the basic features in register order and appends each one's names entry as soon as its
 * line is read, so a later failure leaves earlier entries written.
 */
#include "famgen/PrepareNamesFile.h"

#include "famgen/Located.h"
#include "famgen/RegisterLine.h"

namespace PrepareNamesFile {

std::string namesEntry(std::uint64_t index, const std::string& code) {
  return "names[" + std::to_string(index) + "]=\"" + code + "\";";
}

void populateNamesFile(Register::ReadHandle& handle, const std::string& namesPath,
                       std::uint64_t startIndex) {
  std::uint64_t index = startIndex;
  while (!handle.atEnd()) {
    std::string line = Register::getALine(handle);
    if (RegisterLine::isBlankMarker(line)) continue;
    if (Located::at(handle, [&] { return RegisterLine::getRegisterLineType(line); }) != "0") continue;
    std::string entry =
        Located::at(handle, [&] { return namesEntry(index, RegisterLine::getRegisterLineCode(line)); });
    Register::setRegister(namesPath, entry);
    // Advances after a written entry, so skipped lines leave no gap in the numbering.
    ++index;
  }
  Register::setRegister(namesPath, namesEntry(0, "1"));
}

}  // namespace PrepareNamesFile
