#pragma once
// Taking a register line "(code,type,faExpr,desc)" apart into its columns.
// Pure: no file is read or written. A column that cannot be read throws
// Failure::Error without a location; the passes add the register file and line.

#include <string>
#include <string_view>
#include <tuple>

namespace RegisterLine {

/// A register line taken apart: (code, type, faExpr, desc).
using Tuple = std::tuple<std::string, std::string, std::string, std::string>;

/// True for the blank marker " ", the register line of a comment or blank
/// specification line; every pass passes over it.
bool isBlankMarker(std::string_view line);

/// Column n (1 code, 2 type, 3 faExpr, 4 desc) of the line. Every '(' at the
/// start and ')' at the end is dropped before each column; a column ends at its
/// first ','. An empty last column reads as the empty text. Fails on an empty
/// line and on a line with fewer than n columns.
std::string getColumn(long n, std::string_view line);

/// All four columns; fails when any of them cannot be read.
Tuple getTuple(std::string_view line);

/// Column 1, computed alone.
std::string getRegisterLineCode(std::string_view line);
/// Column 2, computed alone.
std::string getRegisterLineType(std::string_view line);
/// Column 3, computed alone.
std::string getRegisterLineFaExpr(std::string_view line);
/// Column 4, computed alone.
std::string getRegisterLineDesc(std::string_view line);

/// Component 1 (the code) of a parsed register line.
const std::string& name(const Tuple& t);
/// Component 2 (the type).
const std::string& kind(const Tuple& t);
/// Component 3 (the prefix term).
const std::string& faExpr(const Tuple& t);
/// Component 4 (the description).
const std::string& desc(const Tuple& t);

/// A copy of t with the code replaced.
Tuple setRegisterLineCode(const std::string& code, const Tuple& t);
/// A copy of t with the type replaced.
Tuple setRegisterLineType(const std::string& type, const Tuple& t);
/// A copy of t with the prefix term replaced.
Tuple setRegisterLineFaExpr(const std::string& faExpr, const Tuple& t);
/// A copy of t with the description replaced.
Tuple setRegisterLineDesc(const std::string& desc, const Tuple& t);

}  // namespace RegisterLine
