#pragma once
// Test helper: the message of the Failure::Error that an operation throws.

#include <string>

#include "register/Failure.h"

/// Runs f and returns the message of the Failure::Error it throws, or the
/// empty text when it throws none.
template <typename F>
std::string failureOf(F f) {
  try {
    f();
  } catch (const Failure::Error& e) {
    return e.what();
  }
  return "";
}
