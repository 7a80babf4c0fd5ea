#pragma once
// Translation of an infix family term ("a.b+c") into its prefix term
// ("+ c . b a").
//
// The rules below form a backtracking parser: each is applied at a byte
// position of a UTF-8 text and either fails or yields a text and the position
// after what it read. Alternatives are tried in order and a choice once made
// stands; repetition is greedy and gives nothing back. The rules yield the
// texts the grammar builds, blanks and all (expr on "a+b" yields "+   b  a");
// prefixMe lays its tokens out with single blanks. Every rule runs in time
// and memory linear in what it reads, at any length and depth of term, and
// holds little more than its input and its text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Infix2Prefix {

/// What a rule yields when it succeeds: its text and the position after the
/// part of the input that it read.
struct Match {
  std::string text;
  std::size_t end;
};

/// A rule applied to input at pos.
using Rule = std::optional<Match> (*)(std::string_view input, std::size_t pos);

/// term, then exprPrime: the text of exprPrime, a blank, the text of term.
std::optional<Match> expr(std::string_view input, std::size_t pos);
/// The rule expr': '+', term, exprPrime ("+", blank, inner text, blank, term),
/// or nothing (the empty text); never fails.
std::optional<Match> exprPrime(std::string_view input, std::size_t pos);
/// factor, then termPrime: the text of termPrime, a blank, the text of factor.
std::optional<Match> term(std::string_view input, std::size_t pos);
/// The rule term': '.', factor, termPrime (".", blank, factor, blank, inner
/// text), or nothing (the empty text); never fails.
std::optional<Match> termPrime(std::string_view input, std::size_t pos);
/// '(' expr ')' (the text of expr), or '1', or '0', or lettersNumbers.
std::optional<Match> factor(std::string_view input, std::size_t pos);
/// A name: letters, then groups of '_' and letters, then digits; yields the
/// characters read.
std::optional<Match> lettersNumbers(std::string_view input, std::size_t pos);
/// One or more Unicode letters (categories Lu, Ll, Lt, Lm, Lo).
std::optional<Match> letters(std::string_view input, std::size_t pos);
/// Zero or more ASCII digits; never fails.
std::optional<Match> numbers(std::string_view input, std::size_t pos);
/// The character '_'.
std::optional<Match> underscore(std::string_view input, std::size_t pos);
/// The character '+'.
std::optional<Match> pls(std::string_view input, std::size_t pos);
/// The character '.'.
std::optional<Match> dt(std::string_view input, std::size_t pos);
/// pls ("+") or dt (".").
std::optional<Match> op(std::string_view input, std::size_t pos);
/// One or more of '_', '+', '.', ASCII letters and digits, '(', ')', blank.
std::optional<Match> lang(std::string_view input, std::size_t pos);
/// lang, then '%': the text of lang.
std::optional<Match> undescr(std::string_view input, std::size_t pos);
/// lang, '%', lang: the text of the second lang.
std::optional<Match> descr(std::string_view input, std::size_t pos);

/// The text that rule yields at the start of input, whatever follows what it
/// read; "error" when it fails.
std::string run(Rule rule, std::string_view input);

/// The prefix term of the longest readable beginning of term: its tokens
/// joined by single blanks; "error" when no beginning can be read.
std::string prefixMe(std::string_view term);

/// The same prefix term, appended to out (so that a longer text can be built
/// around it without a copy).
void prefixMe(std::string_view term, std::string& out);

}  // namespace Infix2Prefix
