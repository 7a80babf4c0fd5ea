#pragma once
// Reading prefix terms: the operator that leads a term, its names, its left
// and right operands, the complete term at the start of a text, and the
// register lookups that tell basic features from families.
//
// Operands follow a count of characters: the right operand starts one
// character after the operator, plus the length of the left operand written
// with single blanks, plus one. With the single blanks that famparse writes
// that is the next term; with other spacing it can land elsewhere, and the
// results here are exactly what that count gives.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TermAnalysis {

/// "+" or "." when the first word of the term is that operator token, else
/// the blank marker " ". Fails on a text without words.
std::string getOperation(std::string_view term);

/// The names of the text in order, each followed by one blank, repeats kept.
/// Fails on a non-empty text of white space only.
std::string getVars(std::string_view term);

/// The names of the text in order.
std::vector<std::string> getListOfVars(std::string_view term);

/// True when no word of the text is a name (also for the empty text).
bool isGroundTerm(std::string_view term);

/// True when the word is a name to famgen: ASCII letters or '_', then digits.
bool isName(std::string_view word);

/// The left operand of an operator-led text, as a complete term. Fails when an
/// operand is missing or the text is not operator-led.
std::string getLeftTerm(std::string_view term);

/// The right operand of an operator-led text, as a complete term.
std::string getRightTerm(std::string_view term);

/// The complete term at the start of the text (leading blanks dropped, later
/// tokens ignored), with single blanks. Fails when an operand is missing.
std::string takeTerm(std::string_view text);

/// True when the register line whose code is key (looked up on a fresh handle
/// of the register file) is longer than 2 characters and of type "0".
bool isOnlyBasicFeatureName(const std::string& key, const std::string& registerPath);

/// The operand structure of one text, each operand found once: a node per
/// position at which a complete term starts, with its operator, its operands
/// and its length. Positions count characters of the text. Nothing recurses,
/// so any depth of nesting is fine.
class TermMap {
 public:
  using Id = std::uint32_t;

  /// The text must outlive the map.
  explicit TermMap(std::string_view text);

  /// The complete term of the text from character pos on (takeTerm of that
  /// rest). Fails when it is incomplete (an operand missing).
  Id take(std::uint64_t pos);

  /// The character index of the first character that is not a blank.
  std::uint64_t firstNonBlank() const;

  /// '+' or '.' for an operator node, 0 for a single word.
  char operatorOf(Id id) const { return nodes_[id].op; }
  Id left(Id id) const { return nodes_[id].left; }
  Id right(Id id) const { return nodes_[id].right; }
  /// The word of a single-word node.
  std::string_view word(Id id) const;
  /// True when a name occurs in the term written out.
  bool hasName(Id id) const { return nodes_[id].hasName; }
  /// Length of the term written with single blanks, in characters (held at a
  /// bound far beyond any text length when a term repeats inside itself).
  std::uint64_t chars(Id id) const { return nodes_[id].chars; }

  /// The term written with single blanks.
  std::string render(Id id) const;
  /// True when render(id) equals text; builds the rendering only when the
  /// lengths agree.
  bool rendersAs(Id id, std::string_view text) const;

 private:
  struct Node {
    Id left = 0;
    Id right = 0;
    std::uint32_t wordBegin = 0;  // byte offsets of the word of a single-word node
    std::uint32_t wordEnd = 0;
    std::uint64_t chars = 0;
    std::uint64_t bytes = 0;
    char op = 0;
    bool hasName = false;
  };

  std::uint32_t byteOf(std::uint64_t charIndex) const;
  Id addWord(std::uint32_t begin, std::uint32_t end);
  Id addOperator(char op, Id left, Id right);

  std::string_view text_;
  std::uint32_t size_ = 0;                 // characters
  std::vector<std::uint32_t> byteOf_;      // empty when the text is ASCII
  std::vector<std::uint32_t> nextNonBlank_;
  std::vector<std::uint32_t> nextNonSpace_;
  std::vector<std::uint32_t> wordEnd_;
  std::vector<Id> memo_;
  std::vector<Node> nodes_;
};

/// A register line found by a lookup, with its line number for messages.
struct Found {
  std::string line;  // the blank marker " " when no line has the key
  std::uint64_t lineNumber = 0;
  bool found() const { return line != " "; }
};

/// Looks key up on a fresh handle of the register file (released on return).
Found lookUp(const std::string& registerPath, const std::string& key);

/// The same lookup with the key given as a subterm of a map, compared with
/// each code without writing the subterm out (its length is checked first).
Found lookUp(const std::string& registerPath, const TermMap& map, TermMap::Id id);

/// The type column of a found line; a failure names the register file and the
/// line found.
std::string typeOf(const std::string& registerPath, const Found& found);

/// isOnlyBasicFeatureName's test on a lookup's result.
bool isBasicFeatureLine(const std::string& registerPath, const Found& found);

}  // namespace TermAnalysis
