// What the finder needs from the system: files, directories, output devices and the keyboard
// (the interrupt is in interrupt.h). The real implementation is posix_platform; tests use
// fakes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sft {

// What a read of file data gave: fewer bytes than asked for at the end of the file, or when
// a read failed, which is not the end of the file but a fault to report.
struct ReadResult {
  std::size_t bytes = 0;
  bool failed = false;
};

// An open file's bytes mapped into memory (FileSystem::Map), or nothing (size 0). The bytes
// are reached only through FileSystem::CopyMapped, the one copy that copes with a file cut
// short while it is mapped; the address is no pointer to read through.
struct FileMap {
  std::uintptr_t address = 0;
  std::uint64_t size = 0;
  // Copying from the map pays from this offset on; the file's bytes before it are read.
  std::uint64_t from = 0;
  bool mapped() const { return size != 0; }
};

// What a copy from a map gave. Fewer bytes than asked for where the file ends there (cut
// short since it was mapped), where a read would have failed (`failed`), or where the file
// is to be read on from there (`read_on`): at the map's end, which a file grown since goes
// past, or where copying from the map has stopped paying, up to `read_until`, from where the
// map may pay again.
struct MapCopy {
  std::size_t bytes = 0;
  bool failed = false;
  bool read_on = false;
  std::uint64_t read_until = ~std::uint64_t{0};
};

// Where the bytes of one output stream go.
class Sink {
 public:
  virtual ~Sink() = default;
  // Hands over all bytes; false when the device took fewer.
  virtual bool Write(const char* data, std::size_t size) = 0;
  // A terminal gets every line as soon as it is complete.
  virtual bool IsTerminal() const = 0;
  // True when the last failed write found nobody reading any more (a closed pipe): the
  // reader chose to stop, so nothing was lost that anyone wanted.
  virtual bool ReaderGone() const { return false; }
};

// The user's keyboard, with a queue of keys that can be looked at without taking them.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // False when there is no terminal to read keys from: nothing ever waits then.
  virtual bool Present() const = 0;
  // Takes the terminal for the run's pauses: keys typed from here on are the finder's. Called
  // only when a pause can come; until then what the user types is left for whoever reads next.
  virtual void Take() = 0;
  // The next waiting key, left in the queue, or -1 when none is waiting. Never waits.
  virtual int PeekKey() = 0;
  // Takes the next waiting key out of the queue; -1 when none is waiting.
  virtual int TakeKey() = 0;
  // Returns once a key is waiting or an interrupt has been requested.
  virtual void WaitForKey() = 0;
};

// What a path names, after following links.
enum class Entry {
  kRegularFile,
  kNotAFile,  // nothing, or something other than a regular file
  // Cannot be told (no right to search a folder on the way, a path over the system's limit,
  // a device error): the open decides, and reports the failure.
  kUnreachable,
};

// A name of a directory listing, and what it names where the listing tells: a regular file,
// or something that is none (a folder, a FIFO, a device). A link, or a name the listing tells
// nothing of, is looked at with Look.
struct DirectoryEntry {
  std::string name;
  bool told = false;
  Entry entry = Entry::kUnreachable;
};

