// The fast scan's file reader: hands out a file's bytes in the order they are asked for,
// reading ahead in large blocks, so that the scanner's small refills cost no system call each.
// It hands out exactly the bytes that reading the file itself would give.
#pragma once

#include <cstddef>

#include "platform.h"

namespace sft {

// What a read of file data gave: fewer bytes than asked for at the end of the file, or when
// a read failed, which is not the end of the file but a fault to report.
struct ReadResult {
  std::size_t bytes = 0;
  bool failed = false;
};

class ReadAhead {
 public:
  explicit ReadAhead(FileSystem& files) : files_(files) {}
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Starts on an open file, forgetting whatever was held of the one before.
  void Start(int handle);
  // Copies the next bytes of the file: fewer than `size` only at the end of the file or after
  // a failed read.
  ReadResult Read(unsigned char* into, std::size_t size);

 private:
  static constexpr std::size_t kBlockSize = 128 * 1024;
  FileSystem& files_;
  int handle_ = -1;
  bool ended_ = false;
  bool failed_ = false;
  std::size_t used_ = 0;
  std::size_t held_ = 0;
  unsigned char block_[kBlockSize];
};

}  // namespace sft
