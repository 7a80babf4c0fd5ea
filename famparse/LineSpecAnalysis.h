#pragma once
// The line type of a specification line and the two splitters of a line at
// its first '=' and the '%' after it.

#include <string>
#include <string_view>

namespace LineSpecAnalysis {

/// 0 when the first word is exactly "bf", else 1 when the line holds '='
/// anywhere, else 2. A line without any word is an other line (2).
int getTypeLSA(std::string_view line);

/// The text before the first '='. Fails when the line holds no '='.
std::string getLeftTermLSA(std::string_view line);

/// The text after the first '=' up to the first '%' after it (or the end of
/// the line). Fails when the line holds no '='.
std::string getRightTermLSA(std::string_view line);

}  // namespace LineSpecAnalysis
