#include "finder/platform/posix_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>

#include "finder/base/bounds.h"
#include "finder/platform/run_signals.h"
#include "posix/ending_signals.h"

namespace sft {

using mdx::GiveTerminalBackOnEnding;
using mdx::Handle;
using mdx::HandleUnlessIgnored;
using mdx::RaiseDefault;

namespace {

// The file opened last on this thread: its size as the fstat of its open found it, how far it
// has been read since, and whether the last read was short at that size. A scan opens, reads
// and closes one file at a time on its thread, so one slot a thread lets such a read tell the
// end, without the read(2) that would find nothing. A handle this thread did not open last is
// not known here.
struct OpenedHere {
  int fd = -1;
  std::int64_t size = 0;
  std::int64_t offset = 0;
  bool at_end = false;
};
thread_local OpenedHere t_opened;

// A short read of a regular file stops at its end as it is then: where that is the size the open
// found, the file has not grown meanwhile. One that came as far in full says nothing of that.
void NoteRead(OpenedHere& file, ssize_t n, std::size_t asked) {
  if (n > 0) file.offset += n;
  file.at_end = n > 0 && static_cast<std::size_t>(n) < asked && file.offset == file.size;
}

// The terminal, for the signal handlers as well: they may only use these plain values.
int g_tty_fd = -1;
struct termios g_found_modes;             // what the terminal had when it was taken: given back
struct termios g_run_modes;               // non-canonical input without echo
volatile std::sig_atomic_t g_wanted = 0;  // the run's pauses read keys from the terminal
volatile std::sig_atomic_t g_held = 0;    // the run's modes are set, the found ones not given back

// Set by the Ctrl-C handler.
volatile std::sig_atomic_t g_interrupt_requested = 0;

bool InterruptRequested() {
  return __atomic_load_n(&g_interrupt_requested, __ATOMIC_RELAXED) != 0;
}

// Only the terminal's foreground process group may change its modes: a job in the background
// would be stopped for trying, and would change them under the job that owns the terminal.
bool InForeground() {
  return g_tty_fd >= 0 && tcgetpgrp(g_tty_fd) == getpgrp();
}

// Sets the run's modes, once the process is in the foreground. Modes found while they are held
// are the run's own (after a stop that left no chance to give them back), so they are not
// taken as the ones to give back.
void HoldModes() {
  if (!g_wanted || !InForeground()) return;
  if (!g_held) {
    if (tcgetattr(g_tty_fd, &g_found_modes) != 0) return;
    g_run_modes = g_found_modes;
    g_run_modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    g_run_modes.c_cc[VMIN] = 1;
    g_run_modes.c_cc[VTIME] = 0;
  }
  if (tcsetattr(g_tty_fd, TCSANOW, &g_run_modes) == 0) g_held = 1;
}

// Gives the found modes back, from the foreground only. Input typed ahead is not thrown away:
// it stays for whoever reads the terminal next.
void GiveBackModes() {
  if (g_held && InForeground() && tcsetattr(g_tty_fd, TCSANOW, &g_found_modes) == 0) g_held = 0;
}

// The signals whose handlers change the modes, held off while the run itself does.
class ModeSignalsBlocked {
 public:
  ModeSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    AddRunSignals(set);
    sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~ModeSignalsBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  ModeSignalsBlocked(const ModeSignalsBlocked&) = delete;
  ModeSignalsBlocked& operator=(const ModeSignalsBlocked&) = delete;

