#pragma once
// A command-line argument that may be missing: a missing one stops famgen
// only where it is first needed.

#include <optional>
#include <string>

namespace Argument {

class Value {
 public:
  /// A given argument.
  static Value of(std::string text);
  /// A missing argument, described for the message (e.g. "argument 4 (the basic file)").
  static Value missing(std::string description);

  /// The argument's text; fails when it is missing.
  const std::string& get() const;

 private:
  std::optional<std::string> text_;
  std::string description_;
};

}  // namespace Argument
