// sft against hostile input, run as a process on real files: over-long and too many arguments,
// files that are not regular files, files that change between the directory search and the
// open or while they are read, huge lines, files and line counts, and output that cannot be
// written. Every run must end by itself: refused input with a message and status 1, anything
// else searched with exactly the output an ordinary file gives; never a crash, a hang or a
// sanitizer report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "finder/base/bounds.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace mdx_test {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

const std::string kSft = SFT_BINARY;

// The run ended by itself, by exit, and no sanitizer spoke.
void ExpectCleanEnd(const Outcome& outcome) {
  EXPECT_EQ(outcome.exec_error, 0) << Describe(outcome);
  EXPECT_FALSE(outcome.timed_out) << Describe(outcome);
  EXPECT_TRUE(outcome.exited) << Describe(outcome);
  EXPECT_EQ(outcome.err.find("Sanitizer"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find("runtime error"), std::string::npos) << outcome.err;
}

Outcome Sft(const Strings& arguments, std::chrono::milliseconds timeout = 10s) {
  Launch launch;
  launch.argv = {kSft};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  return RunProgram(launch, timeout);
}

// Text and a run of one character; also keeps GCC 12 from a false -Wrestrict warning that
// "literal" + std::string(n, c) gives.
std::string With(std::string text, std::size_t count, char ch) {
  text.append(count, ch);
  return text;
}

std::string Numbered(int from, int to, const std::string& text) {
  std::string lines;
  for (int i = from; i <= to; ++i) lines += "line " + std::to_string(i) + " " + text + "\n";
  return lines;
}

TEST(HostileCommandLine, LimitsGiveAMessageAndStatusOne) {
  TempDir dir;
  const std::string data =
      dir.Write("data.txt", With("smith and jones\n", 31, 'q') + "\n" + Numbered(2, 30, "filler"));
  const std::string too_long = "Search string too long: a string may have at most 31 characters.";
  std::string sixteen, seventeen, two_hundred_in_alternatives;
  for (char ch = 'a'; ch < 'a' + 16; ++ch) sixteen += std::string(sixteen.empty() ? "" : "/") + ch;
  seventeen = sixteen + "/q";
  for (int i = 0; i < 8; ++i)
    two_hundred_in_alternatives += std::string(i ? "/" : "") + std::string(24, 'r');
  Strings seventeen_words(17, "x");
  seventeen_words.push_back(data);
  struct Case {
    const char* what;
    Strings arguments;
    int status;
    std::string err_holds;  // for status 1: the message before the usage screen
    std::string out_holds;  // for status 0: a line of the output
  };
  const Case cases[] = {
      {"an argument of 100,000 characters as a key word",
       {std::string(100000, 'k'), data},
       1,
       too_long,
       ""},
      {"an argument of 100,000 characters as the file name",
       {"smith", std::string(100000, 'f')},
       1,
       "File name too long: at most 4096 characters.",
       ""},
      {"an option argument of 100,000 characters",
       {With("-", 99999, 'l'), "smith", data},
       0,
       "",
       "1:smith and jones\r\n"},
      {"a window number of 100,000 digits means 15",
       {With("-", 99999, '9'), "smith", "jones", data},
       0,
       "",
       "+-+\r\n"},
      {"a key word of 31 characters",
       {std::string(31, 'q'), data},
       0,
       "",
       With("\r\n", 31, 'q') + "\r\n"},
      {"a key word of 32 characters", {std::string(32, 'q'), data}, 1, too_long, ""},
      {"a key word of 200 characters", {std::string(200, 'q'), data}, 1, too_long, ""},
      {"a key word of 200 characters in alternatives of 24",
       {two_hundred_in_alternatives, data},
       0,
       "",
       "+- Searching> "},
      {"17 key words", seventeen_words, 1, "Excessive parameters", ""},
      {"16 patterns", {sixteen, data}, 0, "", "smith and jones"},
      {"17 patterns",
       {seventeen, data},
       1,
       "Too many search strings: at most 16 in all, alternatives included.",
       ""},
      {"17 patterns in two key words", {sixteen, "zz", data}, 1, "Too many search strings", ""},
      {"a file name of 5,000 characters",
       {"smith", With(dir.path() + "/", 5000, 'f')},
       1,
       "File name too long: at most 4096 characters.",
       ""},
      {"a file name of 4,000 characters, longer than a directory entry can be",
       {"smith", With(dir.path() + "/", 4000, 'f')},
       0,
       "",
       "No matching files.\r\n"},
      {"a file name through 1,000 missing folders",
       {"smith",
        [] {
          std::string path;
          for (int i = 0; i < 1000; ++i) path += "d/";
          return path + "*";
        }()},
       0,
       "",
       "No matching files.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = Sft(c.arguments);
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.status, c.status) << Describe(outcome);
    if (c.status == 1) {
      EXPECT_EQ(outcome.out, "") << "nothing searched";
      EXPECT_NE(outcome.err.find(c.err_holds), std::string::npos) << outcome.err;
      EXPECT_NE(outcome.err.find("Usage:  sft"), std::string::npos) << "the usage screen follows";
    } else {
      EXPECT_NE(outcome.out.find(c.out_holds), std::string::npos) << Describe(outcome);
      EXPECT_EQ(outcome.err, "");
    }
  }
}

TEST(HostileCommandLine, HundredThousandArguments) {
  TempDir dir;
  const std::string data = dir.Write("data.txt", "x\n");
  Strings arguments(100000, "x");
  arguments.push_back(data);
  const Outcome outcome = Sft(arguments);
  if (outcome.exec_error == E2BIG) {
    // The system refused to start the program: nothing of sft ran. Seen where the stack limit
    // (a quarter of which bounds the argument list) is small.
    RecordProperty("outcome", "execve refused the argument list (E2BIG)");
    return;
  }
  ExpectCleanEnd(outcome);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.err.starts_with("\r\nExcessive parameters\r\n\r\n")) << outcome.err;
  EXPECT_EQ(outcome.out, "");
}

