#pragma once
// famparse's reading loop: one register line appended to the register file
// for every line of a specification file, in order.

#include <optional>
#include <string>
#include <string_view>

#include "register/Register.h"

namespace SpecAnalysis {

/// Register paths that no run opens.
inline constexpr std::string_view register0 = "./reg_files/feature.reg";
inline constexpr std::string_view register1 = "./reg_files/families.reg";
inline constexpr std::string_view register2 = "./reg_files/constraints.reg";

/// Opens its specification file and runs loopASpec on it. Each path is taken
/// when first needed; a missing one stops with the usage message there.
void readSpecFile(const std::optional<std::string>& specPath, const std::optional<std::string>& registerPath);

/// The first line of a specification file without the byte-order mark
/// U+FEFF at its very start, if it has one (many editors save UTF-8 files
/// with one); any other text unchanged. Only the first line of the file is
/// passed through here, so a U+FEFF anywhere else stays in its line.
std::string_view withoutByteOrderMark(std::string_view firstLine);

/// Reads the lines to the end of the file, appending the register line of
/// each before reading the next; a byte-order mark at the start of the file
/// is passed over (withoutByteOrderMark). Fails on an empty file.
void loopASpec(Register::ReadHandle& spec, const std::optional<std::string>& registerPath);

/// Appends the register line of one line (of type 0, 1 or 2) with one open,
/// write and close. A line whose register line cannot be built stops with the
/// location of the line last read from spec, and nothing is appended.
void caseLineType(int lineType, const std::string& line, const std::optional<std::string>& registerPath,
                  const Register::ReadHandle& spec);

}  // namespace SpecAnalysis
