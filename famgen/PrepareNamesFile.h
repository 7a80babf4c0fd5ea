#pragma once
// Pass 2: the names file, names[i]="code"; per basic feature and names[0]="1";.

#include <cstdint>
#include <string>

#include "register/Register.h"

namespace PrepareNamesFile {

/// Reads the register to its end, appending an entry for every line of type
/// "0" (numbered from startIndex), then the trailer line.
void populateNamesFile(Register::ReadHandle& handle, const std::string& namesPath,
                       std::uint64_t startIndex);

/// names[index]="code"; with the code copied unchanged.
std::string namesEntry(std::uint64_t index, const std::string& code);

}  // namespace PrepareNamesFile
