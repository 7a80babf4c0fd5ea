#pragma once
// Giving a failure on a register line its place: "register:line: message".

#include <string>

#include "register/Failure.h"
#include "register/Register.h"

namespace Located {

/// Rethrows the failure with the handle's path and current line in front,
/// unless it already names its file (failures of the register library and of
/// the lookups carry their own location).
[[noreturn]] void rethrowAt(const Register::ReadHandle& handle, const Failure::Error& error);

/// Runs work() for the line just read from handle; a failure it throws is
/// rethrown with that line's location.
template <typename Work>
auto at(const Register::ReadHandle& handle, Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const Failure::Error& error) {
    rethrowAt(handle, error);
  }
}

}  // namespace Located
