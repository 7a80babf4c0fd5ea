/*
 * Scans UTF-8 text byte by byte or character by character to classify, split, check and upper-case
 * it, and converts it from and to the locale's encoding. The word functions share one walker,
 * forEachWord, which hands out byte ranges of the text. Both validity checks run through isUtf8,
 * which skips plain ASCII eight bytes at a time. Nothing is kept between calls; the conversions
 * depend on the process locale, which they ask for on every call.
 */
#include "register/Text.h"

#include <langinfo.h>
#include <utf8proc.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <utility>

namespace Text {

bool isWhiteSpace(char32_t c) {
  switch (c) {
    case U' ': case U'\t': case U'\n': case U'\v': case U'\f': case U'\r':
    case 0x00A0: case 0x1680: case 0x180E: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      // U+200B, the zero width space, lies just past this range and so counts as part of a word.
      return c >= 0x2000 && c <= 0x200A;
  }
}

bool isUnicodeLetter(char32_t c) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU: case UTF8PROC_CATEGORY_LL: case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM: case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

// Needs pos below text.size(): at the end there is nothing to decode, and the failure branch would
// still carry pos past the end.
char32_t decodeAt(std::string_view text, std::size_t& pos) {
  utf8proc_int32_t c = 0;
  auto rest = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos);
  utf8proc_ssize_t n = utf8proc_iterate(rest, static_cast<utf8proc_ssize_t>(text.size() - pos), &c);
  if (n <= 0) {
    // The step of one byte lets a caller's loop end even on broken input.
    ++pos;
    return 0xFFFD;
  }
  pos += static_cast<std::size_t>(n);
  return static_cast<char32_t>(c);
}

void appendUtf8(std::string& out, char32_t c) {
  // Four bytes is the longest UTF-8 form. A value above U+10FFFF encodes to zero bytes, so nothing
  // is appended for it.
  utf8proc_uint8_t buf[4];
  utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buf);
  out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

namespace {

// The index of the first byte from pos on that is not ASCII, or that is a
// NUL when nul counts, or one of the last few bytes: eight bytes are tested
// at a time, since register lines are ASCII as a rule.
std::size_t skipAsciiWords(std::string_view text, std::size_t pos, bool nul) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  for (; pos + 8 <= text.size(); pos += 8) {
    std::uint64_t word;
    // Copying the bytes avoids a misaligned read, since pos can be any offset.
    std::memcpy(&word, text.data() + pos, sizeof word);
    // A byte of 0x80 or more, or (where it counts) a zero byte.
    std::uint64_t stop = word;
    // A zero byte gives 0x00 - 0x01 = 0xFF, and 0xFF & ~0x00 keeps the high bit; 'A' gives 0x40 &
    // 0xBE = 0, so it does not stop the scan.
    if (nul) stop |= (word - kOnes) & ~word;
    // Leaves pos at the start of the word, not at the byte that stopped it; isUtf8 walks on from
    // there byte by byte.
    if ((stop & kHigh) != 0) break;
  }
  return pos;
}

// isValidUtf8, and with nul also false for a text that holds a NUL byte.
bool isUtf8(std::string_view text, bool nul) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    pos = skipAsciiWords(text, pos, nul);
    if (pos == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == 0 && nul) return false;
    if (byte < 0x80) {
      ++pos;
      continue;
    }
    utf8proc_int32_t c = 0;
    auto rest = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos);
    utf8proc_ssize_t n = utf8proc_iterate(rest, static_cast<utf8proc_ssize_t>(text.size() - pos), &c);
    if (n <= 0) return false;
    pos += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool isValidUtf8(std::string_view text) { return isUtf8(text, false); }

bool isNulFreeUtf8(std::string_view text) { return isUtf8(text, true); }