// Names of the files in a directory that were opened while the watch was on.
class OpenWatch {
 public:
  explicit OpenWatch(const std::string& directory) : fd_(inotify_init1(IN_NONBLOCK)) {
    inotify_add_watch(fd_, directory.c_str(), IN_OPEN);
  }
  ~OpenWatch() { close(fd_); }
  std::set<std::string> Opened() const {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[65536];
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return names;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0) names.insert(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

 private:
  int fd_;
};

TEST(HostileFiles, DirectoryFifoDeviceAndSocketMatchingTheWildcardAreNeverOpened) {
  TempDir dir;
  const std::string& d = dir.path();
  dir.Write("a.txt", "needle here\n");
  std::filesystem::create_directory(d + "/d.txt");
  ASSERT_EQ(mkfifo((d + "/f.txt").c_str(), 0644), 0);
  // A device node needs the right to make one; a link to a device stands in without it.
  const bool device = mknod((d + "/n.txt").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
  if (!device) std::filesystem::create_symlink("/dev/null", d + "/n.txt");
  std::filesystem::create_symlink("f.txt", d + "/l.txt");  // a link to the FIFO
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s/s.txt", d.c_str());
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  OpenWatch watch(d);
  const Outcome outcome = Sft({"needle", d + "/*.txt"});
  close(listening);
  ExpectCleanEnd(outcome);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "+- Searching> " + d + "/a.txt\r\nneedle here\r\n");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(watch.Opened(), std::set<std::string>{"a.txt"})
      << (device ? "with a device node" : "with a link to /dev/null for the device");

  // A real device in a real device folder: listed, matched, never searched.
  const Outcome devices = Sft({"needle", "/dev/nul?"});
  ExpectCleanEnd(devices);
  EXPECT_EQ(devices.status, 0);
  EXPECT_EQ(devices.out, "No matching files.\r\n");
}

// Holds sft at its first write: its standard output is a small pipe that the test leaves
// unread, and the file it scans first has far more output than the pipe and sft's own buffer
// hold. While sft waits there, the directory search is over and the first file is half read,
// so the test can change the files in between, at a known point and without racing.
class HeldSearch {
 public:
  explicit HeldSearch(const Strings& arguments, const std::string& threads = "1") {
    a_ = dir_.Write("a.txt", Numbered(1, 50000, "needle"));
    b_ = dir_.Write("b.txt", "needle in b\n");
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    fcntl(fds[0], F_SETPIPE_SZ, 4096);
    Launch launch;
    launch.argv = {kSft};
    launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
    launch.argv.push_back(dir_.path() + "/?.txt");
    // Only a search of one file at a time reaches the second file after the hold; with
    // several threads it may have been searched already.
    launch.env = {"SFT_THREADS=" + threads};
    launch.stdout_fd = fds[1];
    out_ = fds[0];
    child_ = std::make_unique<Child>(launch);
    close(fds[1]);
  }
  ~HeldSearch() { close(out_); }

