#include "register/Register.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#include "register/Failure.h"
#include "register/Text.h"

namespace Register {

namespace {

using FileId = std::pair<dev_t, ino_t>;

// The files this process holds open through live read handles, by identity
// rather than by path, so that an append under another name (a relative and
// an absolute path, a symbolic link, a hard link) is still refused.
std::multiset<FileId>& openForReading() {
  static std::multiset<FileId> files;
  return files;
}

std::string systemError(int err) { return std::strerror(err); }

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

struct ReadHandle::State {
  int fd = -1;
  std::string path;
  FileId id{};
  std::uint64_t lineNumber = 0;
  std::string buffer;  // bytes read from the file and not yet consumed
  std::size_t pos = 0;
  bool exhausted = false;  // read() has returned 0
  bool utf8 = Text::localeIsUtf8();  // lines need no conversion

  ~State() {
    if (fd >= 0) {
      auto& files = openForReading();
      auto it = files.find(id);
      if (it != files.end()) files.erase(it);
      ::close(fd);
    }
  }

  // Reads the next chunk; false when the file has no more bytes.
  bool fill() {
    if (exhausted) return false;
    buffer.erase(0, pos);
    pos = 0;
    std::size_t old = buffer.size();
    buffer.resize(old + kChunk);
    ssize_t n;
    do {
      n = ::read(fd, buffer.data() + old, kChunk);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      int err = errno;
      buffer.resize(old);
      Failure::stopIn(path, "cannot read: " + systemError(err));
    }
    buffer.resize(old + static_cast<std::size_t>(n));
    if (n == 0) exhausted = true;
    return n > 0;
  }

