/*
 * An engaged text_ marks a given argument, so an empty string still counts as given; description_
 * is set by missing() and serves the failure message alone.
 */
#include "famgen/Argument.h"

#include "register/Failure.h"

namespace Argument {

Value Value::of(std::string text) {
  Value v;
  v.text_ = std::move(text);
  return v;
}

Value Value::missing(std::string description) {
  Value v;
  v.description_ = std::move(description);
  return v;
}

const std::string& Value::get() const {
  if (!text_)
    Failure::stop("missing " + description_ +
                  "; usage: famgen <model> <occ_bitsize> <register file> <basic file> <family file>");
  return *text_;
}

}  // namespace Argument
