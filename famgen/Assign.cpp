/*
 * Looks the name up once and hands that result to the type query, so existence and type are judged
 * on the same register line.
 */
#include "famgen/Assign.h"

#include "famgen/TermAnalysis.h"
#include "register/Failure.h"

namespace Assign {

std::string assign(const std::string& name, const std::string& registerPath) {
  TermAnalysis::Found found = TermAnalysis::lookUp(registerPath, name);
  if (!found.found()) Failure::stop("no register line for " + Failure::quote(name));
  return TermAnalysis::typeOf(registerPath, found) == "0" ? name : " ";
}

}  // namespace Assign
