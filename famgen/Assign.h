#pragma once
// The family expression of a basic feature's name.

#include <string>

namespace Assign {

/// The name when its register line (looked up on a fresh handle of the
/// register file) is of type "0", else the blank marker " ". Fails when no
/// register line has the name as its code.
std::string assign(const std::string& name, const std::string& registerPath);

}  // namespace Assign
