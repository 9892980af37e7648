#include "finder/platform/guarded_copy.h"

#include <ucontext.h>

#include <csignal>
#include <cstdint>

namespace sft {

namespace {

// The copy a thread has under way, for the handler: where it reads, and what the fault left
// of it. Plain values in a thread-local of the program itself, which a handler may reach.
struct CopyUnderWay {
  std::uintptr_t from = 0;
  std::size_t size = 0;  // 0: no copy under way
  bool faulted = false;
  std::size_t left = 0;  // bytes not copied, after a fault
};
constinit thread_local CopyUnderWay t_copy{};

struct sigaction g_before;

#if defined(__x86_64__)
// A fault of the copy's string move leaves the bytes before it copied and the count of those
// after it in RCX: with the count made 0, the move ends where the handler returns to it. No
// jump out of the handler, which would leave its signal mask behind and, under
// ThreadSanitizer, the thread counted as inside a handler.
void EndTheMove(void* context, CopyUnderWay& copy) {
  auto* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
  copy.left = static_cast<std::size_t>(registers[REG_RCX]);
  copy.faulted = true;
  registers[REG_RCX] = 0;
}
#else
void EndTheMove(void*, CopyUnderWay&) {}
#endif

void OnBusError(int signal_number, siginfo_t* info, void* context) {
  CopyUnderWay& copy = t_copy;
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  if (kCopiesCanBeGuarded && info->si_code > 0 && copy.size != 0 && at >= copy.from &&
      at - copy.from < copy.size) {
    EndTheMove(context, copy);
    return;
  }
  if (info->si_code > 0) {
    // A fault of the program's own: the handler before this one takes it when the instruction
    // runs again.
    sigaction(signal_number, &g_before, nullptr);
    return;
  }
  // A signal sent by a process goes to the handler before this one at once, and the guard
  // stays for the copies after it, unless the signal ends the program.
  if (g_before.sa_flags & SA_SIGINFO) {
    if (g_before.sa_sigaction != nullptr) g_before.sa_sigaction(signal_number, info, context);
  } else if (g_before.sa_handler == SIG_DFL) {
    sigaction(signal_number, &g_before, nullptr);
    raise(signal_number);
  } else if (g_before.sa_handler != SIG_IGN) {
    g_before.sa_handler(signal_number);
  }
}

bool InstallGuard() {
  struct sigaction action = {};
  action.sa_sigaction = OnBusError;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  return sigaction(SIGBUS, &action, &g_before) == 0;
}

}  // namespace

void GuardCopiesFromMaps() {
  [[maybe_unused]] static const bool installed = InstallGuard();
}

std::size_t GuardedCopy(unsigned char* into, const unsigned char* from, std::size_t size) {
  if constexpr (!kCopiesCanBeGuarded) return 0;
  CopyUnderWay& copy = t_copy;
  copy.from = reinterpret_cast<std::uintptr_t>(from);
  copy.faulted = false;
  copy.size = size;
  // A string move, as the C library's copy is at these sizes, but one whose progress the
  // registers tell at a fault; and no call to the library's copy, which a sanitizer would
  // intercept (ThreadSanitizer hands no fault inside its interceptors to the program).
#if defined(__x86_64__)
  std::size_t count = size;
  asm volatile("rep movsb" : "+D"(into), "+S"(from), "+c"(count) : : "memory");
#endif
  copy.size = 0;
  return copy.faulted ? size - copy.left : size;
}

}  // namespace sft
