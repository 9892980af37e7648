// Memory that runs out on one thread, for the unit tests: while a ShortOfMemory lives, the
// allocations of the thread that made it fail with std::bad_alloc, as where memory has run out
// there: those of exactly `size` bytes, or, with kArrays, every array (new T[n]). The threads
// it starts get theirs. Every allocation of the unit test program passes through it.
#pragma once

#include <cstddef>

namespace sft {

class ShortOfMemory {
 public:
  static constexpr std::size_t kArrays = 0;
  explicit ShortOfMemory(std::size_t size);
  ~ShortOfMemory();
  ShortOfMemory(const ShortOfMemory&) = delete;
  ShortOfMemory& operator=(const ShortOfMemory&) = delete;
};

}  // namespace sft
