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

// The expression of a family line, with the failures of its translation
// worded for the family at hand.
std::string expressionOf(const std::string& code, const std::string& term,
                         const std::string& registerPath) {
  std::string expression;
  try {
    expression = ExtendedAssign::extendedAssign(term, registerPath);
  } catch (const Failure::Error& error) {
    // famparse writes "error" for a term it could not read; unless a register
    // line is called error, that is what the lookup failed on.
    if (term == "error" && !error.located())
      Failure::stop("the term of family " + Failure::quote(code) +
                    " could not be read when the register was written");
    throw;
  }
  // FAMILY X =PLUS(X, ...); would read X while it is being defined.
  if (namesFamily(expression, familyName(code)))
    Failure::stop("family " + Failure::quote(code) + " is defined in terms of itself");
  return expression;
}

}  // namespace

std::string familyName(std::string_view code) { return Text::upperCase(code); }

bool namesFamily(std::string_view expression, std::string_view name) {
  std::size_t pos = 0;
  while (pos < expression.size()) {
    std::size_t end = expression.find_first_of("(), ", pos);
    if (end == std::string_view::npos) end = expression.size();
    if (expression.substr(pos, end - pos) == name) return true;
    pos = end + 1;
  }
  return false;
}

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
      return "FAMILY " + familyName(code) + " =" + expressionOf(code, term, registerPath) + ";";
    });
    Register::setRegister(familyPath.get(), definition);
  }
}

}  // namespace PrepareFamilyFile
