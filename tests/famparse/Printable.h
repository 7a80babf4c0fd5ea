#pragma once
// How parameterised cases show in test names: the input text quoted, with
// control characters as \xNN.

#include <cstdio>
#include <ostream>
#include <string>

inline std::string printable(const std::string& text) {
  std::string out = "'";
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "'";
}