  bool atEnd() { return pos >= buffer.size() && !fill(); }
};

ReadHandle::ReadHandle(std::unique_ptr<State> state) : state_(std::move(state)) {}
ReadHandle::ReadHandle(ReadHandle&&) noexcept = default;
ReadHandle& ReadHandle::operator=(ReadHandle&&) noexcept = default;
ReadHandle::~ReadHandle() = default;

const std::string& ReadHandle::path() const { return state_->path; }
std::uint64_t ReadHandle::lineNumber() const { return state_->lineNumber; }
bool ReadHandle::atEnd() { return state_->atEnd(); }

ReadHandle readRegister(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Failure::stopIn(path, "cannot open for reading: " + systemError(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    Failure::stopIn(path, "cannot open for reading: " + systemError(err));
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    Failure::stopIn(path, "cannot open for reading: is a directory");
  }
  auto state = std::make_unique<ReadHandle::State>();
  state->fd = fd;
  state->path = path;
  state->id = {st.st_dev, st.st_ino};
  openForReading().insert(state->id);
  return ReadHandle(std::move(state));
}

namespace {

// Stops at the end of the file: there is no line left to read.
void requireLine(ReadHandle::State& s) {
  if (!s.atEnd()) return;
  if (s.lineNumber == 0) Failure::stopIn(s.path, "the file is empty");
  Failure::stopAt(s.path, s.lineNumber, "no further line to read");
}

// Reads the bytes of the next line, without its line feed, into bytes. The
// storage of bytes is reused, so a loop over many lines allocates only when
// a line is longer than every line before it.
void readLineBytes(ReadHandle::State& s, std::string& bytes) {
  bytes.clear();
  for (;;) {
    const char* begin = s.buffer.data() + s.pos;
    std::size_t avail = s.buffer.size() - s.pos;
    const void* lf = std::memchr(begin, '\n', avail);
    if (lf != nullptr) {
      std::size_t len = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
      bytes.append(begin, len);
      s.pos += len + 1;
      break;
    }
    bytes.append(begin, avail);
    s.pos += avail;
    if (!s.fill()) break;  // the last line has no line feed
  }
  ++s.lineNumber;
}

// The line just read as UTF-8 text: bytes itself when the locale's encoding
// is UTF-8, else bytes decoded into scratch (storage reused as for bytes).
// Stops on a line that is no valid text.
const std::string& decodeLine(const ReadHandle::State& s, const std::string& bytes, std::string& scratch) {
  bool valid = s.utf8 ? Text::isNulFreeUtf8(bytes)
                      : Text::fromLocale(bytes, scratch);
  if (valid) return s.utf8 ? bytes : scratch;
  if (bytes.find('\0') != std::string::npos)
    Failure::stopAt(s.path, s.lineNumber, "line holds a NUL byte");
  Failure::stopAt(s.path, s.lineNumber, "line is not valid text in the locale's encoding");
}

// The code of a line as a view into it (see codeOf).
bool codeView(std::string_view line, std::string_view& code) {
  std::size_t open = line.find('(');
  if (open == std::string_view::npos) return false;
  std::size_t comma = line.find(',', open + 1);
  code = line.substr(open + 1, comma == std::string_view::npos ? std::string_view::npos : comma - open - 1);
  return true;
}

}  // namespace

std::string getALine(ReadHandle& handle) {
  ReadHandle::State& s = *handle.state_;
  requireLine(s);
  std::string bytes;
  readLineBytes(s, bytes);
  std::string scratch;
  if (&decodeLine(s, bytes, scratch) == &bytes) return bytes;
  return scratch;
}

namespace {

// Appends from several processes to one file (two famparse runs on one
// register, famparse and famgen) are put one after the other by a write lock
// on the whole file, taken right after the open and held until the descriptor
// is closed, that is until the write and any cut-back after a failed write
// are done. Under the lock the file's size, taken before writing, is where
// this process's bytes begin, and the cut-back after a failed write
// (writeAll) removes exactly those bytes and never a line that another
// process appended meanwhile. Every append of both programs goes through
// here, so all of them honour the lock; it is held for one line only.
//
// The lock is an open file description record lock (F_OFD_SETLK). Linux keeps
// record locks apart from flock locks, so a run wrapped in flock(1) on its own
// output file, a usual way to serialise jobs, does not lock itself out. The
// lock belongs to the open description, not to the process (unlike a classic
// record lock, which any close of another descriptor on the file would drop),
// and goes away with the close. It conflicts with classic record locks too.
//
// The wait is bounded: the non-blocking request is repeated with short,
// growing pauses, and an append that still finds the file locked after
// kLockWait stops before it writes anything. Where the file system has no
// record locks the append goes on unlocked, and the cut-back's own size test
// (writeAll) keeps it from removing bytes that are not this process's.
constexpr std::chrono::seconds kLockWait{5};
constexpr std::chrono::milliseconds kFirstPause{1};
constexpr std::chrono::milliseconds kLongestPause{50};

enum class LockRequest { taken, busy, unsupported };

LockRequest requestLock(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;  // up to any end the file will have
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return LockRequest::taken;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return LockRequest::busy;
    return LockRequest::unsupported;
  }
}

// Takes the append lock on fd, or closes fd and stops when another holder
// keeps the file locked for longer than kLockWait.
void lockForAppend(int fd, const std::string& path) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + kLockWait;
  std::chrono::milliseconds pause = kFirstPause;
  while (requestLock(fd) == LockRequest::busy) {
    if (Clock::now() >= deadline) {
      ::close(fd);
      Failure::stopIn(path, "cannot append: the file stays locked by another process");
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, kLongestPause);
  }
}

// Signals that arrive while a line is written wait until it is whole (or cut
// back) and the file closed, so that they never leave a half line behind:
// SIGINT, SIGTERM and SIGHUP are noted by a handler and raised again, with
// their default action, once the file is closed; SIGXFSZ, which a write past
// the file-size limit sends, is passed over, so that the write fails with
// EFBIG and is cut back and reported like any other failed write. Outside a
// write the handler gives the signal its default action at once, so the
// program ends as it would without the handler (during the lock wait, say).
//
// A handler rather than blocking the signals around each line: setting and
// restoring the mask costs two system calls per line, the handler none. It
// is installed at the first append, for each of these signals whose action
// is the default one: a signal that the process ignores stays ignored, and
// one that it handles itself keeps its handler. A child made by fork looks
// at the actions again at its first append, since it may have changed them.
constexpr int kDeferredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

volatile sig_atomic_t writingLine = 0;  // a line is being written
volatile sig_atomic_t heldSignal = 0;   // the first signal held back, or 0
bool actionsExamined = false;           // in this process (see above)

// Ends the program as the signal's default action does.
void raiseWithDefaultAction(int sig) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(sig, &byDefault, nullptr);
  ::raise(sig);  // inside the handler: delivered as the handler returns
}

void onDeferredSignal(int sig) {
  if (writingLine == 0) {
    raiseWithDefaultAction(sig);
  } else if (sig != SIGXFSZ && heldSignal == 0) {
    heldSignal = sig;
  }
}

void installDeferral() {
  if (actionsExamined) return;
  actionsExamined = true;
  static const bool forkNoted =
      ::pthread_atfork(nullptr, nullptr, [] { actionsExamined = false; }) == 0;
  static_cast<void>(forkNoted);
  struct sigaction deferral {};
  deferral.sa_handler = onDeferredSignal;
  sigemptyset(&deferral.sa_mask);
  deferral.sa_flags = SA_RESTART;  // a write to a pipe goes on after the handler
  for (int sig : kDeferredSignals) {
    struct sigaction current {};
    if (::sigaction(sig, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL)
      ::sigaction(sig, &deferral, nullptr);
  }
}

// While it lives, a line is being written: the signals above wait. When it
// goes (the file closed), a signal that came meanwhile takes effect.
class LineBeingWritten {
 public:
  LineBeingWritten() {
    installDeferral();
    std::atomic_signal_fence(std::memory_order_seq_cst);
    writingLine = 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
  }
  ~LineBeingWritten() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    writingLine = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (int sig = heldSignal; sig != 0) {
      heldSignal = 0;
      raiseWithDefaultAction(sig);
    }
  }
  LineBeingWritten(const LineBeingWritten&) = delete;
  LineBeingWritten& operator=(const LineBeingWritten&) = delete;
};

// A descriptor from openForAppend: the file locked for this append, and its
// size when the lock was taken, where this process's bytes begin.
struct AppendTarget {
  int fd;
  off_t start;
  bool regular;  // a regular file, whose size tells where the bytes went
};

// Opens path for appending and takes the append lock (lockForAppend); closing
// the descriptor releases it. Then reads the file's status once: its identity,
// to make sure this process is not reading it, and its size.
AppendTarget openForAppend(const std::string& path, int extraFlags) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extraFlags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Failure::stopIn(path, "cannot open for appending: " + systemError(errno));
  lockForAppend(fd, path);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    Failure::stopIn(path, "cannot open for appending: " + systemError(err));
  }
  if (openForReading().count({st.st_dev, st.st_ino}) > 0) {
    ::close(fd);
    Failure::stopIn(path, "cannot append to a file that is being read");
  }
  return {fd, st.st_size, S_ISREG(st.st_mode)};
}

