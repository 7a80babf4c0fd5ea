#include "famgen/Located.h"

namespace Located {

bool namesFile(const std::string& message, const std::string& path) {
  std::string shown = Failure::shown(path) + ":";
  return message.compare(0, shown.size(), shown) == 0;
}

void rethrowAt(const Register::ReadHandle& handle, const Failure::Error& error) {
  if (namesFile(error.what(), handle.path())) throw error;
  Failure::stopAt(handle.path(), handle.lineNumber(), error.what());
}

}  // namespace Located