// Every call is for each implementation to answer: one that cannot seek or tell a size says
// so in its own Seek or SizeOf, never by leaving them out.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Every name in the directory; false when it cannot be read.
  virtual bool ListDirectory(const std::string& directory,
                             std::vector<DirectoryEntry>& entries) = 0;
  virtual Entry Look(const std::string& path) = 0;
  // A handle of 0 or more for a regular file opened for reading; -1 when it cannot be opened,
  // kOpenNoRoom when the system has no room for another open file just now (a descriptor
  // limit, or kernel memory), which is no fault of the file.
  static constexpr int kOpenNoRoom = -2;
  virtual int Open(const std::string& path) = 0;
  // Bytes read: fewer than asked at the end of the file, and where the system hands out less at
  // once (the caller reads on); 0 at the end, -1 when the read failed.
  virtual long Read(int handle, unsigned char* buffer, std::size_t size) = 0;
  // Whether the last read of `handle` gave fewer bytes than asked because it came to the end:
  // to exactly where the open found the file's end, so that the read that would find nothing
  // need not be made. A file that has grown since its open is read on until a read finds
  // nothing, as it is where this is not known (false).
  virtual bool ReadReachedEnd(int handle) = 0;
  virtual void Close(int handle) = 0;
  // Called on a thread that will open many files while other threads do the same: where the
  // system allows it, the thread gets a table of open files of its own (inherited by the
  // threads it starts), so that its opens and closes do not wait for the others'. Where it
  // does not, the threads share the process's table, which is only slower.
  virtual void OwnOpenFiles() = 0;
  // Tells that the file is read on from here to its end, block after block: where the system
  // reads ahead of reads that follow each other, it may read further ahead. Only a hint.
  virtual void ReadingThrough(int handle) = 0;
  // The size of an open regular file now, or -1 where it cannot be told.
  virtual std::int64_t SizeOf(int handle) = 0;
  // The share of an open file's bytes that the system holds in memory now (its page cache),
  // in percent (0 to 100), or -1 where it cannot be told.
  virtual int CachedPercent(int handle) = 0;
  // Makes the next read start at `offset`; false where a handle cannot be moved.
  virtual bool Seek(int handle, std::uint64_t offset) = 0;
  // The open file's bytes from its start to its size now, mapped where copying them from
  // memory is faster than reading them (a large file held in the page cache); nothing where it
  // is not, or where the system cannot map it. The map stays until Unmap, whatever is closed.
  virtual FileMap Map(int handle) = 0;
  virtual void Unmap(const FileMap& map) = 0;
  // Copies up to `size` bytes of the map from `offset`, on a handle open on the mapped file,
  // as a read there would give them, or tells where to read on instead (MapCopy).
  virtual MapCopy CopyMapped(int handle, const FileMap& map, std::uint64_t offset,
                             unsigned char* into, std::size_t size) = 0;
};

// The system's part in starting the threads that search ahead of the writer, called around
// their start: between Begin and End, the signals that end, stop or continue a run are held
// back from the calling thread, and the threads started meanwhile keep them held for good, so
// that every such signal reaches the thread that writes the output, and interrupts what it is
// waiting for there. Where the system has no such signals, both do nothing.
class ThreadStarts {
 public:
  virtual ~ThreadStarts() = default;
  virtual void Begin() = 0;
  virtual void End() = 0;
};

// Hands every call to another file system: a view of it that changes some calls overrides
// just those, and the rest (those added later too) reach the files as they are.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& files) : files_(files) {}
  bool ListDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) override {
    return files_.ListDirectory(directory, entries);
  }
  Entry Look(const std::string& path) override { return files_.Look(path); }
  int Open(const std::string& path) override { return files_.Open(path); }
  long Read(int handle, unsigned char* buffer, std::size_t size) override {
    return files_.Read(handle, buffer, size);
  }
  bool ReadReachedEnd(int handle) override { return files_.ReadReachedEnd(handle); }
  void Close(int handle) override { files_.Close(handle); }
  void OwnOpenFiles() override { files_.OwnOpenFiles(); }
  void ReadingThrough(int handle) override { files_.ReadingThrough(handle); }
  std::int64_t SizeOf(int handle) override { return files_.SizeOf(handle); }
  int CachedPercent(int handle) override { return files_.CachedPercent(handle); }
  bool Seek(int handle, std::uint64_t offset) override { return files_.Seek(handle, offset); }
  FileMap Map(int handle) override { return files_.Map(handle); }
  void Unmap(const FileMap& map) override { files_.Unmap(map); }
  MapCopy CopyMapped(int handle, const FileMap& map, std::uint64_t offset, unsigned char* into,
                     std::size_t size) override {
    return files_.CopyMapped(handle, map, offset, into, size);
  }

 private:
  FileSystem& files_;
};

// Thrown to end the run with a status; the program's entry catches it, writes out what is
// buffered and restores the terminal.
struct ExitRequest {
  int status;
};

}  // namespace sft
