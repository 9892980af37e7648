#include "finder/testing/short_of_memory.h"

#include <cstdlib>
#include <new>

namespace sft {

namespace {

thread_local std::size_t t_failing_size = 0;
thread_local std::size_t t_allowed = 0;  // allocations of t_failing_size that still succeed
thread_local bool t_arrays_fail = false;
thread_local bool t_everything_fails = false;

// Whether an allocation of `size` bytes fails on this thread now.
bool FailsNow(std::size_t size, bool array) {
  if (t_everything_fails || (array && t_arrays_fail)) return true;
  if (size == 0 || size != t_failing_size) return false;
  if (t_allowed == 0) return true;
  --t_allowed;
  return false;
}

void* Allocate(std::size_t size, bool array) {
  if (FailsNow(size, array)) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

ShortOfMemory::ShortOfMemory(std::size_t size) : ShortOfMemory(size, 0) {}

ShortOfMemory::ShortOfMemory(std::size_t size, std::size_t allowed) : size_(size) {
  if (size == kArrays) {
    t_arrays_fail = true;
  } else if (size == kEverything) {
    t_everything_fails = true;
  } else {
    t_failing_size = size;
    t_allowed = allowed;
  }
}

ShortOfMemory::~ShortOfMemory() {
  if (size_ == kArrays) {
    t_arrays_fail = false;
  } else if (size_ == kEverything) {
    t_everything_fails = false;
  } else {
    t_failing_size = 0;
    t_allowed = 0;
  }
}

}  // namespace sft

// The allocations of the whole program. Never inlined, so that the compiler does not take the
// free of what this new gives for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  return sft::Allocate(size, false);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  return sft::Allocate(size, true);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