  const std::string& a() const { return a_; }
  const std::string& b() const { return b_; }
  const std::string& dir() const { return dir_.path(); }

  // True once sft has written its first block and is held.
  bool Held() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    int pending = 0;
    while (ioctl(out_, FIONREAD, &pending) == 0 && pending == 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Lets sft go on to its end; the output it wrote.
  Outcome Release() {
    std::string out;
    std::thread reader([&] {
      char buffer[65536];
      for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    });
    Outcome outcome = child_->Finish(20s);
    reader.join();
    outcome.out = out;
    return outcome;
  }

 private:
  TempDir dir_;
  std::string a_, b_;
  int out_ = -1;
  std::unique_ptr<Child> child_;
};

TEST(HostileFiles, FileChangedBetweenTheDirectorySearchAndTheOpen) {
  struct Case {
    const char* what;
    void (*change)(const std::string& path);
  };
  const Case cases[] = {
      {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
      {"replaced by a FIFO",
       [](const std::string& path) {
         std::filesystem::remove(path);
         mkfifo(path.c_str(), 0644);
       }},
      {"replaced by a dangling link",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_symlink("nowhere", path);
       }},
      {"replaced by a directory",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeldSearch search({"needle"});
    ASSERT_TRUE(search.Held());
    c.change(search.b());
    const Outcome outcome = search.Release();
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "\r\n Some open failure");
    // The first file was searched to its end; the second got no header.
    EXPECT_TRUE(outcome.out.ends_with("line 50000 needle\r\n")) << outcome.out.size();
    EXPECT_EQ(outcome.out.find("b.txt"), std::string::npos);
  }
}

// With several threads the file is also read ahead on a thread of its own.
TEST(HostileFiles, FileThatGrowsWhileItIsRead) {
  for (const char* threads : {"1", "8"}) {
    SCOPED_TRACE(threads);
    HeldSearch search({"-l", "needle"}, threads);
    ASSERT_TRUE(search.Held());
    std::ofstream(search.a(), std::ios::app) << Numbered(50001, 51000, "needle appended");
    const Outcome outcome = search.Release();
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.status, 0);
    // Read to the end as it is when the reads get there.
    EXPECT_NE(
        outcome.out.find("\r\n50000:line 50000 needle\r\n50001:line 50001 needle appended\r\n"),
        std::string::npos);
    EXPECT_TRUE(outcome.out.ends_with("51000:line 51000 needle appended\r\n+- Searching> " +
                                      search.b() + "\r\n1:needle in b\r\n"));
  }
}

TEST(HostileFiles, FileThatShrinksWhileItIsRead) {
  for (const char* threads : {"1", "8"}) {
    SCOPED_TRACE(threads);
    HeldSearch search({"-l", "needle"}, threads);
    ASSERT_TRUE(search.Held());
    ASSERT_EQ(truncate(search.a().c_str(), 100), 0);
    const Outcome outcome = search.Release();
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.status, 0);
    // What was read before the cut is reported in order and whole; then the next file.
    std::istringstream lines(outcome.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "+- Searching> " + search.a() + "\r");
    int expected = 1;
    while (std::getline(lines, line) && !line.starts_with("+- Searching> ")) {
      ASSERT_EQ(line, std::to_string(expected) + ":line " + std::to_string(expected) + " needle\r");
      ++expected;
    }
    EXPECT_GT(expected, 1);
    // Read ahead on a thread of its own, all of this file may have been read before the cut.
    if (std::string(threads) == "1") {
      EXPECT_LT(expected, 50000) << "the lines cut off are not reported";
    }
    EXPECT_EQ(line, "+- Searching> " + search.b() + "\r");
    std::getline(lines, line);
    EXPECT_EQ(line, "1:needle in b\r");
  }
}

