#pragma once
// Pass 3: the config file, three definitions (occ_bitsize, model,
// number_of_vars) written once the basic features are counted.

#include <array>
#include <cstdint>
#include <string>

#include "register/Register.h"

namespace PrepareConfigFile {

/// Counts the lines of type "0" from startCount on, then appends the three
/// config lines; nothing is appended before the end of the register.
void populateConfigFile(Register::ReadHandle& handle, const std::string& configPath,
                        std::uint64_t startCount, const std::string& model,
                        const std::string& occBitsize);

/// The three lines, with the model and occ_bitsize texts copied unchanged.
std::array<std::string, 3> configLines(const std::string& model, const std::string& occBitsize,
                                       std::uint64_t basicFeatures);

}  // namespace PrepareConfigFile