// Removes the bytes that this process has written since the file had the
// size start, when they are the last bytes of the file: its size is then
// start + written. Under the append lock it always is; without the lock
// (a file system without record locks, a writer that does not take it) another
// process may have appended behind or between them, and then nothing is cut,
// so that at worst this process's half line stays and no other line goes.
void cutBack(int fd, off_t start, std::size_t written) {
  struct stat now {};
  if (::fstat(fd, &now) != 0 || now.st_size != start + static_cast<off_t>(written)) return;
  if (::ftruncate(fd, start) != 0) {
    // Nothing more can be done; the caller reports the write.
  }
}

// Writes text and then end (the line feed, or nothing) to a descriptor from
// openForAppend, in one write as a rule; on failure cuts the file back to
// the size it had before (cutBack), so that no half-written line stays
// behind. The descriptor is closed, which releases the append lock.
void writeAll(const AppendTarget& target, const std::string& path, std::string_view text, std::string_view end) {
  std::array<iovec, 2> rest{};
  std::size_t count = 0;
  for (std::string_view piece : {text, end})
    if (!piece.empty()) rest[count++] = {const_cast<char*>(piece.data()), piece.size()};
  std::size_t first = 0;
  std::size_t written = 0;
  while (first < count) {
    ssize_t n = ::writev(target.fd, rest.data() + first, static_cast<int>(count - first));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int err = n < 0 ? errno : EIO;
      if (target.regular && written > 0) cutBack(target.fd, target.start, written);
      ::close(target.fd);
      Failure::stopIn(path, "cannot write: " + systemError(err));
    }
    written += static_cast<std::size_t>(n);
    // Steps over what was written: whole pieces, then part of the next.
    auto done = static_cast<std::size_t>(n);
    while (first < count && done >= rest[first].iov_len) done -= rest[first++].iov_len;
    if (done > 0) {
      rest[first].iov_base = static_cast<char*>(rest[first].iov_base) + done;
      rest[first].iov_len -= done;
    }
  }
  if (::close(target.fd) != 0) Failure::stopIn(path, "cannot write: " + systemError(errno));
}

