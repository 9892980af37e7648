#include "read_ahead.h"

#include <cstring>

namespace sft {

void ReadAhead::Start(int handle) {
  handle_ = handle;
  ended_ = false;
  used_ = 0;
  held_ = 0;
}

std::size_t ReadAhead::Read(unsigned char* into, std::size_t size) {
  std::size_t total = 0;
  while (total < size) {
    if (used_ == held_) {
      if (ended_) break;
      const long n = files_.Read(handle_, block_, kBlockSize);
      if (n <= 0) {  // a failed read counts as the end of the file
        ended_ = true;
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
  return total;
}

}  // namespace sft
