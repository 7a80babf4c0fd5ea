#include "register/Failure.h"

#include <cstdio>

namespace Failure {

namespace {

// Control characters would break the one-line message; show them as \xNN.
std::string printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

void stop(const std::string& message) { throw Error(printable(message)); }

void stopAt(const std::string& path, std::uint64_t line, const std::string& message) {
  throw Error(printable(path) + ":" + std::to_string(line) + ": " + printable(message));
}

std::string quote(const std::string& text) { return "'" + printable(text) + "'"; }

}  // namespace Failure
