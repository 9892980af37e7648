// Memory that runs out on one thread, for the unit tests: while a ShortOfMemory lives, the
// allocations of the thread that made it fail with std::bad_alloc, as where memory has run out
// there: those of exactly `size` bytes, or, with kArrays, every array (new T[n]), or, with
// kEverything, every one. The threads it starts get theirs. Every allocation of the unit test
// program passes through it.
#pragma once

#include <cstddef>

namespace sft {

class ShortOfMemory {
 public:
  static constexpr std::size_t kArrays = 0;
  static constexpr std::size_t kEverything = static_cast<std::size_t>(-1);
  explicit ShortOfMemory(std::size_t size);
  // Room for `allowed` blocks of `size` bytes, had once: the first `allowed` allocations of
  // that size succeed and every later one fails, whatever was freed meanwhile. So memory is
  // where it is short: a freed block may not be had again (glibc, once it has given a large
  // block back to the system, takes the next of that size from its heap, which must then grow
  // by more than the block).
  ShortOfMemory(std::size_t size, std::size_t allowed);
  ~ShortOfMemory();
  ShortOfMemory(const ShortOfMemory&) = delete;
  ShortOfMemory& operator=(const ShortOfMemory&) = delete;

 private:
  const std::size_t size_;
};

}  // namespace sft
