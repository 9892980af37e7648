#include "finder/testing/short_of_memory.h"

#include <cstdlib>
#include <new>

namespace sft {

namespace {

thread_local std::size_t t_failing_size = 0;
thread_local bool t_arrays_fail = false;

// Whether an allocation of `size` bytes fails on this thread now.
bool FailsNow(std::size_t size, bool array) {
  return (array && t_arrays_fail) || (size != 0 && size == t_failing_size);
}

}  // namespace

ShortOfMemory::ShortOfMemory(std::size_t size) {
  if (size == kArrays) {
    t_arrays_fail = true;
  } else {
    t_failing_size = size;
  }
}

ShortOfMemory::~ShortOfMemory() {
  t_failing_size = 0;
  t_arrays_fail = false;
}

}  // namespace sft

// The allocations of the whole program. Never inlined, so that the compiler does not take the
// free of what this new gives for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (sft::FailsNow(size, false)) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  if (sft::FailsNow(size, true)) throw std::bad_alloc();
  return ::operator new(size);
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
