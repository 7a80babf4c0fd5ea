#include "famgen/PrepareBasicFile.h"

#include "famgen/Located.h"
#include "famgen/RegisterLine.h"
#include "register/Failure.h"

namespace PrepareBasicFile {

namespace {

bool isBagModel(const std::string& model) {
  if (model == "0") return false;
  if (model == "1") return true;
  Failure::stop("model must be \"0\" (sets) or \"1\" (bags), not " + Failure::quote(model));
}

// Characters the compiler allows between a backslash and the line end of a
// line splice.
bool isSpliceSpace(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r'; }

}  // namespace

std::string commentText(std::string_view desc) {
  std::string text(desc);
  // Compilers take a lone carriage return for a line end; one at the very
  // end (from a CR LF file) is harmless and stays.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\r') text[i] = ' ';
  std::size_t last = text.size();
  while (last > 0 && isSpliceSpace(text[last - 1])) --last;
  if (last > 0 && text[last - 1] == '\\') text.insert(text.begin() + static_cast<std::ptrdiff_t>(last), '.');
  return text;
}

std::string featureDeclaration(const std::string& code, std::uint64_t index,
                               const std::string& desc, bool bagModel) {
  std::string number = std::to_string(index);
  if (bagModel) return "bdd " + code + " = set2bag( bdd_ithvar(" + number + ")) ; // " + commentText(desc);
  return "bdd " + code + " = bdd_ithvar(" + number + ") ; // " + commentText(desc);
}

void populateBasicFile(Register::ReadHandle& handle, const Argument::Value& basicPath,
                       std::uint64_t startIndex, const std::string& model) {
  bool bag = isBagModel(model);
  std::uint64_t index = startIndex;
  while (!handle.atEnd()) {
    std::string line = Register::getALine(handle);
    if (RegisterLine::isBlankMarker(line)) continue;
    if (Located::at(handle, [&] { return RegisterLine::getRegisterLineType(line); }) != "0") continue;
    std::string declaration = Located::at(handle, [&] {
      return featureDeclaration(RegisterLine::getRegisterLineCode(line), index,
                                RegisterLine::getRegisterLineDesc(line), bag);
    });
    Register::setRegister(basicPath.get(), declaration);
    ++index;
  }
}

}  // namespace PrepareBasicFile
