#include "read_ahead.h"

#include <cstring>

namespace sft {

void ReadAhead::Start(int handle) {
  handle_ = handle;
  ended_ = false;
  failed_ = false;
  used_ = 0;
  held_ = 0;
}

ReadResult ReadAhead::Read(unsigned char* into, std::size_t size) {
  std::size_t total = 0;
  while (total < size) {
    if (used_ == held_) {
      if (ended_) break;
      const long n = files_.Read(handle_, block_, kBlockSize);
      if (n <= 0) {
        ended_ = true;
        failed_ = n < 0;
        break;
      }
      held_ = static_cast<std::size_t>(n);
      used_ = 0;
    }
    std::size_t n = held_ - used_;
    if (n > size - total) n = size - total;
    std::memcpy(into + total, block_ + used_, n);
    used_ += n;
    total += n;
  }
  return {total, failed_};
}

}  // namespace sft
