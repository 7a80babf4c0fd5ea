#include "famparse/LineSpecAnalysis.h"

#include "register/Failure.h"
#include "register/Text.h"

namespace LineSpecAnalysis {

namespace {

std::size_t firstEquals(std::string_view line) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) Failure::stop("line has no '='");
  return eq;
}

}  // namespace

int getTypeLSA(std::string_view line) {
  if (Text::firstWord(line) == "bf") return 0;
  if (line.find('=') != std::string_view::npos) return 1;
  // Also a line without any word: its blank marker keeps one register line
  // per specification line, and the run goes on.
  return 2;
}

std::string getLeftTermLSA(std::string_view line) {
  return std::string(line.substr(0, firstEquals(line)));
}

std::string getRightTermLSA(std::string_view line) {
  std::string_view rest = line.substr(firstEquals(line) + 1);
  return std::string(rest.substr(0, rest.find('%')));
}

}  // namespace LineSpecAnalysis
