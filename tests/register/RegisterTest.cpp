#include "register/Register.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <thread>

#include "Failures.h"
#include "register/Failure.h"
#include "TempDir.h"

namespace {

std::vector<std::string> readAllLines(const std::string& path) {
  Register::ReadHandle h = Register::readRegister(path);
  std::vector<std::string> lines;
  while (!h.atEnd()) lines.push_back(Register::getALine(h));
  return lines;
}

TEST(SetRegister, AppendsTextAndOneLineFeedAfterTheLastByte) {
  struct Case {
    const char* before;  // nullptr: the file is missing
    std::string text;
    std::string after;
  };
  const Case cases[] = {
      {nullptr, "(camera,0,camera, x)", "(camera,0,camera, x)\n"},
      {"a\n", "b", "a\nb\n"},
      {" ", "x", " x\n"},  // a last line without line feed is continued
      {"a\n", "", "a\n\n"},
      {"a\n", " ", "a\n \n"},
      {"", "x\ny", "x\ny\n"},
      {"", "caf\xc3\xa9", "caf\xc3\xa9\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string path = dir.file("r.reg");
    if (c.before) TempDir::write(path, c.before);
    Register::setRegister(path, c.text);
    EXPECT_EQ(TempDir::read(path), c.after) << "text " << c.text;
  }
}

TEST(SetRegister, FailsWithoutChangingAnything) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("d"));
  EXPECT_NE(failureOf([&] { Register::setRegister(dir.file("d"), "x"); }).find("cannot open for appending"),
            std::string::npos);
  EXPECT_NE(failureOf([&] { Register::setRegister(dir.file("missing/r.reg"), "x"); }), "");
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
  if (::geteuid() != 0) {  // root may write anywhere
    TempDir::write(dir.file("ro"), "a\n");
    ::chmod(dir.file("ro").c_str(), 0444);
    EXPECT_NE(failureOf([&] { Register::setRegister(dir.file("ro"), "x"); }), "");
    EXPECT_EQ(TempDir::read(dir.file("ro")), "a\n");
  }
}

TEST(SetRegister, WritesInTheLocalesEncodingOrNotAtAll) {
  TempDir dir;
  std::string path = dir.file("r.reg");
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  Register::setRegister(path, "(a,0,a, x)");
  EXPECT_EQ(failureOf([&] { Register::setRegister(path, "caf\xc3\xa9"); }),
            path + ": text cannot be written in the locale's encoding: 'caf\xc3\xa9'");
  std::setlocale(LC_ALL, "C.UTF-8");
  EXPECT_EQ(TempDir::read(path), "(a,0,a, x)\n");
}

TEST(SetRegister, ReportsAWriteThatFails) {
  // /dev/full accepts the open and fails every write with ENOSPC.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(failureOf([] { Register::setRegister("/dev/full", "x"); }),
            "/dev/full: cannot write: No space left on device");
}

enum class LockKind { flock, openDescription, classic };

const char* nameOf(LockKind kind) {
  switch (kind) {
    case LockKind::flock: return "flock";
    case LockKind::openDescription: return "open description record lock";
    case LockKind::classic: return "classic record lock";
  }
  return "?";
}

// Opens path and locks the whole file for writing with a lock of the kind
// given; closing the descriptor returned releases the lock.
int holdLock(const std::string& path, LockKind kind) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return -1;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  bool locked = kind == LockKind::flock             ? ::flock(fd, LOCK_EX) == 0
                : kind == LockKind::openDescription ? ::fcntl(fd, F_OFD_SETLK, &whole) == 0
                                                    : ::fcntl(fd, F_SETLK, &whole) == 0;
  if (!locked) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Forks a child that appends text to path and exits 0, or 1 when the append
