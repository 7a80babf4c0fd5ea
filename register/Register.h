#pragma once
// Line-oriented access to text files ("registers"): append a line, open for
// reading, read the next line, find the register line of a code.
//
// Lines are converted from the locale's encoding to UTF-8 when read and back
// when appended. Within one process a file is either open for reading, through
// any number of read handles, or appended to, never both: setRegister on a
// file that a live ReadHandle holds (same device and inode, whatever the path)
// fails and leaves the file unchanged.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Register {

/// An open text file, read forward only. Released (closed) when destroyed.
class ReadHandle {
 public:
  ReadHandle(ReadHandle&&) noexcept;
  ReadHandle& operator=(ReadHandle&&) noexcept;
  ~ReadHandle();

  /// The path the file was opened under, as given.
  const std::string& path() const;
  /// The number of lines read so far (the line number of the last line read).
  std::uint64_t lineNumber() const;
  /// End-of-file test: true exactly when no byte of the file is left unread.
  /// Reads nothing away.
  bool atEnd();

  struct State;

 private:
  explicit ReadHandle(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
  friend ReadHandle readRegister(const std::string& path);
  friend std::string getALine(ReadHandle& handle);
  friend std::string getRegisterLine(ReadHandle& handle,
                                     const std::function<bool(std::string_view code)>& matches);
};

/// Appends text and one line feed to the file at path (created when missing,
/// never truncated); opens, writes and closes within the call. Holds a write
/// record lock on the whole file from the open to the close, so that appends
/// of several processes come one after the other; stops, writing nothing, when
/// another holder keeps the file locked for more than a few seconds. A write
/// that fails part-way, one that the file-size limit stops included, removes
/// the bytes of this call only, never a line another process wrote. SIGINT,
/// SIGTERM and SIGHUP arriving from the first byte written to the close take
/// effect after the close, so that they never leave a half line; to that end
/// the first append sets a handler for each of them (and SIGXFSZ) whose action
/// is the default one.
void setRegister(const std::string& path, const std::string& text);

/// Opens the file at path for reading, positioned before its first line.
/// Fails when it is missing, unreadable or a directory.
ReadHandle readRegister(const std::string& path);

/// The next line, without its line feed. Fails at the end of the file and on
/// a line that is not valid text in the locale's encoding.
std::string getALine(ReadHandle& handle);

/// The first line from the handle's position on whose code (the text between
/// its first '(' and the next ',') equals key; " " when no line has it.
/// Fails on a line without '(' read before the match.
std::string getRegisterLine(ReadHandle& handle, const std::string& key);

/// The same lookup with the comparison given: the first line whose code
/// satisfies matches (for keys that are costly to write out).
std::string getRegisterLine(ReadHandle& handle, const std::function<bool(std::string_view code)>& matches);

/// The first element that contains code as a contiguous part; fails when none.
std::string containsCode(const std::vector<std::string>& list, const std::string& code);

/// Removes the file at path; fails when it is missing or cannot be removed.
void deleteRegister(const std::string& path);

/// Writes "/tmp/<name>.reg" holding exactly one blank. The name must be a
/// plain file name; a symbolic link at the target is not followed.
void creatRegister(const std::string& name);

/// The first line of the file at path.
std::string getFirstLine(const std::string& path);

/// The same as getALine.
std::string goThroughFile(ReadHandle& handle);

/// True as soon as a line from the handle's position on contains code as a
/// contiguous part; false when the end of the file comes first.
bool existsInRegister(ReadHandle& handle, const std::string& code);

/// The code of a register line (the lookup key), or false when the line holds
/// no '('.
bool codeOf(const std::string& line, std::string& code);

}  // namespace Register
