// famparse <spec file> <register file>: appends one register line per line of
// a specification file to a register file.
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include "famparse/SpecAnalysis.h"
#include "register/Failure.h"

namespace {

std::optional<std::string> argument(int argc, char** argv, int i) {
  if (i < argc) return std::string(argv[i]);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  try {
    SpecAnalysis::readSpecFile(argument(argc, argv, 1), argument(argc, argv, 2));
  } catch (const Failure::Error& e) {
    std::fprintf(stderr, "famparse: %s\n", e.what());
    return 1;
  }
  return 0;
}
