// famparse_floor <spec file> <register file>: the file work of famparse and
// nothing else. Reads a specification line by line through the register
// library and appends each line unchanged to the register file with one
// open, write and close, so that famparse's time over this one is the time it
// spends classifying lines and building register lines.
#include <clocale>
#include <cstdio>

#include "register/Failure.h"
#include "register/Register.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc < 3) {
    std::fprintf(stderr, "usage: famparse_floor <spec file> <register file>\n");
    return 1;
  }
  try {
    Register::ReadHandle spec = Register::readRegister(argv[1]);
    for (;;) {
      std::string line = Register::getALine(spec);
      bool end = spec.atEnd();
      Register::setRegister(argv[2], line);
      if (end) break;
    }
  } catch (const Failure::Error& e) {
    std::fprintf(stderr, "famparse_floor: %s\n", e.what());
    return 1;
  }
  return 0;
}
