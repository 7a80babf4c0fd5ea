/*
 * Resolves prefix terms into nodes and matches them against register codes. The TermMap
 * constructor indexes blanks and words once; take then finds the complete term at a position,
 * remembers it, and returns an id that render writes out with single blanks. getLeftTerm,
 * getRightTerm and takeTerm build a map for one call. The lookups open their own handle, compare a
 * key or a node with the codes, and return the line with its number, which typeOf needs to locate
 * a failure.
 */
#include "famgen/TermAnalysis.h"

#include <algorithm>
#include <limits>

#include "famgen/RegisterLine.h"
#include "register/Failure.h"
#include "register/Register.h"
#include "register/StringParsing.h"
#include "register/Text.h"

namespace TermAnalysis {

namespace {

// Marks a position not yet resolved. Ids count up from 0 with at most one node per character, and
// the constructor's length limit keeps them below this value.
constexpr TermMap::Id kNone = std::numeric_limits<TermMap::Id>::max();
// Lengths are held below this bound: a term whose operands overlap can write
// out far longer than its text, and any length past the text's end reads the
// same (the right operand is then missing).
constexpr std::uint64_t kLengthBound = std::uint64_t{1} << 62;

std::uint64_t boundedSum(std::uint64_t a, std::uint64_t b, std::uint64_t extra) {
  std::uint64_t sum = a + b + extra;  // each below 2^62, so no overflow
  return std::min(sum, kLengthBound);
}

[[noreturn]] void missingOperand() { Failure::stop("incomplete term: an operand is missing"); }

bool isOperatorWord(std::string_view word) { return word == "+" || word == "."; }

std::size_t skipBlanks(std::string_view text) {
  std::size_t q = 0;
  while (q < text.size() && text[q] == ' ') ++q;
  return q;
}

// The character index of the first non-blank, checked to lead with an
// operator token, for getLeftTerm and getRightTerm.
std::uint64_t operatorPosition(std::string_view term) {
  std::size_t q = skipBlanks(term);
  if (q == term.size()) missingOperand();
  if (getOperation(term.substr(q)) == " ")
    Failure::stop("term is not led by an operator: " + Failure::quote(std::string(term)));
  return q;  // blanks are one byte each, so the byte index is the character index
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): the two bytes C3 A9 count as
// one character.
std::size_t characterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

// The whole first word must be the operator: "+ a b" gives "+", but "+a b" starts with the word
// "+a" and gives the blank marker.
std::string getOperation(std::string_view term) {
  std::string_view word = Text::firstWord(term);
  if (word.empty()) Failure::stop("a term is empty where one is needed");
  return isOperatorWord(word) ? std::string(word) : " ";
}

std::string getVars(std::string_view term) {
  if (term.empty()) return "";
  std::vector<std::string> words = Text::splitWords(term);
  if (words.empty()) Failure::stop("a term holds only white space");
  std::string vars;
  for (const std::string& w : words)
    if (isName(w)) vars += w + ' ';
  return vars;
}

std::vector<std::string> getListOfVars(std::string_view term) {
  return Text::splitWords(getVars(term));
}

// Inherits the failure of getVars: the empty text is ground, but a text of white space alone
// throws.
bool isGroundTerm(std::string_view term) { return getVars(term).empty(); }

bool isName(std::string_view word) {
  return !word.empty() && StringParsing::isLettersNumbers(word);
}

std::string getLeftTerm(std::string_view term) {
  std::uint64_t q = operatorPosition(term);
  TermMap map(term);
  return map.render(map.take(q + 1));
}

std::string getRightTerm(std::string_view term) {
  std::uint64_t q = operatorPosition(term);
  TermMap map(term);
  TermMap::Id left = map.take(q + 1);
  // The 2 stands for the operator and the blank after it. In "+ . a b c" the left operand ". a b"
  // has 5 characters, so the right one is sought from 0 + 2 + 5 = 7 and is "c". In "+  ab c", with
  // two blanks, the left operand is "ab" and the search from 4 yields "b".
  return map.render(map.take(q + 2 + map.chars(left)));
}

std::string takeTerm(std::string_view text) {
  TermMap map(text);
  return map.render(map.take(0));
}

// ---- TermMap ----

TermMap::TermMap(std::string_view text) : text_(text) {
  // Offsets and node ids are 32 bits wide, and the tables below need one entry more than there are
  // characters.
  if (text.size() >= std::numeric_limits<std::uint32_t>::max() - 2)
    Failure::stop("term is too long to analyse");
  std::vector<char32_t> chars;
  std::vector<std::uint32_t> offsets;
  chars.reserve(text.size());
  bool ascii = true;
  for (std::size_t pos = 0; pos < text.size();) {
    offsets.push_back(static_cast<std::uint32_t>(pos));
    unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      chars.push_back(b);
      ++pos;
    } else {
      ascii = false;
      chars.push_back(Text::decodeAt(text, pos));
    }
  }
  size_ = static_cast<std::uint32_t>(chars.size());
  if (!ascii) {
    byteOf_ = std::move(offsets);
    // The end offset lets a word that closes the text look up its exclusive end like any other.
    byteOf_.push_back(static_cast<std::uint32_t>(text.size()));
  }
  // One pass from the end gives, for every position, where the next
  // non-blank, the next non-space and the end of the current word are.
  nextNonBlank_.assign(size_ + 1, size_);
  nextNonSpace_.assign(size_ + 1, size_);
  wordEnd_.assign(size_ + 1, size_);
  // For "ab c" the word ends are 2, 2, 2, 4: the blank at 2 gets its own index, and "a" copies the
  // end found for "b". The extra entry at size_ means nothing follows. Blanks are ' ' alone while
  // words end at any white space, hence the separate tables.
  for (std::uint32_t i = size_; i-- > 0;) {
    bool space = Text::isWhiteSpace(chars[i]);
    nextNonBlank_[i] = chars[i] == U' ' ? nextNonBlank_[i + 1] : i;
    nextNonSpace_[i] = space ? nextNonSpace_[i + 1] : i;
    wordEnd_[i] = space ? i : (i + 1 < size_ && !Text::isWhiteSpace(chars[i + 1]) ? wordEnd_[i + 1] : i + 1);
  }
  memo_.assign(size_ + 1, kNone);
}

std::uint32_t TermMap::byteOf(std::uint64_t charIndex) const {
  return byteOf_.empty() ? static_cast<std::uint32_t>(charIndex) : byteOf_[charIndex];
}

std::uint64_t TermMap::firstNonBlank() const { return nextNonBlank_[0]; }

std::string_view TermMap::word(Id id) const {
  const Node& n = nodes_[id];
  return text_.substr(n.wordBegin, n.wordEnd - n.wordBegin);
}

TermMap::Id TermMap::addWord(std::uint32_t begin, std::uint32_t end) {
  Node n;
  n.wordBegin = byteOf(begin);
  n.wordEnd = byteOf(end);
  n.chars = end - begin;
  n.bytes = n.wordEnd - n.wordBegin;
  n.hasName = isName(text_.substr(n.wordBegin, n.wordEnd - n.wordBegin));
  nodes_.push_back(n);
  return static_cast<Id>(nodes_.size() - 1);
}

TermMap::Id TermMap::addOperator(char op, Id left, Id right) {
  Node n;
  n.op = op;
  n.left = left;
  n.right = right;
  // The 3 is the operator and two blanks, one byte each, so characters and bytes grow alike: ". a
  // b" is 1 + 1 + 3 = 5.
  n.chars = boundedSum(nodes_[left].chars, nodes_[right].chars, 3);
  n.bytes = boundedSum(nodes_[left].bytes, nodes_[right].bytes, 3);
  n.hasName = nodes_[left].hasName || nodes_[right].hasName;
  nodes_.push_back(n);
  return static_cast<Id>(nodes_.size() - 1);
}

// An explicit stack in place of the mutual recursion of takeTerm, getLeftTerm
// and getRightTerm; every position is resolved once and remembered, so a term
// is analysed in time linear in its length.
TermMap::Id TermMap::take(std::uint64_t pos) {
  // Stage 0 resolves a word or a remembered position, or asks for the left operand; stage 1
  // receives the left and asks for the right; stage 2 joins both. A finished frame hands its id to
  // the one below through result. Operands start after their operator, so the walk cannot loop.
  struct Frame {
    std::uint64_t pos;
    std::uint32_t start = 0;  // the first non-blank at or after pos
    Id left = kNone;
    int stage = 0;
  };
  std::vector<Frame> stack;
  stack.push_back({pos});
  Id result = kNone;
  while (!stack.empty()) {
    // A push can move the frames and leave f dangling, so its fields are set before the push and
    // the loop continues straight after it.
    Frame& f = stack.back();
    if (f.stage == 0) {
      if (f.pos >= size_) missingOperand();
      if (memo_[f.pos] != kNone) {
        result = memo_[f.pos];
        stack.pop_back();
        continue;
      }
      // Positions in a run of blanks share the entry of the first non-blank q, so one node serves
      // them all.
      std::uint32_t q = nextNonBlank_[f.pos];
      if (q >= size_) missingOperand();
      if (memo_[q] == kNone) {
        std::uint32_t w = nextNonSpace_[q];
        if (w >= size_) Failure::stop("a term is empty where one is needed");
        std::uint32_t e = wordEnd_[w];
        char first = text_[byteOf(w)];
        if (e == w + 1 && (first == '+' || first == '.')) {
          f.start = q;
          f.stage = 1;
          stack.push_back({std::uint64_t{q} + 1});
          continue;
        }
        memo_[q] = addWord(w, e);
      }
      result = memo_[f.pos] = memo_[q];
      stack.pop_back();
      continue;
    }
    if (f.stage == 1) {
      f.left = result;
      f.stage = 2;
      // Counted from the operator's start by the rendered length of the left operand, not by where
      // its text ended. A result past the end fails in stage 0 before it indexes memo_.
      std::uint64_t rightPos = boundedSum(f.start, nodes_[result].chars, 2);
      stack.push_back({rightPos});
      continue;
    }
    // f.start can be white space other than a blank, such as a tab, so the operator is read at the
    // next non-space.
    char op = text_[byteOf(nextNonSpace_[f.start])];
    Id id = addOperator(op, f.left, result);
    memo_[f.start] = id;
    memo_[f.pos] = id;
    result = id;
    stack.pop_back();
  }
  return result;
}

std::string TermMap::render(Id id) const {
  constexpr Id kBlank = kNone;
  std::string out;
  std::vector<Id> stack{id};
  while (!stack.empty()) {
    Id top = stack.back();
    stack.pop_back();
    if (top == kBlank) {
      out += ' ';
    } else if (nodes_[top].op == 0) {
      out += word(top);
    } else {
      out += nodes_[top].op;
      // Pushed in reverse, so they pop as blank, left, blank, right behind the operator. A node
      // shared by overlapping operands is written out at each use.
      stack.insert(stack.end(), {nodes_[top].right, kBlank, nodes_[top].left, kBlank});
    }
  }
  return out;
}

bool TermMap::rendersAs(Id id, std::string_view text) const {
  // The byte length is compared first, since size() counts bytes and a term with shared operands
  // can be far too long to write out for each code.
  return nodes_[id].bytes == text.size() && render(id) == text;
}

// ---- lookups ----

Found lookUp(const std::string& registerPath, const std::string& key) {
  Register::ReadHandle handle = Register::readRegister(registerPath);
  std::string line = Register::getRegisterLine(handle, key);
  // Number 0 means no match; otherwise the handle still stands on the line it found.
  std::uint64_t number = line == " " ? 0 : handle.lineNumber();
  return {std::move(line), number};
}

// A subterm is compared with each code without being written out.
Found lookUp(const std::string& registerPath, const TermMap& map, TermMap::Id id) {
  Register::ReadHandle handle = Register::readRegister(registerPath);
  std::string line =
      Register::getRegisterLine(handle, [&](std::string_view code) { return map.rendersAs(id, code); });
  std::uint64_t number = line == " " ? 0 : handle.lineNumber();
  return {std::move(line), number};
}

std::string typeOf(const std::string& registerPath, const Found& found) {
  try {
    return RegisterLine::getRegisterLineType(found.line);
  } catch (const Failure::Error& e) {
    // The column reader knows no location, so its message is raised again with the register path
    // and line.
    Failure::stopAt(registerPath, found.lineNumber, e.what());
  }
}

bool isBasicFeatureLine(const std::string& registerPath, const Found& found) {
  // The length test must come first: the marker " " of a failed lookup has one character and no
  // type column, so typeOf would throw instead of the answer being false.
  return characterCount(found.line) > 2 && typeOf(registerPath, found) == "0";
}

bool isOnlyBasicFeatureName(const std::string& key, const std::string& registerPath) {
  return isBasicFeatureLine(registerPath, lookUp(registerPath, key));
}

}  // namespace TermAnalysis
