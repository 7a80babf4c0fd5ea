// famparse_floor <spec file> <register file>: the file work of famparse and
// nothing else. Reads a specification line by line through the register
// library and appends each line unchanged to the register file, so that
// famparse's time over this one is the time it spends classifying lines and
// building register lines.
//
// Built twice: famparse_floor appends through the register library, as
// famparse does; famparse_append_floor (FAM_BARE_APPEND) with a bare open,
// write and close, no lock, no status read and no cut-back, the least a
// program can do that appends each line on its own.
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "register/Failure.h"
#include "register/Register.h"

namespace {

#ifdef FAM_BARE_APPEND
void append(const char* path, std::string line) {
  line += '\n';
  int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
      ::close(fd) != 0)
    Failure::stopIn(path, "cannot append");
}
#else
void append(const char* path, const std::string& line) { Register::setRegister(path, line); }
#endif

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <spec file> <register file>\n", argv[0]);
    return 1;
  }
  try {
    Register::ReadHandle spec = Register::readRegister(argv[1]);
    for (;;) {
      std::string line = Register::getALine(spec);
      bool end = spec.atEnd();
      append(argv[2], line);
      if (end) break;
    }
  } catch (const Failure::Error& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
