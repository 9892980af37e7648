#include "finder/scan/read_ahead.h"

#include <cstring>

namespace sft {

void ReadAhead::Start(int handle) {
  handle_ = handle;
  ended_ = false;
  failed_ = false;
  told_sequential_ = false;
  first_read_ = true;
  used_ = 0;
  held_ = 0;
}

ReadResult ReadAhead::Read(unsigned char* into, std::size_t size) {
  if (first_read_) return ReadFirst(into, size);
  std::size_t total = 0;
  while (total < size) {
    if (used_ == held_ && !ReadBlock()) break;
    std::size_t n = held_ - used_;
    if (n > size - total) n = size - total;
    std::memcpy(into + total, block_ + used_, n);
    used_ += n;
    total += n;
  }
  return {total, failed_};
}

ReadResult ReadAhead::ReadFirst(unsigned char* into, std::size_t size) {
  first_read_ = false;
  std::size_t total = 0;
  while (total < size && !ended_) {
    const long n = files_.Read(handle_, into + total, size - total);
    if (n <= 0) {
      ended_ = true;
      failed_ = n < 0;
      break;
    }
    total += static_cast<std::size_t>(n);
    ended_ = files_.ReadReachedEnd(handle_);
  }
  return {total, failed_};
}

bool ReadAhead::ReadBlock() {
  if (ended_) return false;
  const long n = files_.Read(handle_, block_, kBlockSize);
  if (n <= 0) {
    ended_ = true;
    failed_ = n < 0;
    return false;
  }
  held_ = static_cast<std::size_t>(n);
  used_ = 0;
  // Where the file system knows that this read came to the end, the read that would find
  // nothing is not made: a small file costs one read.
  ended_ = files_.ReadReachedEnd(handle_);
  // A file of more than a block is read on to its end: the system may read further ahead.
  // Not before, so that a small file costs no call for it.
  if (!ended_ && !told_sequential_ && held_ == kBlockSize) {
    files_.ReadingThrough(handle_);
    told_sequential_ = true;
  }
  return true;
}

}  // namespace sft