 private:
  sigset_t saved_;
};

void OnInterrupt(int) {
  __atomic_store_n(&g_interrupt_requested, 1, __ATOMIC_RELAXED);
}

void OnStop(int signal_number) {
  const int saved_errno = errno;
  GiveBackModes();
  RaiseDefault(signal_number);
  // Continued (OnContinue has run): ready for the next stop.
  Handle(SIGTSTP, OnStop);
  errno = saved_errno;
}

// Continued after any stop, or brought to the foreground: the modes are taken back if the
// process now owns the terminal, and left alone if it runs on in the background.
void OnContinue(int) {
  const int saved_errno = errno;
  HoldModes();
  errno = saved_errno;
}

}  // namespace

FdSink::FdSink(int fd) : fd_(fd), terminal_(isatty(fd) == 1) {}

// After Ctrl-C what was found is still written, but only to a reader that takes it: a write
// waits at most this long for room, and is then given up, so that one Ctrl-C ends the run
// even when nobody reads the pipe.
constexpr int kWriteWaitAfterInterruptMs = 250;

// Whether `fd` takes at least PIPE_BUF bytes at once within kWriteWaitAfterInterruptMs.
bool TakesMoreSoon(int fd) {
  struct pollfd wait_for {
    fd, POLLOUT, 0
  };
  for (;;) {
    const int ready = poll(&wait_for, 1, kWriteWaitAfterInterruptMs);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0 && (wait_for.revents & POLLOUT) != 0;
  }
}

bool FdSink::Write(const char* data, std::size_t size) {
  while (size > 0) {
    std::size_t chunk = size;
    if (InterruptRequested()) {
      if (!TakesMoreSoon(fd_)) return false;
      // No more than the room the wait found, so that the write itself does not wait.
      if (chunk > PIPE_BUF) chunk = PIPE_BUF;
    }
    const ssize_t n = write(fd_, data, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      reader_gone_ = n < 0 && errno == EPIPE;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// A name of a listing with what its type tells: most file systems tell it, which saves a
// stat of every name.
DirectoryEntry Listed(const dirent64& entry) {
  DirectoryEntry listed{entry.d_name};
  if (entry.d_type == DT_REG) {
    listed.told = true;
    listed.entry = Entry::kRegularFile;
  } else if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) {
    listed.told = true;
    listed.entry = Entry::kNotAFile;
  }
  return listed;
}

// Room for about as many names as a folder of this size holds, so that a listing of many
// thousands is not copied to ever larger rooms as it grows (each new room is fresh memory,
// which costs a page fault every 4 KiB): ext4 and XFS give a folder the size of its records,
// some 24 bytes for a short name, tmpfs 20 bytes a name. A size that says nothing of the
// names (or a folder of millions) leaves the vector to grow as it must.
void ReserveForListing(int fd, std::vector<DirectoryEntry>& entries) {
  constexpr std::int64_t kBytesPerName = 24;
  constexpr std::int64_t kMostNamesReserved = 1 << 16;
  struct stat info;
  if (fstat(fd, &info) != 0) return;
  const std::int64_t names = static_cast<std::int64_t>(info.st_size) / kBytesPerName;
  entries.reserve(
      static_cast<std::size_t>(names < kMostNamesReserved ? names : kMostNamesReserved));
}

}  // namespace

bool PosixFileSystem::ListDirectory(const std::string& directory,
                                    std::vector<DirectoryEntry>& entries) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // The records straight from the system, many at a call, rather than one at a call through
  // readdir: of the 4 ms the system takes to list 20,000 names, readdir adds 0.2 ms.
  const auto records = std::make_unique<unsigned char[]>(kListingBufferBytes);
  ReserveForListing(fd, entries);
  for (;;) {
    const ssize_t got = getdents64(fd, records.get(), kListingBufferBytes);
    if (got < 0 && errno == EINTR) continue;
    // A failure on the way ends the listing with the names found, as readdir's would.
    if (got <= 0) break;
    for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
      const auto* entry = reinterpret_cast<const dirent64*>(records.get() + at);
      if (entry->d_reclen == 0) break;  // never from the system; bounds the walk all the same
      entries.push_back(Listed(*entry));
      at += entry->d_reclen;
    }
  }
  close(fd);
  return true;
}

Entry PosixFileSystem::Look(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    return S_ISREG(info.st_mode) ? Entry::kRegularFile : Entry::kNotAFile;
  }
  switch (errno) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:  // a link that leads nowhere
      return Entry::kNotAFile;
    case ENAMETOOLONG:
      // A name longer than a directory entry can hold names nothing; a whole path over the
      // system's limit may name a file that is there.
      return path.size() >= PATH_MAX ? Entry::kUnreachable : Entry::kNotAFile;
    default:
      return Entry::kUnreachable;
  }
}

int PosixFileSystem::Open(const std::string& path) {
  // Non-blocking, so that a name that became a FIFO since the directory search cannot hang
  // the open; anything but a regular file counts as an open failure.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == EMFILE || errno == ENFILE || errno == ENOMEM ? kOpenNoRoom : -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  t_opened = OpenedHere{fd, static_cast<std::int64_t>(info.st_size), 0, false};
  return fd;
}

