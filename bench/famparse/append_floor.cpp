// famparse_append_floor <spec file> <register file>: the least a program can
// do that appends each line of a specification to a register on its own.
// Reads the lines through the register library, as famparse does, and
// appends each one unchanged with a bare open, write and close: no lock, no
// status read, no cut-back. famparse's time over this one is what its
// guarantees (the append lock, the checks, the held signals) and its parsing
// cost per line.
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "register/Failure.h"
#include "register/Register.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc < 3) {
    std::fprintf(stderr, "usage: famparse_append_floor <spec file> <register file>\n");
    return 1;
  }
  try {
    Register::ReadHandle spec = Register::readRegister(argv[1]);
    for (;;) {
      std::string line = Register::getALine(spec);
      bool end = spec.atEnd();
      line += '\n';
      int fd = ::open(argv[2], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
          ::close(fd) != 0) {
        std::perror(argv[2]);
        return 1;
      }
      if (end) break;
    }
  } catch (const Failure::Error& e) {
    std::fprintf(stderr, "famparse_append_floor: %s\n", e.what());
    return 1;
  }
  return 0;
}
