// The infix-to-prefix translator on arbitrary text: besides not crashing, the
// prefix term it writes must read back, through famgen's operand finding, as
// the operator tree of the infix term's grouping.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "famparse/Infix2Prefix.h"
#include "fuzz/TermTree.h"
#include "register/Text.h"

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& input, const std::string& prefix) {
  std::fprintf(stderr, "%s\ninput: %s\nprefix: %s\n", what.c_str(), input.c_str(), prefix.c_str());
  std::abort();
}

bool hasSeparatorCharacter(const std::string& s) {
  return s.find_first_of(",()%=\t\n") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (!Text::isValidUtf8(input)) return 0;  // the program only ever sees decoded text
  std::string prefix = Infix2Prefix::prefixMe(input);
  auto expected = TermTree::fromInfix(input);
  if (!expected) {
    if (prefix != "error") fail("unreadable term did not give error", input, prefix);
    return 0;
  }
  if (prefix.empty() || prefix.front() == ' ' || prefix.back() == ' ' ||
      prefix.find("  ") != std::string::npos || hasSeparatorCharacter(prefix))
    fail("prefix term is not single-blank separated tokens", input, prefix);
  auto actual = TermTree::fromPrefix(prefix);
  if (!TermTree::same(expected.get(), actual.get()))
    fail("tree differs: expected " + TermTree::show(expected.get()) + ", read back " +
             TermTree::show(actual.get()),
         input, prefix);
  return 0;
}