long PosixFileSystem::Read(int handle, unsigned char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(handle, buffer, size);
    if (n < 0 && errno == EINTR && !InterruptRequested()) continue;
    if (handle == t_opened.fd) NoteRead(t_opened, n, size);
    return n;
  }
}

std::int64_t SizeFoundAtOpen(int handle) {
  return handle == t_opened.fd ? t_opened.size : -1;
}

bool PosixFileSystem::ReadReachedEnd(int handle) {
  return handle == t_opened.fd && t_opened.at_end;
}

void PosixFileSystem::Close(int handle) {
  if (handle == t_opened.fd) t_opened.fd = -1;
  close(handle);
}

// ThreadSanitizer follows descriptors by number through the whole process, so in its builds
// threads with tables of their own would look as if they raced on one descriptor.
#if defined(__SANITIZE_THREAD__)
constexpr bool kTablesOfTheirOwn = false;
#elif defined(__has_feature)
constexpr bool kTablesOfTheirOwn = !__has_feature(thread_sanitizer);
#else
constexpr bool kTablesOfTheirOwn = true;
#endif

void PosixFileSystem::OwnOpenFiles() {
  // A copy of the process's table: standard output and the terminal stay reachable. A failure
  // (a kernel or sandbox that refuses) leaves the shared table.
  if (kTablesOfTheirOwn) (void)unshare(CLONE_FILES);
}

void PosixFileSystem::ReadingThrough(int handle) {
  // The kernel's read-ahead window grows (doubles, on Linux), so that more of the file is
  // on its way from the disk while the scan works: with the common 128 KiB window a cold
  // file's scan waits for the disk at every window.
  (void)posix_fadvise(handle, 0, 0, POSIX_FADV_SEQUENTIAL);
}

namespace {

// cachestat(2), Linux 6.5 on, called by its number: the C library may not know it yet. The
// number is the same on every architecture that has the call.
#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__) || defined(__riscv))
constexpr long kCachestatCall = 451;
#else
constexpr long kCachestatCall = -1;
#endif

struct CachestatRange {
  std::uint64_t offset;
  std::uint64_t length;  // 0: to the end of the file
};
struct Cachestat {
  std::uint64_t cached_pages;
  std::uint64_t dirty_pages;
  std::uint64_t writeback_pages;
  std::uint64_t evicted_pages;
  std::uint64_t recently_evicted_pages;
};

// The pages of `range` of the file that are in the page cache, or -1 where the system cannot tell.
std::int64_t CachedPages(int handle, CachestatRange range) {
  Cachestat found{};
  if (syscall(kCachestatCall, handle, &range, &found, 0) != 0) return -1;
  return static_cast<std::int64_t>(found.cached_pages);
}

// The share in percent of `counted` bytes that `cached` bytes are.
int SharePercent(std::uint64_t cached, std::uint64_t counted) {
  return cached >= counted ? 100 : static_cast<int>(cached * 100 / counted);
}

}  // namespace