// The text's bytes in the locale's encoding: the text itself in a UTF-8
// locale, else its conversion, kept in converted.
std::string_view encodeForFile(const std::string& path, std::string_view text, std::string& converted) {
  if (Text::localeIsUtf8()) return text;
  if (!Text::toLocale(text, converted))
    Failure::stopIn(path, "text cannot be written in the locale's encoding: " + Failure::quote(std::string(text)));
  return converted;
}

}  // namespace

void setRegister(const std::string& path, const std::string& text) {
  std::string converted;
  std::string_view bytes = encodeForFile(path, text, converted);
  AppendTarget target = openForAppend(path, O_APPEND);
  LineBeingWritten writing;  // from the first byte written to the close
  writeAll(target, path, bytes, "\n");
}

bool codeOf(const std::string& line, std::string& code) {
  std::string_view view;
  if (!codeView(line, view)) return false;
  code.assign(view);
  return true;
}

std::string getRegisterLine(ReadHandle& handle, const std::string& key) {
  return getRegisterLine(handle, [&key](std::string_view code) { return code == key; });
}

std::string getRegisterLine(ReadHandle& handle, const std::function<bool(std::string_view code)>& matches) {
  // A lookup reads many lines and keeps one: the line storage is reused from
  // line to line and copied out only for the match.
  ReadHandle::State& s = *handle.state_;
  std::string bytes;
  std::string scratch;
  for (;;) {
    requireLine(s);
    readLineBytes(s, bytes);
    const std::string& line = decodeLine(s, bytes, scratch);
    bool end = s.atEnd();
    // The register line of a comment or blank specification line is the
    // blank marker; a lookup passes over it.
    if (line != " ") {
      std::string_view code;
      if (!codeView(line, code))
        Failure::stopAt(s.path, s.lineNumber,
                        "register line has no '(' and so no code: " + Failure::quote(line));
      if (matches(code)) return line;
    }
    if (end) return " ";
  }
}

std::string containsCode(const std::vector<std::string>& list, const std::string& code) {
  for (const std::string& element : list)
    if (element.find(code) != std::string::npos) return element;
  Failure::stop("no element contains " + Failure::quote(code));
}

void deleteRegister(const std::string& path) {
  if (::unlink(path.c_str()) != 0) Failure::stopIn(path, "cannot remove: " + systemError(errno));
}

void creatRegister(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    Failure::stop("register name must be a plain file name: " + Failure::quote(name));
  std::string path = "/tmp/" + name + ".reg";
  std::string converted;
  std::string_view bytes = encodeForFile(path, " ", converted);
  // O_NOFOLLOW: a symbolic link planted at the target is refused, not followed.
  AppendTarget target = openForAppend(path, O_NOFOLLOW);
  LineBeingWritten writing;  // from the truncation to the close
  if (::ftruncate(target.fd, 0) != 0) {
    int err = errno;
    ::close(target.fd);
    Failure::stopIn(path, "cannot write: " + systemError(err));
  }
  target.start = 0;
  writeAll(target, path, bytes, {});
}

std::string getFirstLine(const std::string& path) {
  ReadHandle handle = readRegister(path);
  return getALine(handle);
}

std::string goThroughFile(ReadHandle& handle) { return getALine(handle); }

bool existsInRegister(ReadHandle& handle, const std::string& code) {
  for (;;) {
    std::string line = getALine(handle);
    bool end = handle.atEnd();
    if (line.find(code) != std::string::npos) return true;
    if (end) return false;
  }
}

}  // namespace Register
