// The fast scan's file reader: hands out a file's bytes in the order they are asked for,
// reading ahead in large blocks, so that the scanner's small refills cost no system call each.
// It hands out exactly the bytes that reading the file itself would give.
//
// Everything is read on the scanning thread, straight from the page cache into one block: a
// thread of its own that read the next blocks into a ring made a scan from the page cache
// slower than one without it (every byte copied twice, the second time from another core's
// cache). What made it pay on a disk, reads under way while the scan works, the system's own
// read-ahead gives once it is told that the file is read from start to end.
//
// Only the first read of a file goes straight into the caller's buffer, with no block between:
// a small file then costs one copy. The refills after it go through the block: read straight
// into the scan buffer at its refill size they made a scan of 1 GiB from the page cache about
// 7% slower (five times the reads for the same bytes).
//
// A file that the system maps (FileSystem::Map: a large one held in the page cache) is copied
// from its map once the reads come to where the map pays, one copy for every byte instead of
// two. Where the map stops paying, the file is read on up to where it may pay again; past the
// map's end it is read on, as it would be without: a file grown since ends where a read finds
// its end. Cut short while it is mapped, it ends where it now ends, as its reads would.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/base/platform.h"

namespace sft {

class ReadAhead {
 public:
  explicit ReadAhead(FileSystem& files) : files_(files) {}
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Starts on an open file at the handle's position, `offset` bytes into the file, forgetting
  // whatever was held of the one before.
  void Start(int handle, std::uint64_t offset);
  // Copies the next bytes of the file: fewer than `size` only at the end of the file or after
  // a failed read.
  ReadResult Read(unsigned char* into, std::size_t size);
  // Lets go of the file and of its map, before it is closed or moved.
  void End();

 private:
  static constexpr std::size_t kBlockSize = 128 * 1024;
  // Reads the next block into block_: false at the end of the file or after a failed read.
  bool ReadBlock();
  // The first read of a file goes straight into the caller's buffer: a file that it holds
  // whole costs no copy.
  ReadResult ReadFirst(unsigned char* into, std::size_t size);
  // Whether the next bytes are copied from the map: once the block is used up, where the map
  // pays from there.
  bool CopiesFromMap() const;
  // Copies what the map gives of `size` bytes into `into`, `total` of them there already:
  // false where the file ends there.
  bool CopyFromMap(unsigned char* into, std::size_t size, std::size_t& total);

  FileSystem& files_;
  int handle_ = -1;
  bool ended_ = false;
  bool failed_ = false;
  bool told_sequential_ = false;
  bool first_read_ = false;
  bool map_asked_ = false;
  // The file's offset of the next byte read, from the map or by a read, and the file's map,
  // once asked for.
  std::uint64_t offset_ = 0;
  FileMap map_;
  std::size_t used_ = 0;
  std::size_t held_ = 0;
  unsigned char block_[kBlockSize];
};

}  // namespace sft