std::size_t PageBytes() {
  static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

// The share is told from kCachedShareSamples ranges spread evenly over the file, rather than
// from all of it: the system counts the cached pages one by one, which took 0.4 ms for a file
// of 1 GiB in the page cache, before any of it was searched.
int PosixFileSystem::CachedPercent(int handle) {
  if (kCachestatCall < 0) return -1;
  struct stat info;
  if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  if (info.st_size <= 0) return 100;
  const std::uint64_t page = PageBytes();
  const auto size = static_cast<std::uint64_t>(info.st_size);
  const bool whole = size <= kCachedShareSamples * kCachedShareSampleBytes;
  const std::uint64_t samples = whole ? 1 : kCachedShareSamples;
  std::uint64_t cached = 0;
  std::uint64_t sampled = 0;
  for (std::uint64_t i = 0; i < samples; ++i) {
    const CachestatRange range{whole ? 0 : i * (size / samples) / page * page,
                               whole ? size : kCachedShareSampleBytes};
    const std::int64_t pages = CachedPages(handle, range);
    if (pages < 0) return -1;
    cached += static_cast<std::uint64_t>(pages) * page;
    sampled += range.length;
  }
  return SharePercent(cached, sampled);
}

int CachedPercentOfRange(int fd, std::uint64_t offset, std::uint64_t length) {
  if (kCachestatCall < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  const auto size = static_cast<std::uint64_t>(info.st_size);
  std::uint64_t counted = size > offset ? size - offset : 0;
  if (length != 0 && length < counted) counted = length;
  if (counted == 0) return 100;
  const std::int64_t pages = CachedPages(fd, CachestatRange{offset, length});
  if (pages < 0) return -1;
  return SharePercent(static_cast<std::uint64_t>(pages) * PageBytes(), counted);
}

std::int64_t PosixFileSystem::SizeOf(int handle) {
  struct stat info;
  if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

bool PosixFileSystem::Seek(int handle, std::uint64_t offset) {
  const auto to = static_cast<off_t>(offset);
  if (to < 0 || lseek(handle, to, SEEK_SET) != to) return false;
  if (handle == t_opened.fd) {
    t_opened.offset = to;
    t_opened.at_end = false;
  }
  return true;
}

void TtyKeyboard::Take() {
  if (fd_ >= 0) return;
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  const ModeSignalsBlocked blocked;
  g_tty_fd = fd;
  g_wanted = 1;
  // In the background the modes wait until the process is brought to the foreground.
  HoldModes();
  fd_ = fd;
}

TtyKeyboard::~TtyKeyboard() {
  Restore();
  if (fd_ >= 0) close(fd_);
}

void TtyKeyboard::Restore() {
  const ModeSignalsBlocked blocked;
  GiveBackModes();
  g_wanted = 0;
}

void TtyKeyboard::Fill() {
  if (fd_ < 0 || unreadable_) return;
  unsigned char bytes[64];
  for (;;) {
    // In the background this read stops the process until it is brought to the foreground,
    // as any job that needs the terminal's input is.
    const ssize_t n = read(fd_, bytes, sizeof bytes);
    if (n < 0 && errno == EIO) unreadable_ = true;
    if (n <= 0) return;
    queue_.insert(queue_.end(), bytes, bytes + n);
    // Keys beyond what a person can type ahead are not worth keeping.
    if (queue_.size() > kKeysKept) queue_.erase(queue_.begin(), queue_.end() - kKeysKept);
  }
}

int TtyKeyboard::PeekKey() {
  if (queue_.empty()) Fill();
  return queue_.empty() ? -1 : queue_.front();
}

int TtyKeyboard::TakeKey() {
  const int key = PeekKey();
  if (key != -1) queue_.pop_front();
  return key;
}

void TtyKeyboard::WaitForKey() {
  while (PeekKey() == -1 && !InterruptRequested() && !unreadable_) {
    struct pollfd wait_for {
      fd_, POLLIN, 0
    };
    if (poll(&wait_for, 1, kKeyWaitMilliseconds) < 0 && errno != EINTR) return;
    if (wait_for.revents & (POLLHUP | POLLERR | POLLNVAL)) return;
  }
}

void InstallSignalHandlers() {
  HandleUnlessIgnored(SIGINT, OnInterrupt);
  GiveTerminalBackOnEnding(GiveBackModes, mdx::kEndingSignals);
  HandleUnlessIgnored(SIGTSTP, OnStop);
  Handle(SIGCONT, OnContinue);
  std::signal(SIGPIPE, SIG_IGN);
}

Interrupt CtrlC() {
  return Interrupt(g_interrupt_requested);
}

int ProcessorCount() {
  cpu_set_t usable;
  if (sched_getaffinity(0, sizeof usable, &usable) == 0) return CPU_COUNT(&usable);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

TerminalCharset CharsetOfLocale(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* name = "";
  for (const char* setting : {lc_all, lc_ctype, lang}) {
    if (setting != nullptr && *setting != '\0') {
      name = setting;
      break;
    }
  }
  const char* codeset = std::strchr(name, '.');
  if (codeset == nullptr) return TerminalCharset::kEightBit;
  std::string folded;
  for (const char* at = codeset + 1; *at != '\0' && *at != '@'; ++at) {
    if (*at != '-') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(*at)));
  }
  return folded == "utf8" ? TerminalCharset::kUtf8 : TerminalCharset::kEightBit;
}

bool OutputGoesToFile() {
  struct stat info;
  if (fstat(STDOUT_FILENO, &info) != 0) return true;
  return !S_ISCHR(info.st_mode);
}

}  // namespace sft
