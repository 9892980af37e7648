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
#pragma once

#include <cstddef>

#include "finder/base/platform.h"

namespace sft {

class ReadAhead {
 public:
  explicit ReadAhead(FileSystem& files) : files_(files) {}
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Starts on an open file, at the handle's position, forgetting whatever was held of the one
  // before.
  void Start(int handle);
  // Copies the next bytes of the file: fewer than `size` only at the end of the file or after
  // a failed read.
  ReadResult Read(unsigned char* into, std::size_t size);
  // Lets go of the file, before it is closed or moved.
  void End() { Start(-1); }

 private:
  static constexpr std::size_t kBlockSize = 128 * 1024;
  // Reads the next block into block_: false at the end of the file or after a failed read.
  bool ReadBlock();
  // The first read of a file goes straight into the caller's buffer: a file that it holds
  // whole costs no copy.
  ReadResult ReadFirst(unsigned char* into, std::size_t size);

  FileSystem& files_;
  int handle_ = -1;
  bool ended_ = false;
  bool failed_ = false;
  bool told_sequential_ = false;
  bool first_read_ = false;
  std::size_t used_ = 0;
  std::size_t held_ = 0;
  unsigned char block_[kBlockSize];
};

}  // namespace sft
