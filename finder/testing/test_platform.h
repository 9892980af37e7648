// In-memory stand-ins for the system: files, output devices and the keyboard.
#pragma once

#include <csignal>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "finder/base/platform.h"
#include "finder/finder.h"
#include "finder/output/stream.h"

namespace sft {

class StringSink : public Sink {
 public:
  explicit StringSink(bool terminal = false) : terminal_(terminal) {}
  bool Write(const char* data, std::size_t size) override {
    writes.push_back(size);
    if (fail_writes) return false;
    text.append(data, size);
    return true;
  }
  bool ReaderGone() const override { return reader_gone; }
  bool fail_writes = false;
  bool reader_gone = false;
  bool IsTerminal() const override { return terminal_; }
  std::string text;
  std::vector<std::size_t> writes;  // the size of every write, failed ones too

 private:
  bool terminal_;
};

// Files by path ("dir/name"); a directory is listed from the paths below it, with "." and
// "..", as a real one is. Open files may be read on several threads at once; the tables above
// are set before a run.
class FakeFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::vector<std::string> unopenable;   // listed, but the open fails
  std::vector<std::string> special;      // listed, but not regular files
  std::vector<std::string> unreachable;  // listed, but whether it is a file cannot be told
  std::vector<std::string> unlistable;   // directories ("d/") that can be entered, not read
  // Files whose reads fail once this many bytes have been handed out.
  std::map<std::string, std::size_t> read_fails_at;
  // Bytes per read call, to show that short reads change nothing.
  std::size_t max_read = static_cast<std::size_t>(-1);
  // Whether a short read that comes to the size the open found tells the end, as the system's
  // files do; without, only a read that finds nothing does.
  bool tells_end = true;
  // With more files open at once than this, an open finds no room (as at a descriptor limit).
  std::size_t most_open = static_cast<std::size_t>(-1);
  // Reads of these files past this many bytes throw std::bad_alloc, as an allocation on the
  // way would, when made on a thread other than the one that made the fake.
  std::map<std::string, std::size_t> short_of_memory_at;
  // A read of one of these files past this many bytes sets *interrupt, as Ctrl-C would then.
  std::map<std::string, std::size_t> interrupt_at;
  volatile std::sig_atomic_t* interrupt = nullptr;
  // Bytes handed out by every read so far.
  std::size_t bytes_read() const {
    std::lock_guard lock(mutex_);
    return bytes_read_;
  }
  // Read calls so far, and the handles told that they are read through to their end.
  std::size_t read_calls() const {
    std::lock_guard lock(mutex_);
    return read_calls_;
  }
  std::size_t read_through_calls() const {
    std::lock_guard lock(mutex_);
    return read_through_calls_;
  }
  // Sizes that the open finds instead of the files' lengths (told by SizeOf, and where a read
  // comes to the end): as if the file had grown or shrunk since.
  std::map<std::string, std::int64_t> told_size;
  // The share of every file said to be in the page cache (CachedPercent): -1, not known.
  int cached_percent = -1;
  // Whether every file is mapped where asked (Map), of the size its open found: a copy from the
  // map then stops where the file's bytes end, as a real one stops at a file cut short since.
  // Without, every file is read. The map pays from `map_from` on, and stops paying at
  // `map_pays_until` (the file is read on from there), up to `map_pays_again_at`.
  bool maps = false;
  std::uint64_t map_from = 0;
  std::uint64_t map_pays_until = static_cast<std::uint64_t>(-1);
  std::uint64_t map_pays_again_at = static_cast<std::uint64_t>(-1);
  // Maps made and not yet unmapped.
  int maps_held() const {
    std::lock_guard lock(mutex_);
    return maps_held_;
  }

  bool ListDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) override;
  Entry Look(const std::string& path) override;
  int Open(const std::string& path) override;
  long Read(int handle, unsigned char* buffer, std::size_t size) override;
  bool ReadReachedEnd(int handle) override;
  void Close(int handle) override;
  std::int64_t SizeOf(int handle) override;
  int CachedPercent(int) override { return cached_percent; }
  bool Seek(int handle, std::uint64_t offset) override;
  FileMap Map(int handle) override;
  void Unmap(const FileMap& map) override;
  MapCopy CopyMapped(int handle, const FileMap& map, std::uint64_t offset, unsigned char* into,
                     std::size_t size) override;
  void ReadingThrough(int handle) override;
  // One table of open files for every thread.
  void OwnOpenFiles() override {}
  int open_count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(open_.size());
  }

 private:
  mutable std::mutex mutex_;
  struct OpenFile {
    const std::string& path;
    const std::string& data;
    std::size_t offset;
    std::size_t fails_at;
    std::thread::id opener;
    std::int64_t told_size;
    bool at_end = false;  // the last read was short at told_size
  };
  // What a read or a copy of `file` at `offset` meets: an allocation that fails, or Ctrl-C.
  void MeetHooks(const OpenFile& file, std::size_t offset) const;
  std::map<int, OpenFile> open_;
  int next_handle_ = 3;
  std::size_t bytes_read_ = 0;
  std::size_t read_calls_ = 0;
  std::size_t read_through_calls_ = 0;
  int maps_held_ = 0;
  const std::thread::id owner_ = std::this_thread::get_id();
};

class FakeKeyboard : public Keyboard {
 public:
  bool present = false;
  std::deque<int> queue;
  // Called when the program waits for a key with none waiting; it may push keys.
  std::function<void()> on_wait;
  int waits = 0;

  bool taken = false;

  bool Present() const override { return present; }
  void Take() override { taken = true; }
  int PeekKey() override { return queue.empty() ? -1 : queue.front(); }
  int TakeKey() override {
    if (queue.empty()) return -1;
    const int key = queue.front();
    queue.pop_front();
    return key;
  }
  void WaitForKey() override {
    ++waits;
    if (queue.empty() && on_wait) on_wait();
    if (queue.empty()) queue.push_back(' ');
  }
};

// One run of the finder on fake devices.
struct FinderRun {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::size_t> out_writes;
};

struct FakeSystem {
  FakeFileSystem files;
  FakeKeyboard keyboard;
  volatile std::sig_atomic_t interrupt_requested = 0;  // as if Ctrl-C came before the run
  ScanMethod scan_method = ScanMethod::kFast;
  bool stdout_is_file = true;
  bool stdout_is_terminal = false;
  bool stdout_fails = false;        // every write to standard output fails
  bool stdout_reader_gone = false;  // ... because its reader has gone
  int search_threads = 1;
  ChunkSpacing chunk_spacing = {};
  TerminalCharset charset = TerminalCharset::kEightBit;

  // Runs sft with the arguments after the program name.
  FinderRun Run(const std::vector<std::string>& arguments);
};

// Where standard output goes in a run, and whether Ctrl-C comes at a pause.
struct OutputSetting {
  const char* what;
  bool stdout_is_file = true;
  bool keyboard = false;
  bool fails = false;  // every write to standard output fails
};

// Sets `system` up as `setting` says; with `ctrl_c_at_wait`, Ctrl-C is typed at that wait for a
// key.
void SetOutput(FakeSystem& system, const OutputSetting& setting, int ctrl_c_at_wait = 0);

// Output lines without their CR LF, for comparing with a list of expected lines.
std::vector<std::string> Lines(const std::string& text);

}  // namespace sft