// A file large enough to be copied from its map, cut short while sft is held by a pipe that
// nobody reads, far ahead of where the search has come: the search goes on to the new end and
// ends there, as it ends on a file of that size, with no message, on one thread (which copies
// from its map there, past the first megabytes it reads) and on many (whose chunks are read).
// The cut falls inside a page and inside a line.
TEST(HostileFiles, LargeFileCutShortWhileItIsSearched) {
  std::string text;
  for (int i = 1; text.size() < static_cast<std::size_t>(sft::kLeastMappedBytes) + 4096 * 1024;
       ++i) {
    text += "line " + std::to_string(i) + (i % 3 == 0 ? " gold medal\n" : " gold\n");
  }
  const std::size_t cut = sft::kMapCopiedFrom + 1024 * 1024 + 123;
  TempDir whole;
  TempDir short_one;
  whole.Write("large.txt", "");
  short_one.Write("large.txt", text.substr(0, cut));
  for (const char* threads : {"1", "8"}) {
    SCOPED_TRACE(std::string(threads) + " threads");
    const std::string path = whole.Write("large.txt", text);
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    fcntl(fds[0], F_SETPIPE_SZ, 4096);
    Launch launch{.argv = {kSft, "-l", "gold", "large.txt"},
                  .working_directory = whole.path(),
                  .env = {std::string("SFT_THREADS=") + threads},
                  .stdout_fd = fds[1]};
    Child child(launch);
    close(fds[1]);
    // Held once it has written: its output is far behind the cut, and bounded ahead.
    int pending = 0;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (ioctl(fds[0], FIONREAD, &pending) == 0 && pending == 0 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_GT(pending, 0);
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(cut)), 0);
    std::string out;
    std::thread reader([&] {
      char buffer[65536];
      for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    });
    Outcome outcome = child.Finish(60s);
    reader.join();
    close(fds[0]);
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    Launch reference{.argv = {kSft, "-l", "gold", "large.txt"},
                     .working_directory = short_one.path(),
                     .env = {"SFT_THREADS=1"}};
    const Outcome expected = RunProgram(reference, 60s);
    ASSERT_EQ(expected.status, 0);
    EXPECT_EQ(out.size(), expected.out.size());
    EXPECT_TRUE(out == expected.out);
  }
}

TEST(HostileFiles, LineOfTenMegabytesWithoutABlank) {
  TempDir dir;
  std::string text(10 * 1000 * 1000, 'x');
  text.replace(5 * 1000 * 1000, 6, "needle");
  const std::string path = dir.Write("long.txt", text + "\r\nneedle end\r\n");
  const Outcome outcome = Sft({"-l", "needle", path}, 60s);
  ExpectCleanEnd(outcome);
  EXPECT_EQ(outcome.status, 0);
  // The line is not broken (no blank); the find is copied from the start of what the buffer
  // holds and cut to 79 characters; the rest of the line after the copy counts as line 2.
  EXPECT_EQ(outcome.out,
            With("+- Searching> " + path + "\r\n1:", 79, 'x') + "\r\n3:needle end\r\n");
}

TEST(HostileFiles, TwoHundredThousandLinesKeepTheirTrueNumbers) {
  TempDir dir;
  const std::set<int> marked = {1, 65535, 65536, 65537, 131072, 131073, 200000};
  std::string text, expected;
  for (int i = 1; i <= 200000; ++i) {
    const std::string line = "row " + std::to_string(i) + (marked.count(i) ? " mark" : "");
    text += line + "\r\n";
    if (marked.count(i)) expected += std::to_string(i) + ":" + line + "\r\n";
  }
  const std::string path = dir.Write("rows.txt", text);
  const Outcome outcome = Sft({"-l", "mark", path});
  ExpectCleanEnd(outcome);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "+- Searching> " + path + "\r\n" + expected);
}

class SparseFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.path() + "/zeros.bin";
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // NUL bytes that take no room on the disk, just over 4 GiB of them: a file offset or byte
    // count kept in 32 bits wraps to 0 at 4 GiB, and the scan would end there or never end
    // (starting over). The megabyte beyond takes the scan past the wrap by many reads.
    if (ftruncate(fd, kSize) != 0) {
      close(fd);
      GTEST_SKIP() << "the file system cannot hold a sparse file of " << kSize
                   << " bytes: " << std::strerror(errno);
    }
    close(fd);
  }
  static constexpr off_t kSize = (off_t{1} << 32) + (off_t{1} << 20);
  TempDir dir_;
  std::string path_;
};

