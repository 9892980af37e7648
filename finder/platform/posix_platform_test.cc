#include "finder/platform/posix_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sft {
namespace {

// A regular file of its own in the temporary folder, removed at the end of the test.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::size_t size) {
    const char* folder = getenv("TMPDIR");
    path_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/sft-XXXXXX";
    const int fd = mkstemp(path_.data());
    EXPECT_GE(fd, 0);
    Append(fd, size);
    close(fd);
  }
  ~TemporaryFile() { unlink(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }
  // An empty file at `path`.
  static void Write(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    EXPECT_GE(fd, 0) << path;
    close(fd);
  }
  void Grow(std::size_t size) {
    const int fd = open(path_.c_str(), O_WRONLY | O_APPEND);
    Append(fd, size);
    close(fd);
  }

 private:
  static void Append(int fd, std::size_t size) {
    const std::string bytes(size, 'x');
    EXPECT_EQ(write(fd, bytes.data(), size), static_cast<ssize_t>(size));
  }
  std::string path_;
};

// A short read that comes to the size the open found tells the end; a full one, a short one
// past a file that has grown since, or one of a file opened before another, tells nothing.
TEST(PosixFiles, ShortReadAtTheOpenedSizeTellsTheEnd) {
  PosixFileSystem files;
  unsigned char buffer[20000];
  TemporaryFile file(10000);

  int handle = files.Open(file.path());
  ASSERT_GE(handle, 0);
  EXPECT_EQ(files.Read(handle, buffer, 4096), 4096);
  EXPECT_FALSE(files.ReadReachedEnd(handle)) << "full read";
  EXPECT_EQ(files.Read(handle, buffer, sizeof buffer), 10000 - 4096);
  EXPECT_TRUE(files.ReadReachedEnd(handle));
  ASSERT_TRUE(files.Seek(handle, 0));
  EXPECT_FALSE(files.ReadReachedEnd(handle)) << "moved back";
  EXPECT_EQ(files.Read(handle, buffer, 10000), 10000);
  EXPECT_FALSE(files.ReadReachedEnd(handle)) << "full read to the end";
  files.Close(handle);

  handle = files.Open(file.path());
  ASSERT_GE(handle, 0);
  file.Grow(3000);
  EXPECT_EQ(files.Read(handle, buffer, sizeof buffer), 13000);
  EXPECT_FALSE(files.ReadReachedEnd(handle)) << "grown since its open";
  EXPECT_EQ(files.Read(handle, buffer, sizeof buffer), 0);
  files.Close(handle);

  const int first = files.Open(file.path());
  const int second = files.Open(file.path());
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_EQ(files.Read(first, buffer, sizeof buffer), 13000);
  EXPECT_FALSE(files.ReadReachedEnd(first)) << "not the file opened last";
  EXPECT_EQ(files.Read(second, buffer, sizeof buffer), 13000);
  EXPECT_TRUE(files.ReadReachedEnd(second));
  files.Close(first);
  files.Close(second);
}

// The share of a file in the page cache: all of it once it has been read; little of it once it
// has been written out and dropped (where the system drops on request). A kernel without the
// call tells nothing.
TEST(PosixFiles, CachedShareOfAFile) {
  PosixFileSystem files;
  TemporaryFile file(1 << 20);
  const int handle = files.Open(file.path());
  ASSERT_GE(handle, 0);
  static unsigned char buffer[1 << 20];
  ASSERT_EQ(files.Read(handle, buffer, sizeof buffer), static_cast<long>(sizeof buffer));
  const int read = files.CachedPercent(handle);
  if (read < 0) {
    files.Close(handle);
    GTEST_SKIP() << "the system does not tell what of a file is in its page cache";
  }
  EXPECT_EQ(read, 100);
  ASSERT_EQ(fsync(handle), 0);
  ASSERT_EQ(posix_fadvise(handle, 0, 0, POSIX_FADV_DONTNEED), 0);
  EXPECT_LT(files.CachedPercent(handle), 50) << "dropped";
  files.Close(handle);
}

// A large file's share is told from ranges spread over it: it follows what has been read of it.
TEST(PosixFiles, CachedShareOfALargeFileFollowsItsReads) {
  PosixFileSystem files;
  constexpr std::size_t kSize = 32 << 20;
  TemporaryFile file(kSize);
  const int handle = files.Open(file.path());
  ASSERT_GE(handle, 0);
  ASSERT_EQ(fsync(handle), 0);
  ASSERT_EQ(posix_fadvise(handle, 0, 0, POSIX_FADV_DONTNEED), 0);
  if (files.CachedPercent(handle) < 0) {
    files.Close(handle);
    GTEST_SKIP() << "the system does not tell what of a file is in its page cache";
  }
  EXPECT_LT(files.CachedPercent(handle), 10) << "dropped";
  // Read without the system's read-ahead, so that what is cached is what was read: the first
  // three eighths, then the rest.
  ASSERT_EQ(posix_fadvise(handle, 0, 0, POSIX_FADV_RANDOM), 0);
  static unsigned char buffer[1 << 20];
  const auto read_to = [&](std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to; at += sizeof buffer) {
      ASSERT_EQ(pread(handle, buffer, sizeof buffer, static_cast<off_t>(at)),
                static_cast<ssize_t>(sizeof buffer));
    }
  };
  read_to(0, kSize / 8 * 3);
  const int part = files.CachedPercent(handle);
  EXPECT_GE(part, 25) << "three eighths read";
  EXPECT_LT(part, 50) << "three eighths read";
  read_to(kSize / 8 * 3, kSize);
  EXPECT_EQ(files.CachedPercent(handle), 100) << "all read";
  files.Close(handle);
}