// fails. closeInChild is closed in the child first.
pid_t appendInChild(const std::string& path, const std::string& text, int closeInChild = -1) {
  pid_t child = ::fork();
  if (child != 0) return child;
  if (closeInChild >= 0) ::close(closeInChild);
  try {
    Register::setRegister(path, text);
  } catch (...) {
    ::_exit(1);
  }
  ::_exit(0);
}

// The wait status of child once it has ended, waiting ten seconds at most;
// a child still running then is killed and the result is -1.
int waitForChild(pid_t child) {
  int status = 0;
  for (int i = 0; i < 1000; ++i) {
    if (::waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return -1;
}

bool exitedWith(int status, int code) { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code; }

TEST(SetRegister, WaitsForARecordLockOfAnotherHolderButNotForAnFlock) {
  // An append takes a write record lock on the file for as long as it writes
  // (and cuts back after a failed write), so that it never cuts away a line
  // that another process appended meanwhile. While another holder has a
  // record lock of either kind on the file, a child's append waits and goes
  // on once the lock is released. An flock, as flock(1) takes it around a
  // whole run, is of another kind and holds nothing up.
  struct Case {
    LockKind kind;
    bool waits;
  };
  const Case cases[] = {
      {LockKind::openDescription, true},
      {LockKind::classic, true},
      {LockKind::flock, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.kind));
    TempDir dir;
    std::string path = dir.file("r.reg");
    TempDir::write(path, "a\n");
    int held = holdLock(path, c.kind);
    ASSERT_GE(held, 0);
    // The child's copy of the descriptor would keep an flock or an open
    // description lock alive.
    pid_t child = appendInChild(path, "b", held);
    ASSERT_GE(child, 0);
    if (c.waits) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      int status = 0;
      EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the append did not wait for the lock";
      EXPECT_EQ(TempDir::read(path), "a\n");
      ::close(held);  // releases the lock
      EXPECT_TRUE(exitedWith(waitForChild(child), 0)) << "the append did not go on after the lock was released";
    } else {
      EXPECT_TRUE(exitedWith(waitForChild(child), 0)) << "the append did not go on while the lock was held";
      ::close(held);
    }
    EXPECT_EQ(TempDir::read(path), "a\nb\n");
  }
}

std::size_t openDescriptors() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                std::filesystem::directory_iterator()));
}

TEST(SetRegister, StopsWithoutWritingWhenTheFileStaysLocked) {
  // Open description locks of one process conflict with each other, so the
  // test holds the lock itself; the append gives up after its bounded wait.
  TempDir dir;
  std::string path = dir.file("r.reg");
  TempDir::write(path, "a\n");
  int held = holdLock(path, LockKind::openDescription);
  ASSERT_GE(held, 0);
  std::size_t before = openDescriptors();
  EXPECT_EQ(failureOf([&] { Register::setRegister(path, "b"); }),
            path + ": cannot append: the file stays locked by another process");
  EXPECT_EQ(openDescriptors(), before) << "the descriptor of the failed append stays open";
  EXPECT_EQ(TempDir::read(path), "a\n");
  ::close(held);
  Register::setRegister(path, "b");
  EXPECT_EQ(TempDir::read(path), "a\nb\n");
}

// Reads from fd into out until the end of the pipe or until out holds at
// least limit bytes; false when no byte came for half a minute.
bool readPipe(int fd, std::string& out, std::size_t limit) {
  char chunk[65536];
  while (out.size() < limit) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 30000) <= 0) return false;
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  return true;
}

