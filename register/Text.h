#pragma once
// Text helpers shared by famparse and famgen. Inside the programs every text
// is UTF-8; the register module converts from and to the locale's encoding at
// the file boundary.

#include <string>
#include <string_view>
#include <vector>

namespace Text {

/// The white space of words: blank, tab, LF, VT, FF, CR, U+00A0, U+1680,
/// U+180E, U+2000 to U+200A, U+202F, U+205F and U+3000.
bool isWhiteSpace(char32_t c);

/// A character of the Unicode letter categories Lu, Ll, Lt, Lm or Lo.
bool isUnicodeLetter(char32_t c);

/// Decodes the UTF-8 character that starts at pos and advances pos past it.
/// The text must be valid UTF-8 (every text read through the register
/// module is); a broken sequence decodes as U+FFFD and advances one byte.
char32_t decodeAt(std::string_view text, std::size_t& pos);

/// Appends the UTF-8 form of c to out.
void appendUtf8(std::string& out, char32_t c);

/// True when the text is well-formed UTF-8 (no surrogates, nothing above
/// U+10FFFF, no overlong forms).
bool isValidUtf8(std::string_view text);

/// True when the text is well-formed UTF-8 and holds no NUL byte.
bool isNulFreeUtf8(std::string_view text);

/// The words of a text: maximal runs of characters that are not white space.
std::vector<std::string> splitWords(std::string_view text);

/// The words joined with one blank between them.
std::string joinWords(const std::vector<std::string>& words);

/// The words of the text joined with one blank between them, as joinWords of
/// splitWords, without the list of words.
std::string collapseWhiteSpace(std::string_view text);

/// The first word of the text, or the empty text when it holds no word.
std::string_view firstWord(std::string_view text);

/// True when the text holds at least one word.
bool hasWord(std::string_view text);

/// Every character replaced by its one-to-one Unicode upper-case form (the
/// same in every locale); characters without such a form stay.
std::string upperCase(std::string_view text);

/// The bytes of a line in the locale's encoding converted to UTF-8. Returns
/// false when the bytes are not valid text in that encoding (a NUL byte
/// counts as invalid).
bool fromLocale(std::string_view bytes, std::string& out);

/// The same conversion in place: a line read in a UTF-8 locale is only
/// checked, not copied.
bool fromLocale(std::string& text);

/// True when the locale's character encoding is UTF-8, so that text needs no
/// conversion (only the check that it is valid UTF-8 without NUL bytes).
bool localeIsUtf8();

/// The UTF-8 text converted to the locale's encoding. Returns false when a
/// character has no form in that encoding.
bool toLocale(std::string_view text, std::string& out);

}  // namespace Text
