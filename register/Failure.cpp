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

void stopIn(const std::string& path, const std::string& message) {
  throw Error(printable(path) + ": " + printable(message), true);
}

void stopAt(const std::string& path, std::uint64_t line, const std::string& message) {
  throw Error(printable(path) + ":" + std::to_string(line) + ": " + printable(message), true);
}

std::string quote(const std::string& text) {
  // A quoted line or term can be megabytes long; its beginning is enough to
  // find it, and the message stays readable.
  if (text.size() <= kQuoteLimit) return "'" + printable(text) + "'";
  std::size_t cut = kQuoteLimit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "'" + printable(text.substr(0, cut)) + "...'";
}

}  // namespace Failure
