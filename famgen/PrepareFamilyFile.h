#pragma once
// Passes 4 and 5: the family file. Pass 4 declares a feature family per basic
// feature; pass 5 defines a family per family line, "FAMILY NAME =expr;".

#include <string>
#include <string_view>

#include "famgen/Argument.h"
#include "register/Register.h"

namespace PrepareFamilyFile {

/// Appends "FAMILY CODE;" and "CODE.insert(code);" for every line of type "0".
void populateFamilyFileBasic(Register::ReadHandle& handle, const Argument::Value& familyPath);

/// Appends a family definition for every line of type "1" or "2", its
/// expression translated with lookups in the register file at registerPath
/// (the file that handle reads). Fails on a term that cannot be translated
/// and on a family whose term names its own line: a name whose lookup finds
/// the very line being translated (handle's current line).
void populateFamilyFileComposite(Register::ReadHandle& handle, const Argument::Value& familyPath,
                                 const std::string& registerPath);

/// The code with every character upper-cased (one-to-one Unicode mapping).
std::string familyName(std::string_view code);

}  // namespace PrepareFamilyFile