// A folder of its own in the temporary folder, removed with what it holds at the end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const char* folder = getenv("TMPDIR");
    path_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/sft-XXXXXX";
    EXPECT_NE(mkdtemp(path_.data()), nullptr);
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path_); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Every name of a folder whose records take many reads of the system's listing, names of any
// byte but '/' and NUL among them, each with what its type tells: the same names readdir
// gives, each once.
TEST(PosixFiles, ListingHoldsEveryNameWithWhatItsTypeTells) {
  TemporaryFolder folder;
  std::map<std::string, std::pair<bool, Entry>> expected;
  std::string odd;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != '/') odd += static_cast<char>(byte);
  }
  // Names of 200 bytes or more: some 600 KiB of records, several reads of them.
  for (int i = 0; i < 3000; ++i) {
    const std::string name = std::to_string(i) + std::string(200, 'n') + odd.substr(i % 200, 8);
    TemporaryFile::Write(folder.Path(name));
    expected[name] = {true, Entry::kRegularFile};
  }
  ASSERT_EQ(mkdir(folder.Path("sub").c_str(), 0755), 0);
  expected["sub"] = {true, Entry::kNotAFile};
  ASSERT_EQ(mkfifo(folder.Path("fifo").c_str(), 0644), 0);
  expected["fifo"] = {true, Entry::kNotAFile};
  ASSERT_EQ(symlink("sub", folder.Path("link").c_str()), 0);
  expected["link"] = {false, Entry::kUnreachable};  // to be looked at
  expected["."] = {true, Entry::kNotAFile};
  expected[".."] = {true, Entry::kNotAFile};

  PosixFileSystem files;
  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(files.ListDirectory(folder.path(), entries));
  std::map<std::string, std::pair<bool, Entry>> listed;
  for (const DirectoryEntry& entry : entries) {
    EXPECT_TRUE(listed.emplace(entry.name, std::pair{entry.told, entry.entry}).second)
        << "twice: " << entry.name;
  }
  // A file system that tells no types leaves every name to be looked at.
  const bool types_told = std::any_of(entries.begin(), entries.end(),
                                      [](const DirectoryEntry& entry) { return entry.told; });
  if (!types_told) {
    for (auto& [name, told] : expected) told = {false, Entry::kUnreachable};
  }
  EXPECT_EQ(listed, expected);

  std::vector<std::string> by_readdir;
  DIR* dir = opendir(folder.path().c_str());
  ASSERT_NE(dir, nullptr);
  while (const dirent* entry = readdir(dir)) by_readdir.emplace_back(entry->d_name);
  closedir(dir);
  EXPECT_EQ(by_readdir.size(), entries.size());

  EXPECT_FALSE(files.ListDirectory(folder.Path("fifo"), entries)) << "not a folder";
  EXPECT_FALSE(files.ListDirectory(folder.Path("none"), entries));
}

TEST(PosixLocale, CharsetIsReadOffTheFirstLocaleSet) {
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    TerminalCharset charset;
  };
  constexpr auto kUtf8 = TerminalCharset::kUtf8;
  constexpr auto kEightBit = TerminalCharset::kEightBit;
  const Case cases[] = {
      {nullptr, nullptr, nullptr, kEightBit},
      {nullptr, nullptr, "en_US.UTF-8", kUtf8},
      {nullptr, nullptr, "C.utf8", kUtf8},
      {nullptr, nullptr, "de_DE.Utf-8@euro", kUtf8},
      {nullptr, nullptr, "en_US.ISO-8859-1", kEightBit},
      {nullptr, nullptr, "C", kEightBit},
      {nullptr, nullptr, "utf8", kEightBit},
      {"en_US.ISO-8859-1", "C.UTF-8", "C.UTF-8", kEightBit},
      {"", "en_US.ISO-8859-15", "C.UTF-8", kEightBit},
      {"", "", "C.UTF-8", kUtf8},
      {"POSIX", nullptr, "C.UTF-8", kEightBit},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharsetOfLocale(c.lc_all, c.lc_ctype, c.lang), c.charset)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace sft
