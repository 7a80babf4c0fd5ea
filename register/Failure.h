#pragma once
// The one exception type of famparse and famgen. An operation that cannot go
// on throws Failure::Error with a one-line message; only a program's main
// catches it, prints "<program>: <message>" on standard error and exits 1.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Failure {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, bool located = false)
      : std::runtime_error(message), located_(located) {}
  /// True when the message already names the file (and line) it is about.
  bool located() const { return located_; }

 private:
  bool located_;
};

/// Throws Error with the message as given.
[[noreturn]] void stop(const std::string& message);

/// Throws a located Error with the message prefixed by "path: ".
[[noreturn]] void stopIn(const std::string& path, const std::string& message);

/// Throws a located Error with the message prefixed by "path:line: " (compiler style).
[[noreturn]] void stopAt(const std::string& path, std::uint64_t line,
                         const std::string& message);

/// Quotes a text for a message: 'text', shown as above; a text longer than
/// kQuoteLimit bytes is cut there (at a character boundary) and ends in "...".
std::string quote(const std::string& text);

/// The longest text that quote() shows whole.
inline constexpr std::size_t kQuoteLimit = 200;

}  // namespace Failure