TEST(SetRegister, ASignalDuringALongAppendTakesEffectOnceTheLineIsWhole) {
  // The register is a FIFO, so that the test sees the append under way: once
  // part of the line has arrived it sends the signal, then reads on. The line
  // arrives whole, with its line feed, and only then does the child die of
  // the signal.
  const std::string line = "(c,0,c, " + std::string(16 << 20, 'x') + ")";
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    std::string path = dir.file("r.reg");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    int in = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(in, 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(in);
      // Whatever the test runner was started with: the signal's default
      // action, not blocked.
      ::signal(sig, SIG_DFL);
      sigset_t set;
      sigemptyset(&set);
      sigaddset(&set, sig);
      ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
      try {
        Register::setRegister(path, line);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    ::fcntl(in, F_SETFL, 0);  // blocking reads from here on
    std::string got;
    bool read = readPipe(in, got, 65536);
    ::kill(child, sig);
    read = read && readPipe(in, got, std::string::npos);
    ::close(in);
    int status = waitForChild(child);
    ASSERT_TRUE(read) << "the append stalled";
    EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == sig)
        << "the child did not die of the signal after the append; status " << status;
    EXPECT_EQ(got.size(), line.size() + 1);
    EXPECT_TRUE(got == line + "\n") << "the line did not arrive whole";
  }
}

TEST(SetRegister, LeavesTheSignalMaskAsItWas) {
  // The signals held back during an append are let through afterwards only
  // as far as they were before: one that the caller had blocked stays
  // blocked, after a failed append as well.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  sigset_t saved;
  ::pthread_sigmask(SIG_SETMASK, nullptr, &saved);
  for (bool callerBlocksTerm : {false, true}) {
    for (const std::string& path : {dir.file("r.reg"), std::string("/dev/full")}) {
      SCOPED_TRACE(path + (callerBlocksTerm ? ", SIGTERM blocked" : ""));
      sigset_t before;
      sigemptyset(&before);
      if (callerBlocksTerm) sigaddset(&before, SIGTERM);
      ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
      failureOf([&] { Register::setRegister(path, "x"); });
      sigset_t after;
      ::pthread_sigmask(SIG_SETMASK, &saved, &after);
      for (int sig : {SIGINT, SIGTERM, SIGHUP})
        EXPECT_EQ(sigismember(&after, sig), sigismember(&before, sig)) << strsignal(sig);
    }
  }
}

TEST(SetRegister, AWriteStoppedByTheFileSizeLimitFailsAndIsCutBack) {
  // Under a file-size limit a write that reaches it is stopped part-way, and
  // the process is sent SIGXFSZ, whose default action would end it with the
  // half line in the file. The append fails like any other write instead.
  struct Case {
    const char* what;
    std::string before;  // the file's bytes before the append
    rlim_t limit;
  };
  const Case cases[] = {
      {"the limit falls inside the line", "a\n", 2 + 5},
      {"the file is at the limit already", std::string(100, 'a'), 100},
      {"the limit falls on the line feed", "a\n", 2 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::string path = dir.file("r.reg");
    TempDir::write(path, c.before);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_DFL);
      rlimit limit{c.limit, c.limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      std::string message = failureOf([&] { Register::setRegister(path, std::string(10, 'x')); });
      ::_exit(message == path + ": cannot write: File too large" ? 1 : message.empty() ? 0 : 2);
    }
    int status = waitForChild(child);
    EXPECT_TRUE(exitedWith(status, 1)) << "status " << status;
    EXPECT_EQ(TempDir::read(path), c.before);
  }
}

TEST(SetRegister, SignalsOutsideTheWriteActAsBefore) {
  // Appends let nothing of these signals wait but a line being written: one
  // sent while an append waits for the lock ends the process at once, and
  // one that the process ignores stays ignored after its appends.
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    std::string path = dir.file("r.reg");
    TempDir::write(path, "a\n");
    int held = holdLock(path, LockKind::openDescription);
    ASSERT_GE(held, 0);
    pid_t waiting = ::fork();
    ASSERT_GE(waiting, 0);
    if (waiting == 0) {
      ::close(held);
      ::signal(sig, SIG_DFL);
      Register::setRegister(dir.file("other.reg"), "first");  // sets the handlers up
      try {
        Register::setRegister(path, "b");
      } catch (...) {
      }
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(waiting, sig);
    int status = waitForChild(waiting);
    EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == sig)
        << "the lock wait was not ended by the signal; status " << status;
    ::close(held);
    EXPECT_EQ(TempDir::read(path), "a\n");

    pid_t ignoring = ::fork();
    ASSERT_GE(ignoring, 0);
    if (ignoring == 0) {
      ::signal(sig, SIG_IGN);
      Register::setRegister(path, "c");
      ::raise(sig);
      Register::setRegister(path, "d");
      ::_exit(0);
    }
    EXPECT_TRUE(exitedWith(waitForChild(ignoring), 0)) << "an ignored signal took effect";
    EXPECT_EQ(TempDir::read(path), "a\nc\nd\n");
  }
}

