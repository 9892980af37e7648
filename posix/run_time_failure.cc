#include "posix/run_time_failure.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>

#include "posix/write_all.h"

namespace mdx {
namespace {

// Set once, first in main.
RunTimeFailureEnding g_ending;

// More than the run-time allocates for a bad_alloc with its header.
constexpr std::size_t kExceptionProbeBytes = 256;

// Whether the run-time gave up for want of memory: it ends on a bad_alloc, or on no exception
// at all where an allocation of an exception's size fails too (there was no room for the
// bad_alloc it was to throw).
bool RunTimeFailedForMemory() {
  if (std::current_exception() != nullptr) {
    // Rethrowing the exception being handled allocates nothing, unlike std::rethrow_exception.
    try {
      throw;
    } catch (const std::bad_alloc&) {
      return true;
    } catch (...) {
      return false;
    }
  }
  void* probe = std::malloc(kExceptionProbeBytes);
  std::free(probe);
  return probe == nullptr;
}

[[noreturn]] void EndOnTerminate() noexcept {
  if (g_ending.give_back_terminal != nullptr) g_ending.give_back_terminal();
  WriteAll(STDERR_FILENO,
           RunTimeFailedForMemory() ? g_ending.out_of_memory : g_ending.internal_error);
  std::_Exit(1);
}

}  // namespace

void EndOnRunTimeFailure(const RunTimeFailureEnding& ending) {
  g_ending = ending;
  std::set_terminate(EndOnTerminate);
}

}  // namespace mdx