TEST_F(SparseFile, IsSkippedAsBinaryAtOnce) {
  const Outcome outcome = Sft({"needle", path_});
  ExpectCleanEnd(outcome);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "+- Searching> " + path_ + "\r\nHex file skipped\r\n");
}

TEST_F(SparseFile, IsSearchedToItsEndWithOptionB) {
  // No speed is asserted: reading 4 GiB takes what it takes (seconds); the limit only catches
  // a scan that never ends. Labelled slow (CMakeLists.txt), so that a quick run can leave it
  // out.
  const Outcome outcome = Sft({"-b", "needle", path_}, 600s);
  ExpectCleanEnd(outcome);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "+- Searching> " + path_ + "\r\n");
}

TEST_F(SparseFile, SearchWithOptionBStopsAtAnInterrupt) {
  Launch launch;
  launch.argv = {kSft, "-b", "needle", path_};
  Child child(launch);
  // Signalled once it has the file open: the scan has begun, and its handlers are in place.
  ASSERT_TRUE(AwaitOpen(child, path_)) << "the file was never opened";
  child.Signal(SIGINT);
  const Outcome outcome = child.Finish(10s);
  ExpectCleanEnd(outcome);
  EXPECT_EQ(outcome.status, 1) << "Ctrl-C ends a search with status 1";
  EXPECT_EQ(outcome.out, "+- Searching> " + path_ + "\r\n") << "the output so far is written";
  EXPECT_EQ(outcome.err, "") << "and no message";
}

// A chain of 20 folders of 200-character names below `dir`, holding a file "a" and one of a
// 250-character name: the path of the second, relative to `dir`, is over the system's limit of
// 4,096 bytes, that of the first is not. Made and removed through folder handles, since no
// path reaches the files.
const std::string kDeepPrefix = [] {
  std::string prefix;
  for (int i = 0; i < 20; ++i) prefix += std::string(200, 'p') + "/";
  return prefix;
}();
const std::string kDeepLongName = With("b", 249, 'q');

