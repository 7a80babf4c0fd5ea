#pragma once
// famgen's driver: five passes over the register file, each on a read handle
// of its own, appending to the basic, names, config and family files.

#include <string>
#include <vector>

#include "register/Register.h"

namespace Famgen {

/// Where pass 2 writes, relative to the working directory.
inline constexpr const char* kNamesPath = "../working_dir/names.h";
/// Where pass 3 writes, relative to the working directory.
inline constexpr const char* kConfigPath = "../working_dir/config.h";

/// Runs the five passes on the arguments <model> <occ_bitsize> <register file>
/// <basic file> <family file> (further ones ignored). An argument is taken
/// where it is first needed; a missing one fails there.
void run(const std::vector<std::string>& arguments);

/// Opens the file for reading, as Register::readRegister does.
Register::ReadHandle loadRegister(const std::string& path);

/// Creates the file, or empties it, holding the blank marker: one blank, no
/// line feed.
void createLoadingFile(const std::string& path);

}  // namespace Famgen