namespace {

// Calls f(begin, end) for every word of the text, in order.
template <typename F>
void forEachWord(std::string_view text, F f) {
  std::size_t pos = 0;
  std::size_t wordStart = std::string_view::npos;
  while (pos < text.size()) {
    // Both branches below advance pos, so the start of the character is kept here: it is where a
    // word begins, or where the word before a white space ends. For "a  b" the calls are f(0, 1)
    // and f(3, 4).
    std::size_t here = pos;
    char32_t c = static_cast<unsigned char>(text[pos]) < 0x80
                     ? static_cast<char32_t>(text[pos++])
                     : decodeAt(text, pos);
    if (isWhiteSpace(c)) {
      if (wordStart != std::string_view::npos) {
        // A callback that returns false ends the walk.
        if (!f(wordStart, here)) return;
        wordStart = std::string_view::npos;
      }
    } else if (wordStart == std::string_view::npos) {
      wordStart = here;
    }
  }
  // A word that runs to the end of the text has no white space after it to report it.
  if (wordStart != std::string_view::npos) f(wordStart, text.size());
}

// The simple (one-to-one) upper-case mapping of the Unicode data. utf8proc
// departs from it for one character only: it maps U+00DF (sharp s) to
// U+1E9E, while the Unicode data gives sharp s no simple upper-case form.
char32_t simpleUpper(char32_t c) {
  if (c == 0x00DF) return c;
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

}  // namespace

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> words;
  forEachWord(text, [&](std::size_t b, std::size_t e) {
    words.emplace_back(text.substr(b, e - b));
    return true;
  });
  return words;
}

std::string joinWords(const std::vector<std::string>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += ' ';
    out += words[i];
  }
  return out;
}

std::string collapseWhiteSpace(std::string_view text) {
  std::string out;
  forEachWord(text, [&](std::size_t b, std::size_t e) {
    // Words are never empty, so out is empty only before the first one and no blank leads or
    // trails.
    if (!out.empty()) out += ' ';
    out.append(text.substr(b, e - b));
    return true;
  });
  return out;
}

std::string_view firstWord(std::string_view text) {
  std::string_view word;
  forEachWord(text, [&](std::size_t b, std::size_t e) {
    word = text.substr(b, e - b);
    // Stops after the first word; without any word the view stays empty, which hasWord relies on.
    return false;
  });
  return word;
}

bool hasWord(std::string_view text) { return !firstWord(text).empty(); }

std::string upperCase(std::string_view text) {
  std::string out;
  // Only an estimate, as a mapping can change the length: U+0131 takes two bytes, its upper-case
  // form 'I' one.
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      out += (b >= 'a' && b <= 'z') ? static_cast<char>(b - 'a' + 'A') : static_cast<char>(b);
      ++pos;
      continue;
    }
    char32_t c = decodeAt(text, pos);
    appendUtf8(out, simpleUpper(c));
  }
  return out;
}

bool localeIsUtf8() {
  // Follows setlocale; until a program calls it, the "C" locale is in force.
  const char* codeset = nl_langinfo(CODESET);
  return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

bool fromLocale(std::string_view bytes, std::string& out) {
  // Cleared before bytes is read, so bytes must not view out; the in-place overload converts into
  // a separate string for this reason.
  out.clear();
  if (localeIsUtf8()) {
    if (!isNulFreeUtf8(bytes)) return false;
    out.assign(bytes);
    return true;
  }
  if (bytes.find('\0') != std::string_view::npos) return false;
  std::mbstate_t state{};
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    wchar_t wc = 0;
    std::size_t n = std::mbrtowc(&wc, bytes.data() + pos, bytes.size() - pos, &state);
    // -1 is an invalid sequence, -2 a character cut off at the end of the bytes. Either way out
    // keeps what was converted before it.
    if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2) || n == 0) return false;
    appendUtf8(out, static_cast<char32_t>(wc));
    pos += n;
  }
  return true;
}

bool fromLocale(std::string& text) {
  // text stays unchanged whenever false is returned, here and below.
  if (localeIsUtf8()) return isNulFreeUtf8(text);
  std::string converted;
  if (!fromLocale(text, converted)) return false;
  text = std::move(converted);
  return true;
}

bool toLocale(std::string_view text, std::string& out) {
  out.clear();
  if (localeIsUtf8()) {
    // Copied without a check, so the caller answers for its validity.
    out.assign(text);
    return true;
  }
  std::mbstate_t state{};
  char buf[MB_LEN_MAX];
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = decodeAt(text, pos);
    std::size_t n = std::wcrtomb(buf, static_cast<wchar_t>(c), &state);
    // The character has no form in the locale's encoding; out then holds only the part before it.
    if (n == static_cast<std::size_t>(-1)) return false;
    out.append(buf, n);
  }
  return true;
}

}  // namespace Text
