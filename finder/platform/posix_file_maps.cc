// The system's maps of files: a large file held in the page cache is copied into the scan
// buffer straight from the cache, in one copy instead of the two that a read into a block and
// a copy from it make.
//
// That pays only where the cache holds the file in large folios, which a map takes in a few
// faults (a file read through by the system's read-ahead, past its first megabytes). In pages
// of 4 KiB, as writing a file may leave it, each fault maps no more than 64 KiB, and a scan of
// 1 GiB from its map took 1.3 times as long as one that reads it. So the faults of every step
// of copies are counted, and where they are many, the file is read for a while instead.
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>

#include "finder/base/bounds.h"
#include "finder/platform/guarded_copy.h"
#include "finder/platform/posix_platform.h"

namespace sft {

namespace {

// The page faults of the calling thread so far.
long ThreadFaults() {
  struct rusage usage;
  if (getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
  return usage.ru_minflt + usage.ru_majflt;
}

// How the copies from the map that this thread reads are going, step by step: its faults at
// the last step, the offset of the next step, how far its pages have been dropped (the pages
// copied from are done with, and would count as the process's memory), and how far the file is
// read after a step that does not pay. A thread scans one file at a time, from one map; Map
// starts it afresh.
struct MapSteps {
  std::uintptr_t address = 0;
  std::uint64_t next_step = 0;
  std::uint64_t dropped = 0;
  long faults = 0;
  std::uint64_t read_after_loss = kMapReadAfterLoss;
  bool resuming = false;  // read since the last step: the next one starts a step afresh
};
thread_local MapSteps t_steps;

// At each step of copies: the pages before `offset` are dropped, and the step's faults judged.
// Where it did not pay, the offset up to which the file is read instead; 0 where it did. Steps
// that do not pay, one after another, have the file read twice as far each time, so that a
// file held in small folios throughout costs few of them.
std::uint64_t TakeStep(MapSteps& steps, const FileMap& map, std::uint64_t offset) {
  if (steps.address != map.address) {
    steps =
        MapSteps{map.address, offset + kMapStepBytes, offset & ~(PageBytes() - 1), ThreadFaults()};
    return 0;
  }
  if (offset < steps.next_step) return 0;
  const std::uint64_t behind = offset & ~(PageBytes() - 1);
  if (behind > steps.dropped) {
    (void)madvise(reinterpret_cast<void*>(map.address + steps.dropped),
                  static_cast<std::size_t>(behind - steps.dropped), MADV_DONTNEED);
    steps.dropped = behind;
  }
  const long faults = ThreadFaults();
  const bool pays = faults - steps.faults <= kMostMapFaultsPerStep;
  steps.faults = faults;
  steps.next_step = offset + kMapStepBytes;
  if (steps.resuming) {
    steps.resuming = false;
    return 0;
  }
  if (pays) {
    steps.read_after_loss = kMapReadAfterLoss;
    return 0;
  }
  const std::uint64_t read_until = offset + steps.read_after_loss;
  steps.read_after_loss *= 2;
  steps.next_step = read_until;
  steps.resuming = true;
  return read_until;
}

}  // namespace

// The map is of the file as its open found it, where that is known, so that small files cost
// no call: a file grown since is read on past its end, one cut short ends where copies fault.
FileMap PosixFileSystem::Map(int handle) {
  if (!kCopiesCanBeGuarded) return {};
  const std::int64_t at_open = SizeFoundAtOpen(handle);
  const std::int64_t size = at_open >= 0 ? at_open : SizeOf(handle);
  if (size < kLeastMappedBytes) return {};
  // A file that is mostly on the disk is read faster by read(2), whose read-ahead runs in
  // larger steps than that of a map's faults. Told by the part first copied from the map: the
  // pages of the rest the steps judge, whose faults a file on the disk would multiply.
  const int cached = CachedPercentOfRange(handle, kMapCopiedFrom, kMapCopiedFrom);
  if (cached >= 0 && cached < kLeastCachedPercentForMaps) return {};
  GuardCopiesFromMaps();
  const auto length = static_cast<std::size_t>(size);
  void* at = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, handle, 0);
  if (at == MAP_FAILED) return {};
  (void)madvise(at, length, MADV_SEQUENTIAL);
  t_steps = MapSteps{};
  return FileMap{reinterpret_cast<std::uintptr_t>(at), static_cast<std::uint64_t>(size),
                 kMapCopiedFrom};
}

void PosixFileSystem::Unmap(const FileMap& map) {
  if (!map.mapped()) return;
  munmap(reinterpret_cast<void*>(map.address), static_cast<std::size_t>(map.size));
  if (t_steps.address == map.address) t_steps = MapSteps{};
}

// A copy that faulted stopped at a page that the map no longer holds. Where the file now ends
// at or before that page, it was cut short, and ends where it now ends, as a read finds it. A
// page within the file that could not be brought in (a device error), or one of a file cut and
// grown again since, is read, so that the bytes or the failure are what a read gives.
MapCopy PosixFileSystem::CopyMapped(int handle, const FileMap& map, std::uint64_t offset,
                                    unsigned char* into, std::size_t size) {
  if (offset >= map.size) return {0, false, true};
  if (const std::uint64_t read_until = TakeStep(t_steps, map, offset); read_until != 0) {
    return {0, false, true, read_until};
  }
  const std::size_t length =
      size < map.size - offset ? size : static_cast<std::size_t>(map.size - offset);
  const auto* bytes = reinterpret_cast<const unsigned char*>(map.address);
  const std::size_t copied = GuardedCopy(into, bytes + offset, length);
  if (copied == length) return {copied, false, copied < size};
  const std::int64_t now = SizeOf(handle);
  if (now < 0 || static_cast<std::uint64_t>(now) > offset + copied) return {copied, false, true};
  const std::uint64_t left = static_cast<std::uint64_t>(now) > offset ? now - offset : 0;
  return {left < copied ? static_cast<std::size_t>(left) : copied, false, false};
}

}  // namespace sft