TEST(SetRegister, RefusesAFileHeldOpenForReadingUnderAnyName) {
  TempDir dir;
  std::string path = dir.file("spec");
  TempDir::write(path, "bf a % x\n");
  std::filesystem::create_symlink(path, dir.file("link"));
  std::filesystem::create_hard_link(path, dir.file("hard"));
  std::string relative = std::filesystem::relative(path).string();
  {
    Register::ReadHandle h = Register::readRegister(path);
    for (const std::string& other : {path, dir.file("link"), dir.file("hard"), relative,
                                     dir.file("./spec")}) {
      std::string msg = failureOf([&] { Register::setRegister(other, "x"); });
      EXPECT_NE(msg.find("being read"), std::string::npos) << other << ": " << msg;
    }
    EXPECT_EQ(TempDir::read(path), "bf a % x\n");
  }
  // Once the handle is released the file may be appended to again.
  Register::setRegister(dir.file("link"), "x");
  EXPECT_EQ(TempDir::read(path), "bf a % x\nx\n");
}

TEST(SetRegister, AMovedHandleStillCountsAsOpenAndItsReleaseCountsOnce) {
  TempDir dir;
  std::string path = dir.file("r");
  TempDir::write(path, "a\n");
  Register::ReadHandle first = Register::readRegister(path);
  {
    Register::ReadHandle second = Register::readRegister(path);
    Register::ReadHandle moved = std::move(second);
  }
  EXPECT_NE(failureOf([&] { Register::setRegister(path, "x"); }), "");  // `first` still open
}

TEST(GetALine, SplitsAtLineFeedsOnly) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"a\r\nb\r\n", {"a\r", "b\r"}},
      {"", {}},
      {" ", {" "}},
      {std::string(200000, 'x') + "\ny", {std::string(200000, 'x'), "y"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TempDir::write(dir.file("f"), c.bytes);
    EXPECT_EQ(readAllLines(dir.file("f")), c.lines);
  }
}

TEST(GetALine, EndOfFileTestReadsNothingAwayAndAFurtherReadFails) {
  TempDir dir;
  TempDir::write(dir.file("f"), "a\nb");
  Register::ReadHandle h = Register::readRegister(dir.file("f"));
  EXPECT_FALSE(h.atEnd());
  EXPECT_FALSE(h.atEnd());
  EXPECT_EQ(Register::getALine(h), "a");
  EXPECT_EQ(Register::getALine(h), "b");
  EXPECT_TRUE(h.atEnd());
  EXPECT_EQ(h.lineNumber(), 2u);
  EXPECT_EQ(failureOf([&] { Register::getALine(h); }), dir.file("f") + ":2: no further line to read");

  TempDir::write(dir.file("empty"), "");
  Register::ReadHandle e = Register::readRegister(dir.file("empty"));
  EXPECT_TRUE(e.atEnd());
  EXPECT_EQ(failureOf([&] { Register::getALine(e); }), dir.file("empty") + ": the file is empty");
}

