/*
 * Serves files from in-memory tables and runs the finder on them with a fake keyboard and outputs.
 * Open ties a handle to a file's bytes and fixes where its reads fail and what size it is said to
 * have; reads, seeks and map copies then look the handle up under mutex_. ListDirectory and Look
 * take no lock, so the path tables must stay unchanged during a run. FakeSystem::Run connects the
 * devices and gathers what the sinks received.
 */
#include "finder/testing/test_platform.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>
#include <new>

#include "finder/platform/search_thread_starts.h"

namespace sft {

namespace {

bool Holds(const std::vector<std::string>& paths, const std::string& path) {
  for (const auto& p : paths) {
    if (p == path) return true;
  }
  return false;
}

}  // namespace

bool FakeFileSystem::ListDirectory(const std::string& directory,
                                   std::vector<DirectoryEntry>& entries) {
  if (Holds(unlistable, directory)) return false;
  // The name is used as a bare prefix, so it must end in a slash: "d/" lists "d/a" as "a" and
  // passes over "d/e/f", whose rest still holds a slash.
  const std::string prefix = directory == "." ? "" : directory;
  // Only "." may be empty; another directory is found only through a path directly in it.
  bool found = directory == ".";
  auto list = [&](const std::string& path) {
    if (path.compare(0, prefix.size(), prefix) != 0) return;
    const std::string rest = path.substr(prefix.size());
    if (rest.find('/') != std::string::npos) return;
    entries.push_back(DirectoryEntry{rest});
    found = true;
  };
  for (const auto& [path, data] : files) list(path);
  for (const auto& path : unopenable) list(path);
  for (const auto& path : special) list(path);
  for (const auto& path : unreachable) list(path);
  if (found) entries.insert(entries.end(), {DirectoryEntry{"."}, DirectoryEntry{".."}});
  return found;
}

Entry FakeFileSystem::Look(const std::string& path) {
  // Tested first, so it wins over files. An unopenable path passes as a regular file below, and
  // its failure comes from Open, which misses it in files.
  if (Holds(unreachable, path)) return Entry::kUnreachable;
  if (files.contains(path) || Holds(unopenable, path)) return Entry::kRegularFile;
  return Entry::kNotAFile;
}

int FakeFileSystem::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  const auto it = files.find(path);
  if (it == files.end()) return -1;
  if (open_.size() >= most_open) return kOpenNoRoom;
  const auto fails = read_fails_at.find(path);
  const auto told = told_size.find(path);
  // The entry refers to the map's own key and bytes, so the file must not be erased while open.
  // With no failure set, fails_at is one past the length (11 for 10 bytes), so a read at the end
  // returns 0, not -1.
  open_.emplace(next_handle_,
                OpenFile{it->first, it->second, 0,
                         fails == read_fails_at.end() ? it->second.size() + 1 : fails->second,
                         std::this_thread::get_id(),
                         told == told_size.end() ? static_cast<std::int64_t>(it->second.size())
                                                 : told->second});
  return next_handle_++;
}

// The caller holds mutex_. Only the offset where a read starts counts: with a limit of 100 and
// reads of 64 bytes, the third, at 128, is the first to meet it.
void FakeFileSystem::MeetHooks(const OpenFile& file, std::size_t offset) const {
  if (const auto at = short_of_memory_at.find(file.path);
      at != short_of_memory_at.end() && offset >= at->second &&
      file.opener == std::this_thread::get_id() && file.opener != owner_) {
    throw std::bad_alloc();
  }
  if (const auto at = interrupt_at.find(file.path);
      at != interrupt_at.end() && offset >= at->second && interrupt != nullptr) {
    __atomic_store_n(interrupt, 1, __ATOMIC_RELAXED);
  }
}

long FakeFileSystem::Read(int handle, unsigned char* buffer, std::size_t size) {
  std::lock_guard lock(mutex_);
  OpenFile& file = open_.at(handle);
  ++read_calls_;
  MeetHooks(file, file.offset);
  if (file.offset >= file.fails_at) return -1;
  // Cannot wrap: Seek and Read keep the offset within the data, and it is below fails_at here.
  std::size_t n = std::min(file.data.size(), file.fails_at) - file.offset;
  if (n > size) n = size;
  if (n > max_read) n = max_read;
  std::memcpy(buffer, file.data.data() + file.offset, n);
  file.offset += n;
  // A read that fills the buffer tells nothing: of 10 bytes, a read of 16 sets this and a read of
  // 10 does not.
  file.at_end = n > 0 && n < size && static_cast<std::int64_t>(file.offset) == file.told_size;
  bytes_read_ += n;
  return static_cast<long>(n);
}

bool FakeFileSystem::ReadReachedEnd(int handle) {
  std::lock_guard lock(mutex_);
  return tells_end && open_.at(handle).at_end;
}

void FakeFileSystem::Close(int handle) {
  std::lock_guard lock(mutex_);
  open_.erase(handle);
}

std::int64_t FakeFileSystem::SizeOf(int handle) {
  std::lock_guard lock(mutex_);
  return open_.at(handle).told_size;
}

