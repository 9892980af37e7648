// Copies from the maps of real files: the bytes of the file, a file cut short while it is
// mapped ending where it now ends, on any thread and whatever its signal mask, and every fault
// that is not a copy's own still ending the process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "finder/base/bounds.h"
#include "finder/platform/guarded_copy.h"
#include "finder/platform/posix_platform.h"
#include "finder/platform/run_signals.h"

namespace sft {
namespace {

constexpr std::size_t kPage = 4096;

// A file of `size` bytes in the temporary folder, every byte told by its offset (NULs among
// them), removed at the end of the test.
class PatternFile {
 public:
  explicit PatternFile(std::size_t size) {
    const char* folder = getenv("TMPDIR");
    path_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/sft-XXXXXX";
    const int fd = mkstemp(path_.data());
    EXPECT_GE(fd, 0);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = ByteAt(i);
    EXPECT_EQ(write(fd, bytes.data(), size), static_cast<ssize_t>(size));
    close(fd);
  }
  ~PatternFile() { unlink(path_.c_str()); }
  PatternFile(const PatternFile&) = delete;
  PatternFile& operator=(const PatternFile&) = delete;

  static char ByteAt(std::uint64_t offset) {
    return static_cast<char>(offset % 251 == 0 ? 0 : (offset * 7 + offset / 4099) % 256);
  }
  // Whether `bytes` are the file's from `offset` on.
  static bool AreAt(const unsigned char* bytes, std::size_t size, std::uint64_t offset) {
    for (std::size_t i = 0; i < size; ++i) {
      if (bytes[i] != static_cast<unsigned char>(ByteAt(offset + i))) return false;
    }
    return true;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

constexpr std::size_t kLarge = static_cast<std::size_t>(kLeastMappedBytes) + 12345;

// A file large enough, just written and so in the page cache, is mapped, and copied from where
// the map pays: the file's bytes, up to where the file is read on (the map's end, or the
// first step of copies whose faults show that it does not pay). A smaller one is not mapped.
TEST(PosixFileMaps, LargeCachedFileIsCopiedFromItsMap) {
  PosixFileSystem files;
  {
    PatternFile small(static_cast<std::size_t>(kLeastMappedBytes) - 1);
    const int handle = files.Open(small.path());
    EXPECT_FALSE(files.Map(handle).mapped());
    files.Close(handle);
  }
  PatternFile file(kLarge);
  const int handle = files.Open(file.path());
  ASSERT_GE(handle, 0);
  const FileMap map = files.Map(handle);
  files.Close(handle);
  ASSERT_TRUE(map.mapped()) << "a file just written is in the page cache";
  EXPECT_EQ(map.size, kLarge);
  EXPECT_EQ(map.from, kMapCopiedFrom);
  // The map outlives the handle's close: copies need a handle only after a fault.
  static unsigned char piece[kRefillBytes];
  std::uint64_t offset = map.from;
  for (;;) {
    const MapCopy copied = files.CopyMapped(-1, map, offset, piece, sizeof piece);
    ASSERT_TRUE(PatternFile::AreAt(piece, copied.bytes, offset)) << offset;
    offset += copied.bytes;
    if (copied.bytes < sizeof piece) {
      EXPECT_TRUE(copied.read_on);
      EXPECT_FALSE(copied.failed);
      break;
    }
  }
  EXPECT_GE(offset, map.from + kMapStepBytes);
  files.Unmap(map);
}

// Cut short while mapped, on the thread that maps it or on one that holds the run's signals:
// a copy ends where the file now ends, as a read would, inside a page or at its start, and a
// copy past the end gives nothing; the bytes before are the file's.
TEST(PosixFileMaps, FileCutShortWhileMappedEndsWhereItNowEnds) {
  for (const bool held_signals : {false, true}) {
    for (const std::uint64_t cut : {kMapCopiedFrom + 3 * kPage, kMapCopiedFrom + 5 * kPage + 123}) {
      SCOPED_TRACE(std::to_string(cut) + (held_signals ? ", run signals held" : ""));
      PatternFile file(kLarge);
      PosixFileSystem files;
      const int handle = files.Open(file.path());
      ASSERT_GE(handle, 0);
      const FileMap map = files.Map(handle);
      ASSERT_TRUE(map.mapped());
      const auto copy = [&](std::uint64_t offset, std::size_t size) {
        static unsigned char piece[kRefillBytes];
        const MapCopy copied = files.CopyMapped(handle, map, offset, piece, size);
        EXPECT_TRUE(PatternFile::AreAt(piece, copied.bytes, offset));
        return copied;
      };
      EXPECT_EQ(copy(map.from, kRefillBytes).bytes, kRefillBytes);
      ASSERT_EQ(truncate(file.path().c_str(), static_cast<off_t>(cut)), 0);
      std::thread copier([&] {
        HeldRunSignals held;
        if (held_signals) held.Begin();
        const MapCopy across = copy(cut - 1000, 5000);
        EXPECT_EQ(across.bytes, 1000u);
        EXPECT_FALSE(across.read_on);
        EXPECT_FALSE(across.failed);
        const MapCopy past = copy(cut + 2 * kPage, 100);
        EXPECT_EQ(past.bytes, 0u);
        EXPECT_FALSE(past.read_on);
        if (held_signals) held.End();
      });
      copier.join();
      files.Unmap(map);
      files.Close(handle);
    }
  }
}

// The guarded copy on its own: a copy that runs into a page past the file's new end stops
// there (at the page's start, or where the move was when the fault came), however it began;
// what it copied of the file's last page past the new end is zeros, which CopyMapped does not
// hand out. A copy of the pages before the cut is whole.
TEST(PosixFileMaps, GuardedCopyStopsAtThePageThatFaults) {
  PatternFile file(64 * kPage);
  const int fd = open(file.path().c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  void* at = mmap(nullptr, 64 * kPage, PROT_READ, MAP_PRIVATE, fd, 0);
  ASSERT_NE(at, MAP_FAILED);
  const auto* bytes = static_cast<const unsigned char*>(at);
  GuardCopiesFromMaps();
  ASSERT_EQ(truncate(file.path().c_str(), 10 * kPage + 7), 0);
  static unsigned char into[64 * kPage];
  const std::size_t n = GuardedCopy(into, bytes + 5 * kPage + 3, 20 * kPage);
  EXPECT_LE(n, 6 * kPage - 3);
  const std::size_t kept = 5 * kPage + 4;  // up to the new end
  ASSERT_GT(n, kept);
  EXPECT_TRUE(PatternFile::AreAt(into, kept, 5 * kPage + 3));
  for (std::size_t i = kept; i < n; ++i) ASSERT_EQ(into[i], 0) << i;
  EXPECT_EQ(GuardedCopy(into, bytes + 11 * kPage, kPage), 0u);
  EXPECT_EQ(GuardedCopy(into, bytes + 12 * kPage + 9, 100), 0u);
  EXPECT_LE(GuardedCopy(into, bytes, 64 * kPage), 11 * kPage);
  EXPECT_EQ(GuardedCopy(into, bytes, 10 * kPage), 10 * kPage);
  EXPECT_TRUE(PatternFile::AreAt(into, 10 * kPage, 0));
  munmap(at, 64 * kPage);
  close(fd);
}

// Whether a death test's child ended by a bus error: by the signal, or under a sanitizer by
// its report, which the fault reaches as it would without the guard.
bool EndedByBusError(int status) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  if (WIFEXITED(status)) return WEXITSTATUS(status) != 0;
#endif
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS;
}

// A fault that is not in a guarded copy's source still ends the process: a touch of a map
// past the file's end outside any copy, a copy whose destination is such a page, and a bus
// error sent by another process.
TEST(PosixFileMapsDeathTest, OtherBusErrorsStillEndTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  PatternFile file(16 * kPage);
  const auto cut_map = [&](bool writable) {
    const int fd = open(file.path().c_str(), writable ? O_RDWR : O_RDONLY);
    void* at = mmap(nullptr, 16 * kPage, writable ? PROT_READ | PROT_WRITE : PROT_READ,
                    writable ? MAP_SHARED : MAP_PRIVATE, fd, 0);
    if (at == MAP_FAILED || truncate(file.path().c_str(), kPage) != 0) _exit(3);
    GuardCopiesFromMaps();
    return static_cast<unsigned char*>(at);
  };
  EXPECT_EXIT(
      {
        volatile unsigned char* bytes = cut_map(false);
        (void)bytes[8 * kPage];
        _exit(0);
      },
      EndedByBusError, "");
  EXPECT_EXIT(
      {
        unsigned char* bytes = cut_map(true);
        static unsigned char from[kPage * 4];
        (void)GuardedCopy(bytes + 4 * kPage, from, sizeof from);
        _exit(0);
      },
      EndedByBusError, "");
  EXPECT_EXIT(
      {
        GuardCopiesFromMaps();
        kill(getpid(), SIGBUS);
        _exit(0);
      },
      EndedByBusError, "");
}

// A bus error sent by another process where the program ignores the signal is ignored, and the
// copies after it are still guarded: a copy across the end of a file cut short stops there.
TEST(PosixFileMapsDeathTest, AnIgnoredBusErrorLeavesTheCopiesGuarded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  PatternFile file(16 * kPage);
  EXPECT_EXIT(
      {
        signal(SIGBUS, SIG_IGN);
        const int fd = open(file.path().c_str(), O_RDONLY);
        void* at = mmap(nullptr, 16 * kPage, PROT_READ, MAP_PRIVATE, fd, 0);
        if (at == MAP_FAILED || truncate(file.path().c_str(), kPage) != 0) _exit(3);
        GuardCopiesFromMaps();
        kill(getpid(), SIGBUS);
        static unsigned char into[4 * kPage];
        const std::size_t n = GuardedCopy(into, static_cast<unsigned char*>(at), sizeof into);
        _exit(n >= kPage && n < sizeof into ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sft