TEST(GetALine, StopsAtTextThatIsNotValidInTheLocalesEncoding) {
  TempDir dir;
  struct Case {
    std::string bytes;
    const char* locale;
    std::string message;  // after "path:"
  };
  const Case cases[] = {
      {"ok\nbad \xff line\n", "C.UTF-8", "2: line is not valid text in the locale's encoding"},
      {"ok\n\xed\xa0\x80\n", "C.UTF-8", "2: line is not valid text in the locale's encoding"},  // surrogate
      {"caf\xc3\xa9\n", "C", "1: line is not valid text in the locale's encoding"},
      {std::string("a\0b\n", 4), "C.UTF-8", "1: line holds a NUL byte"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr);
    TempDir::write(dir.file("f"), c.bytes);
    std::string msg = failureOf([&] { readAllLines(dir.file("f")); });
    EXPECT_EQ(msg, dir.file("f") + ":" + c.message) << c.locale;
  }
  std::setlocale(LC_ALL, "C.UTF-8");
}

TEST(ReadRegister, FailsOnMissingFilesAndDirectories) {
  TempDir dir;
  EXPECT_EQ(failureOf([&] { Register::readRegister(dir.file("none")); }),
            dir.file("none") + ": cannot open for reading: No such file or directory");
  EXPECT_EQ(failureOf([&] { Register::readRegister(dir.file("")); }),
            dir.file("") + ": cannot open for reading: is a directory");
}

TEST(CodeOf, IsTheTextBetweenTheFirstParenthesisAndTheNextComma) {
  struct Case {
    std::string line;
    bool has;
    std::string code;
  };
  const Case cases[] = {
      {"(camera,0,camera, takes pictures)", true, "camera"},
      {"(media,2,+ player camera, a camera or a player)", true, "media"},
      {"x(y,z)", true, "y"},
      {"(a", true, "a"},
      {"(ab)", true, "ab)"},
      {"(,0,x,y)", true, ""},
      {" ", false, ""},
      {"", false, ""},
      {"abc,0,x,y", false, ""},
  };
  for (const Case& c : cases) {
    std::string code;
    EXPECT_EQ(Register::codeOf(c.line, code), c.has) << c.line;
    if (c.has) {
      EXPECT_EQ(code, c.code) << c.line;
    }
  }
}

TEST(GetRegisterLine, FindsTheFirstLineWhoseCodeEqualsTheKey) {
  struct Case {
    std::string bytes;
    std::string key;
    std::string result;
  };
  const std::string reg = "(camera,0,camera, x)\n(cameras,0,x,y)\n(Camera,0,x,y)\n(gps,0,gps, g)\n";
  const Case cases[] = {
      {reg, "camera", "(camera,0,camera, x)"},
      {reg, "gps", "(gps,0,gps, g)"},
      {"(a,0,a,1)\n(gps,0,gps, g)", "gps", "(gps,0,gps, g)"},  // last line without line feed
      {reg, "cam", " "},
      {reg, "CAMERA", " "},
      {"(cameras,0,x,y)\n(Camera,0,x,y)\nx(camera,0,y,z)\n", "camera", "x(camera,0,y,z)"},
      {"(a,0,a,1)\n(,0,x,y)\n", "", "(,0,x,y)"},
      {"(a,1,b,c)\n(a,0,a,d)\n", "a", "(a,1,b,c)"},
      // The blank marker of a comment line is passed over.
      {" \n(a,0,a,d)\n \n", "a", "(a,0,a,d)"},
      {"(a,0,a,d)\n \n", "b", " "},
      {"(a,0,a,d)\n\n", "a", "(a,0,a,d)"},  // the empty line is never read
  };
  for (const Case& c : cases) {
    TempDir dir;
    TempDir::write(dir.file("r"), c.bytes);
    Register::ReadHandle h = Register::readRegister(dir.file("r"));
    EXPECT_EQ(Register::getRegisterLine(h, c.key), c.result) << "key " << c.key;
  }
}

