#include "famgen/RegisterLine.h"

#include "register/Failure.h"

namespace RegisterLine {

namespace {

const char* columnName(long n) {
  switch (n) {
    case 1: return "code";
    case 2: return "type";
    case 3: return "term";
    case 4: return "description";
    default: return "requested";
  }
}

// Drops every '(' at the start and every ')' at the end. Returns false when
// nothing is left.
bool strip(std::string_view& t) {
  for (;;) {
    if (t.empty()) return false;
    if (t.front() == '(') {
      t.remove_prefix(1);
    } else if (t.back() == ')') {
      t.remove_suffix(1);
    } else {
      return true;
    }
  }
}

[[noreturn]] void tooFewColumns(long n) {
  Failure::stop(std::string("register line has no ") + columnName(n) + " column");
}

}  // namespace

bool isBlankMarker(std::string_view line) { return line == " "; }

std::string getColumn(long n, std::string_view line) {
  std::string_view t = line;
  long k = n;
  bool steppedOver = false;
  for (;;) {
    if (!strip(t)) {
      // What is left after a ',' is an empty column: as the last column it
      // reads as the empty text (a description left empty after '%').
      if (!steppedOver) Failure::stop("register line is empty");
      if (k == 1) return "";
      tooFewColumns(n);
    }
    if (k == 1) return std::string(t.substr(0, t.find(',')));
    if (k < 1) return t.front() == ')' ? "" : " ";
    // The search starts at the column's second character, so an empty column
    // is stepped over together with the one after it.
    std::size_t comma = t.find(',', 1);
    if (comma == std::string_view::npos) tooFewColumns(n);
    t.remove_prefix(comma + 1);
    --k;
    steppedOver = true;
  }
}

Tuple getTuple(std::string_view line) {
  return {getColumn(1, line), getColumn(2, line), getColumn(3, line), getColumn(4, line)};
}

std::string getRegisterLineCode(std::string_view line) { return getColumn(1, line); }
std::string getRegisterLineType(std::string_view line) { return getColumn(2, line); }
std::string getRegisterLineFaExpr(std::string_view line) { return getColumn(3, line); }
std::string getRegisterLineDesc(std::string_view line) { return getColumn(4, line); }

const std::string& name(const Tuple& t) { return std::get<0>(t); }
const std::string& kind(const Tuple& t) { return std::get<1>(t); }
const std::string& faExpr(const Tuple& t) { return std::get<2>(t); }
const std::string& desc(const Tuple& t) { return std::get<3>(t); }

Tuple setRegisterLineCode(const std::string& code, const Tuple& t) {
  Tuple r = t;
  std::get<0>(r) = code;
  return r;
}
Tuple setRegisterLineType(const std::string& type, const Tuple& t) {
  Tuple r = t;
  std::get<1>(r) = type;
  return r;
}
Tuple setRegisterLineFaExpr(const std::string& faExpr, const Tuple& t) {
  Tuple r = t;
  std::get<2>(r) = faExpr;
  return r;
}
Tuple setRegisterLineDesc(const std::string& desc, const Tuple& t) {
  Tuple r = t;
  std::get<3>(r) = desc;
  return r;
}

}  // namespace RegisterLine
