#pragma once
// Pass 1: the basic file, one BDD variable declaration per basic feature.

#include <cstdint>
#include <string>
#include <string_view>

#include "famgen/Argument.h"
#include "register/Register.h"

namespace PrepareBasicFile {

/// Reads the register to its end and appends, for every line of type "0", its
/// declaration numbered from startIndex. The model text must be "0" (set) or
/// "1" (bag); anything else fails before the register is read.
void populateBasicFile(Register::ReadHandle& handle, const Argument::Value& basicPath,
                       std::uint64_t startIndex, const std::string& model);

/// "bdd code = bdd_ithvar(i) ; // desc", or with "set2bag( bdd_ithvar(i))" in
/// the bag model; the desc as commentText writes it.
std::string featureDeclaration(const std::string& code, std::uint64_t index,
                               const std::string& desc, bool bagModel);

/// The desc as it can stand in a line comment: a carriage return inside it
/// becomes a blank and a backslash before the line end is followed by '.',
/// so that it neither ends the comment early nor continues it onto the next
/// line. Every other desc is unchanged.
std::string commentText(std::string_view desc);

}  // namespace PrepareBasicFile
