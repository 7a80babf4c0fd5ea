#include "famparse/SpecAnalysis.h"

#include "famparse/LineSpecAnalysis.h"
#include "famparse/Variable_Constraint_Registration.h"
#include "register/Failure.h"

namespace SpecAnalysis {

namespace {

const std::string& required(const std::optional<std::string>& argument) {
  if (!argument) Failure::stop("usage: famparse <spec file> <register file>");
  return *argument;
}

std::string registerLineOf(int lineType, const std::string& line) {
  switch (lineType) {
    case 0:
      return Variable_Constraint_Registration::prepareRegisterLineBF(line);
    case 1:
      return Variable_Constraint_Registration::prepareRegisterLineFamily(line);
    default:
      return " ";
  }
}

}  // namespace

void readSpecFile(const std::optional<std::string>& specPath, const std::optional<std::string>& registerPath) {
  Register::ReadHandle spec = Register::readRegister(required(specPath));
  loopASpec(spec, registerPath);
}

std::string_view withoutByteOrderMark(std::string_view firstLine) {
  // U+FEFF in UTF-8, the form of every line once decoded from the locale's
  // encoding. It is no white space, so left in place it would stick to the
  // first word ("\uFEFFbf" is not "bf") and the first declaration would be
  // taken for an other line.
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  if (firstLine.substr(0, mark.size()) == mark) firstLine.remove_prefix(mark.size());
  return firstLine;
}

void loopASpec(Register::ReadHandle& spec, const std::optional<std::string>& registerPath) {
  for (;;) {
    std::string line = Register::getALine(spec);
    // The mark belongs to the file, not to its first line; the register
    // library's getALine stays as it is for the files famgen reads.
    if (spec.lineNumber() == 1) line = std::string(withoutByteOrderMark(line));
    // Tested before the line is handled: the line at which the end is
    // reached is the last one handled.
    const bool end = spec.atEnd();
    caseLineType(LineSpecAnalysis::getTypeLSA(line), line, registerPath, spec);
    if (end) return;
  }
}

void caseLineType(int lineType, const std::string& line, const std::optional<std::string>& registerPath,
                  const Register::ReadHandle& spec) {
  std::string text;
  try {
    text = registerLineOf(lineType, line);
  } catch (const Failure::Error& e) {
    // The builders know the text only; the message gains the file and line.
    Failure::stopAt(spec.path(), spec.lineNumber(), e.what());
  }
  Register::setRegister(required(registerPath), text);
}

}  // namespace SpecAnalysis