void WalkDeep(const std::string& dir, bool make) {
  std::vector<int> folders = {open(dir.c_str(), O_DIRECTORY | O_CLOEXEC)};
  const std::string component(200, 'p');
  for (int i = 0; i < 20; ++i) {
    if (make) mkdirat(folders.back(), component.c_str(), 0755);
    folders.push_back(openat(folders.back(), component.c_str(), O_DIRECTORY | O_CLOEXEC));
  }
  for (const std::string& name : {std::string("a"), kDeepLongName}) {
    if (make) {
      const int fd = openat(folders.back(), name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      (void)!write(fd, "hello\n", 6);
      close(fd);
    } else {
      unlinkat(folders.back(), name.c_str(), 0);
    }
  }
  for (std::size_t i = folders.size() - 1; i > 0; --i) {
    close(folders[i]);
    if (!make) unlinkat(folders[i - 1], component.c_str(), AT_REMOVEDIR);
  }
  close(folders[0]);
}

// Folders and files as a real machine has them, searched by an ordinary user (root reads and
// lists every folder whatever its mode, so root runs the program as the user nobody): folders
// that can be entered but not listed, reads that fail, paths over the system's limit, and
// names holding control bytes.
TEST(HostileFiles, FoldersAndNamesOfARealMachine) {
  constexpr uid_t kNobody = 65534;
  const bool root = geteuid() == 0;
  const auto locked = [root](mode_t mode, bool owned_by_runner) {
    return [=](const std::string& d) {
      mkdir((d + "/locked").c_str(), 0755);
      std::ofstream(d + "/locked/f") << "hello there\n";
      std::filesystem::create_directory(d + "/locked/sub");
      if (root && owned_by_runner) (void)!chown((d + "/locked").c_str(), kNobody, kNobody);
      chmod((d + "/locked").c_str(), mode);
    };
  };
  const auto unlock = [](const std::string& d) { chmod((d + "/locked").c_str(), 0755); };
  struct Case {
    const char* what;
    std::function<void(const std::string& dir)> make;
    std::function<void(const std::string& dir)> unmake;  // may be empty
    Strings arguments;                                   // run in the folder made
    int status;
    std::string out;
    std::string err;
    bool needs_root = false;  // another user's folder: only root can make one
  };
  const Case cases[] = {
      {"an exact name in another user's folder of mode 711",
       locked(0711, false),
       unlock,
       {"hello", "locked/f"},
       0,
       "+- Searching> locked/f\r\nhello there\r\n",
       "",
       true},
      {"an exact name in one's own folder of mode 300",
       locked(0300, true),
       unlock,
       {"hello", "locked/f"},
       0,
       "+- Searching> locked/f\r\nhello there\r\n",
       ""},
      {"a wildcard in a folder that cannot be listed",
       locked(0711, false),
       unlock,
       {"hello", "locked/?"},
       0,
       "No matching files.\r\n",
       "",
       true},
      {"an exact name that is a folder",
       locked(0711, false),
       unlock,
       {"hello", "locked/sub"},
       0,
       "No matching files.\r\n",
       ""},
      {"a read that fails: /proc/self/mem",
       [](const std::string&) {},
       {},
       {"hello", "/proc/self/mem"},
       1,
       "+- Searching> /proc/self/mem\r\n",
       "\r\n Some read failure in /proc/self/mem"},
      {"a read that fails behind a link, after a file with a find",
       [](const std::string& d) {
         std::ofstream(d + "/a.txt") << "hello a\n";
         std::filesystem::create_symlink("/proc/self/mem", d + "/b.txt");
         std::ofstream(d + "/c.txt") << "hello c\n";
       },
       {},
       {"hello", "*.txt"},
       1,
       "+- Searching> a.txt\r\nhello a\r\n+- Searching> b.txt\r\n",
       "\r\n Some read failure in b.txt"},
      {"a full path over the system's limit",
       [](const std::string& d) { WalkDeep(d, true); },
       [](const std::string& d) { WalkDeep(d, false); },
       {"hello", kDeepPrefix + "*"},
       1,
       "+- Searching> " + kDeepPrefix + "a\r\nhello\r\n",
       "\r\n Some open failure"},
      {"control bytes in a name",
       [](const std::string& d) { std::ofstream(d + "/a\nb\x1b[2Jc\x7f.txt") << "hello\n"; },
       {},
       {"hello", "a*"},
       0,
       "+- Searching> a?b?[2Jc?.txt\r\nhello\r\n",
       ""},
      {"control bytes in a name, Unix style",
       [](const std::string& d) { std::ofstream(d + "/a\nb\x1b[2Jc\x7f.txt") << "hello\n"; },
       {},
       {"-ul", "hello", "a\nb\x1b[2Jc\x7f.txt"},
       0,
       "a?b?[2Jc?.txt:1:hello\r\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && !root) {
      RecordProperty(c.what, "skipped: only root can make another user's folder");
      continue;
    }
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    c.make(dir.path());
    Launch launch;
    launch.argv = {kSft};
    launch.argv.insert(launch.argv.end(), c.arguments.begin(), c.arguments.end());
    launch.working_directory = dir.path();
    if (root) launch.uid = kNobody;
    const Outcome outcome = RunProgram(launch);
    if (c.unmake) c.unmake(dir.path());
    if (root && outcome.exec_error == EACCES) {
      GTEST_SKIP() << "the user nobody may not run the programs where they were built";
    }
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.status, c.status) << Describe(outcome);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
  }
}

TEST(HostileOutput, FullDeviceAndClosedPipe) {
  TempDir dir;
  const std::string path = dir.Write("rows.txt", Numbered(1, 100000, "row"));
  struct Case {
    const char* what;
    int (*open_output)();
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"/dev/full", [] { return open("/dev/full", O_WRONLY | O_CLOEXEC); }, 1,
       "\r\nsft: standard output could not be written; the results are incomplete\r\n"},
      {"a pipe whose reader has gone",
       [] {
         int fds[2];
         if (pipe2(fds, O_CLOEXEC) != 0) return -1;
         close(fds[0]);
         return fds[1];
       },
       0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Launch launch;
    launch.argv = {kSft, "-l", "row", path};
    launch.stdout_fd = c.open_output();
    ASSERT_GE(launch.stdout_fd, 0);
    Child child(launch);
    close(launch.stdout_fd);
    const Outcome outcome = child.Finish(30s);
    // Write errors do not stop the search, and a closed pipe does not kill the program with
    // SIGPIPE; results lost on a full device are reported at the end, a reader that left is not.
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.status, c.status) << Describe(outcome);
    EXPECT_EQ(outcome.err, c.err);
  }
}

}  // namespace
}  // namespace mdx_test
