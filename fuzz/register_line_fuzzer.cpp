// famparse's register-line builders on whole specification lines: no crash,
// and every line that can be built has the four-column layout.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "famparse/LineSpecAnalysis.h"
#include "famparse/Variable_Constraint_Registration.h"
#include "register/Failure.h"
#include "register/Text.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& line, const std::string& built) {
  std::fprintf(stderr, "%s\nline: %s\nregister line: %s\n", what, line.c_str(), built.c_str());
  std::abort();
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because the unsigned subtraction would wrap for a tail longer than
  // s.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  if (!Text::isValidUtf8(line) || line.find('\n') != std::string::npos || line.find('\0') != std::string::npos)
    return 0;  // not a line that the reader could hand over
  int type = LineSpecAnalysis::getTypeLSA(line);
  if (type == 2) return 0;
  std::string built;
  try {
    built = type == 0 ? Variable_Constraint_Registration::prepareRegisterLineBF(line)
                      : Variable_Constraint_Registration::prepareRegisterLineFamily(line);
  } catch (const Failure::Error& e) {
    std::string msg = e.what();
    // Refusing a line is a valid outcome, but the message must be non-empty and fit on one line.
    if (msg.empty() || msg.find('\n') != std::string::npos) fail("failure message is not one line", line, msg);
    return 0;
  }
  std::size_t percent = line.find('%');
  if (percent == std::string::npos) fail("a line without '%' was built", line, built);
  std::string desc = line.substr(percent + 1);
  // Compared from the end, since desc is free text and may hold commas or further '%' itself.
  if (built.front() != '(' || !endsWith(built, "," + desc + ")")) fail("desc column is not the text after '%'", line, built);
  if (type == 0) {
    std::string code = std::string(Text::splitWords(line).at(1));
    // For "bf a %x" the expected result is "(a,0,a,x)".
    if (built != "(" + code + ",0," + code + "," + desc + ")") fail("basic feature line misbuilt", line, built);
    return 0;
  }
  std::string code = Text::joinWords(Text::splitWords(line.substr(0, line.find('='))));
  std::string head = "(" + code + ",";
  if (built.compare(0, head.size(), head) != 0) fail("code column is not the left term's words", line, built);
  char kind = built[head.size()];
  // The '+' is looked for in the whole line, desc included, so "f = a %x+y" has type 2.
  if (kind != (line.find('+') != std::string::npos ? '2' : '1') || built[head.size() + 1] != ',')
    fail("type column is wrong", line, built);
  // Cuts out what lies between "type," and ",desc)", two characters of layout on each side. For "f
  // = a+b %d" the built line "(f,2,+ b a,d)" has 13 characters and head has 3, so 13 - 3 - 2 - 1 -
  // 2 = 5 characters from index 5 give "+ b a".
  std::string prefix = built.substr(head.size() + 2, built.size() - head.size() - 2 - desc.size() - 2);
  // A comma in this column would shift desc for a reader that splits at commas.
  if (prefix.empty() || prefix.find_first_of(",()%=") != std::string::npos) fail("faExpr column breaks the layout", line, built);
  return 0;
}
