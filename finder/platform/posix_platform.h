// The finder's services on Linux: file descriptors, directories, the controlling terminal
// as keyboard, and the signals that end a run.
#pragma once

#include <termios.h>

#include <deque>

#include "finder/base/interrupt.h"
#include "finder/base/platform.h"
#include "finder/base/terminal_charset.h"

namespace sft {

class FdSink : public Sink {
 public:
  explicit FdSink(int fd);
  bool Write(const char* data, std::size_t size) override;
  bool IsTerminal() const override { return terminal_; }
  bool ReaderGone() const override { return reader_gone_; }

 private:
  int fd_;
  bool terminal_;
  bool reader_gone_ = false;
};

class PosixFileSystem : public FileSystem {
 public:
  bool ListDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) override;
  Entry Look(const std::string& path) override;
  int Open(const std::string& path) override;
  void OwnOpenFiles() override;
  long Read(int handle, unsigned char* buffer, std::size_t size) override;
  bool ReadReachedEnd(int handle) override;
  void Close(int handle) override;
  std::int64_t SizeOf(int handle) override;
  int CachedPercent(int handle) override;
  void ReadingThrough(int handle) override;
  bool Seek(int handle, std::uint64_t offset) override;
  FileMap Map(int handle) override;
  void Unmap(const FileMap& map) override;
  MapCopy CopyMapped(int handle, const FileMap& map, std::uint64_t offset, unsigned char* into,
                     std::size_t size) override;
};

// Keys from /dev/tty, once taken: the terminal is switched to non-canonical input without echo
// while the process is in its foreground process group, and given back on every way out.
// Without a controlling terminal no key ever waits.
class TtyKeyboard : public Keyboard {
 public:
  TtyKeyboard() = default;
  ~TtyKeyboard() override;
  TtyKeyboard(const TtyKeyboard&) = delete;
  TtyKeyboard& operator=(const TtyKeyboard&) = delete;

  bool Present() const override { return fd_ >= 0; }
  void Take() override;
  int PeekKey() override;
  int TakeKey() override;
  void WaitForKey() override;
  // Puts the terminal back as it was found, if it was taken.
  void Restore();

 private:
  void Fill();

  int fd_ = -1;
  bool unreadable_ = false;  // reading failed for good (no longer a terminal of this session)
  std::deque<unsigned char> queue_;
};

// Ctrl-C sets the interrupt flag; every other signal whose default action ends the process
// (SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, a fault, ...) restores the terminal and ends the
// program by the signal; Ctrl-Z restores it while stopped, and a continue takes it back only
// in the foreground; a closed pipe is a failed write. A signal ignored at start stays ignored.
void InstallSignalHandlers();

// The interrupt that the Ctrl-C handler requests.
Interrupt CtrlC();

// The size of the file that this thread opened last as its open found it, where `handle` is
// that file's; -1 where not.
std::int64_t SizeFoundAtOpen(int handle);

// The share (in percent, 0 to 100) of the bytes of the open file `fd` from `offset` on, `length`
// of them (0: to its end), that the page cache holds; -1 where the system cannot tell. The
// system counts the cached pages one by one, which takes milliseconds over a large file held in
// small pages: a range of it costs only its share of that.
int CachedPercentOfRange(int fd, std::uint64_t offset, std::uint64_t length);

// The system's page size, in bytes.
std::size_t PageBytes();

// True when standard output is not a character device.
bool OutputGoesToFile();

// The processors this process may run on.
int ProcessorCount();

// The character set of the locale that the first set of LC_ALL, LC_CTYPE and LANG names (each
// may be null): UTF-8 where its codeset says so ("C.UTF-8", "de_DE.utf8@euro"), else 8-bit.
// Read off the name rather than from the installed locales: a terminal shows UTF-8 whether or
// not the system has the locale that says so.
TerminalCharset CharsetOfLocale(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace sft