bool FakeFileSystem::Seek(int handle, std::uint64_t offset) {
  std::lock_guard lock(mutex_);
  OpenFile& file = open_.at(handle);
  file.offset = offset < file.data.size() ? static_cast<std::size_t>(offset) : file.data.size();
  file.at_end = false;
  return true;
}

FileMap FakeFileSystem::Map(int handle) {
  std::lock_guard lock(mutex_);
  const OpenFile& file = open_.at(handle);
  if (!maps || file.told_size <= 0) return {};
  ++maps_held_;
  // The size is the one told at the open and may exceed the data, so CopyMapped has to clip.
  return FileMap{reinterpret_cast<std::uintptr_t>(file.data.data()),
                 static_cast<std::uint64_t>(file.told_size), map_from};
}

void FakeFileSystem::Unmap(const FileMap& map) {
  std::lock_guard lock(mutex_);
  if (map.mapped()) --maps_held_;
}

MapCopy FakeFileSystem::CopyMapped(int handle, const FileMap& map, std::uint64_t offset,
                                   unsigned char* into, std::size_t size) {
  std::lock_guard lock(mutex_);
  const OpenFile& file = open_.at(handle);
  // A map is of the file the handle is open on, and copied from where it pays.
  assert(map.address == reinterpret_cast<std::uintptr_t>(file.data.data()));
  assert(offset >= map.from);
  MeetHooks(file, static_cast<std::size_t>(offset));
  // A copy stops at the map's end, and where the map stops paying (up to where it pays again),
  // and the file is read on from there; it ends where the file's bytes end (cut short since),
  // or where its reads fail.
  std::uint64_t end = map.size;
  std::uint64_t read_until = ~std::uint64_t{0};
  // With a map of 300 bytes that stops paying at 100 and pays again at 200, a copy from 50 ends at
  // 100, one from 150 takes nothing, and both name 200; one from 250 may run to 300.
  if (offset >= map_pays_until && offset < map_pays_again_at) {
    end = offset;
    read_until = map_pays_again_at;
  } else if (offset < map_pays_until && map_pays_until < end) {
    end = map_pays_until;
    read_until = map_pays_again_at;
  }
  bool read_on = true;
  if (file.data.size() < end) {
    end = file.data.size();
    read_on = false;
  }
  // Compared with the end as clipped so far, so a failure beyond it is not reported by this copy.
  const bool fails = file.fails_at < end;
  if (fails) end = file.fails_at;
  // Testing the offset first keeps end - offset from wrapping.
  const std::size_t n = offset >= end         ? 0
                        : end - offset < size ? static_cast<std::size_t>(end - offset)
                                              : size;
  std::memcpy(into, file.data.data() + offset, n);
  bytes_read_ += n;
  // A copy that fills `size` reports neither a failure nor reading on; the next copy meets them.
  return {n, fails && n < size, read_on && !fails && n < size, read_until};
}

void FakeFileSystem::ReadingThrough(int handle) {
  std::lock_guard lock(mutex_);
  (void)open_.at(handle);
  ++read_through_calls_;
}

FinderRun FakeSystem::Run(const std::vector<std::string>& arguments) {
  StringSink out_sink(stdout_is_terminal);
  out_sink.fail_writes = stdout_fails;
  out_sink.reader_gone = stdout_reader_gone;
  StringSink err_sink;
  auto out = std::make_unique<Stream>(out_sink);
  auto err = std::make_unique<Stream>(err_sink);
  std::vector<const char*> argv{""};
  for (const auto& argument : arguments) argv.push_back(argument.c_str());
  // The closing null is not counted in argc: two arguments make four entries and an argc of 3.
  argv.push_back(nullptr);
  // The searching threads hold the run signals back as the program's do.
  SearchThreadStarts thread_starts;
  auto finder = std::make_unique<Finder>(
      FinderIo{*out, *err, keyboard, files, thread_starts, Interrupt(interrupt_requested),
               stdout_is_file, search_threads, chunk_spacing, charset},
      scan_method);
  files.interrupt = &interrupt_requested;
  FinderRun run;
  run.status = finder->Run(static_cast<int>(argv.size()) - 1, argv.data());
  run.out = out_sink.text;
  run.out_writes = out_sink.writes;
  run.err = err_sink.text;
  return run;
}

void SetOutput(FakeSystem& system, const OutputSetting& setting, int ctrl_c_at_wait) {
  system.stdout_is_file = setting.stdout_is_file;
  system.stdout_is_terminal = !setting.stdout_is_file;
  system.keyboard.present = setting.keyboard;
  system.stdout_fails = setting.fails;
  if (ctrl_c_at_wait > 0) {
    FakeKeyboard& keyboard = system.keyboard;
    // WaitForKey raises waits before calling this, so waits count from 1, and it calls this only
    // with an empty queue. The keyboard is held by reference and must outlive the hook.
    keyboard.on_wait = [&keyboard, ctrl_c_at_wait] {
      if (keyboard.waits == ctrl_c_at_wait) keyboard.queue.push_back(3);
    };
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find("\r\n", start);
    // A last line without CR LF is kept, while a closing CR LF adds no empty line: "a\r\nb" and
    // "a\r\nb\r\n" both give two lines.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace sft
