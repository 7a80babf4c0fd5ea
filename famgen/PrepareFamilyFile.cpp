#include "famgen/PrepareFamilyFile.h"

#include "famgen/ExtendedAssign.h"
#include "famgen/Located.h"
#include "famgen/RegisterLine.h"
#include "register/Failure.h"
#include "register/Text.h"

namespace PrepareFamilyFile {

namespace {

std::string typeOf(const Register::ReadHandle& handle, const std::string& line) {
  return Located::at(handle, [&] { return RegisterLine::getRegisterLineType(line); });
}

// The expression of the family line at line ownLine of the register, with
// the failures of its translation worded for the family at hand.
//
// A family whose term names its own register line (x = x + a, where the
// lookup of x finds this very line because no earlier line has the code x)
// stops the translation: FAMILY X =PLUS(X, ...); would read X while it is
// being defined. The test is made by the lookups themselves (extendedAssign's
// ownLine), not on the text of the expression: an empty code, a code that
// upper-cases to a word of the expression (plus, dot, oneset), or a name that
// an earlier line with the same code answers for is no self-reference, and
// such lines are written as they translate.
std::string expressionOf(const std::string& code, const std::string& term,
                         const std::string& registerPath, std::uint64_t ownLine) {
  try {
    return ExtendedAssign::extendedAssign(term, registerPath, ownLine);
  } catch (const Failure::Error& error) {
    // famparse writes "error" for a term it could not read; unless a register
    // line is called error, that is what the lookup failed on.
    if (term == "error" && !error.located())
      Failure::stop("the term of family " + Failure::quote(code) +
                    " could not be read when the register was written");
    throw;
  }
}

}  // namespace

std::string familyName(std::string_view code) { return Text::upperCase(code); }

void populateFamilyFileBasic(Register::ReadHandle& handle, const Argument::Value& familyPath) {
  while (!handle.atEnd()) {
    std::string line = Register::getALine(handle);
    if (RegisterLine::isBlankMarker(line) || typeOf(handle, line) != "0") continue;
    std::string code = Located::at(handle, [&] { return RegisterLine::getRegisterLineCode(line); });
    std::string name = familyName(code);
    Register::setRegister(familyPath.get(), "FAMILY " + name + ";");
    Register::setRegister(familyPath.get(), name + ".insert(" + code + ");");
  }
}

void populateFamilyFileComposite(Register::ReadHandle& handle, const Argument::Value& familyPath,
                                 const std::string& registerPath) {
  while (!handle.atEnd()) {
    std::string line = Register::getALine(handle);
    if (RegisterLine::isBlankMarker(line)) continue;
    std::string type = typeOf(handle, line);
    if (type != "1" && type != "2") continue;
    std::string definition = Located::at(handle, [&] {
      std::string code = RegisterLine::getRegisterLineCode(line);
      std::string term = RegisterLine::getRegisterLineFaExpr(line);
      return "FAMILY " + familyName(code) + " =" +
             expressionOf(code, term, registerPath, handle.lineNumber()) + ";";
    });
    Register::setRegister(familyPath.get(), definition);
  }
}

}  // namespace PrepareFamilyFile