TEST(GetRegisterLine, StopsAtALineWithoutCodeBeforeTheKey) {
  TempDir dir;
  TempDir::write(dir.file("r"), "(a,0,a,d)\n\n(b,0,b,d)\n");
  Register::ReadHandle h = Register::readRegister(dir.file("r"));
  EXPECT_EQ(failureOf([&] { Register::getRegisterLine(h, "b"); }),
            dir.file("r") + ":2: register line has no '(' and so no code: ''");
}

TEST(GetRegisterLine, LeavesTheHandleBehindTheLineFound) {
  TempDir dir;
  TempDir::write(dir.file("r"), "(a,0,a,1)\n(b,0,b,2)\n(a,0,a,3)\n");
  Register::ReadHandle h = Register::readRegister(dir.file("r"));
  EXPECT_EQ(Register::getRegisterLine(h, "a"), "(a,0,a,1)");
  EXPECT_EQ(Register::getRegisterLine(h, "a"), "(a,0,a,3)");
  EXPECT_TRUE(h.atEnd());
}

TEST(ExistsInRegister, LooksForAContiguousPartOfAnyLine) {
  TempDir dir;
  TempDir::write(dir.file("r"), "(camera,0,camera, takes pictures)\n(gps,0,gps,g)");
  for (auto [code, expected] : {std::pair{"cam", true}, {"gps,g", true}, {"", true}, {"player", false}}) {
    Register::ReadHandle h = Register::readRegister(dir.file("r"));
    EXPECT_EQ(Register::existsInRegister(h, code), expected) << code;
  }
}

TEST(ContainsCode, GivesTheFirstElementHoldingTheCode) {
  EXPECT_EQ(Register::containsCode({"(gps,0)", "(camera,0)", "(cam,1)"}, "cam"), "(camera,0)");
  EXPECT_NE(failureOf([] { Register::containsCode({"a", "b"}, "c"); }), "");
  EXPECT_NE(failureOf([] { Register::containsCode({}, ""); }), "");
}

TEST(FileOperations, FirstLineGoThroughFileAndDelete) {
  TempDir dir;
  TempDir::write(dir.file("r"), "one\ntwo\n");
  EXPECT_EQ(Register::getFirstLine(dir.file("r")), "one");
  Register::ReadHandle h = Register::readRegister(dir.file("r"));
  EXPECT_EQ(Register::goThroughFile(h), "one");
  EXPECT_EQ(Register::goThroughFile(h), "two");
  Register::deleteRegister(dir.file("r"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("r")));
  EXPECT_NE(failureOf([&] { Register::deleteRegister(dir.file("r")); }), "");
  TempDir::write(dir.file("empty"), "");
  EXPECT_NE(failureOf([&] { Register::getFirstLine(dir.file("empty")); }), "");
}

TEST(CreatRegister, WritesExactlyOneBlankUnderTmp) {
  std::string name = "famtest-creat-" + std::to_string(::getpid());
  std::string path = "/tmp/" + name + ".reg";
  TempDir::write(path, "old content\n");
  Register::creatRegister(name);
  EXPECT_EQ(TempDir::read(path), " ");
  Register::setRegister(path, "x");
  EXPECT_EQ(TempDir::read(path), " x\n");
  std::filesystem::remove(path);
}

TEST(CreatRegister, AcceptsOnlyAPlainNameAndFollowsNoLink) {
  for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../etc/x", "a/b", std::string("a\0b", 3)})
    EXPECT_NE(failureOf([&] { Register::creatRegister(bad); }).find("plain file name"), std::string::npos);
  TempDir dir;
  TempDir::write(dir.file("victim"), "keep\n");
  std::string name = "famtest-link-" + std::to_string(::getpid());
  std::string link = "/tmp/" + name + ".reg";
  std::filesystem::remove(link);
  std::filesystem::create_symlink(dir.file("victim"), link);
  EXPECT_NE(failureOf([&] { Register::creatRegister(name); }), "");
  EXPECT_EQ(TempDir::read(dir.file("victim")), "keep\n");
  std::filesystem::remove(link);
}

}  // namespace
