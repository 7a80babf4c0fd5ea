/*
 * A place already set is kept; the handle's line only fills a gap.
 */
#include "famgen/Located.h"

namespace Located {

void rethrowAt(const Register::ReadHandle& handle, const Failure::Error& error) {
  if (error.located()) throw error;
  Failure::stopAt(handle.path(), handle.lineNumber(), error.what());
}

}  // namespace Located
