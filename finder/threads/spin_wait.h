// Waiting a short while awake: where what a thread waits for comes within microseconds, a sleep
// costs more than the wait, and most of that cost falls on the thread that wakes the sleeper (on
// a virtual machine a wake-up of a thread on an idle processor costs its waker tens of
// microseconds, as much as the search of a small file).
#pragma once

#include <chrono>
#include <thread>

namespace sft {

// Tells the processor that this thread only waits (lets the other thread of its core run).
inline void RelaxProcessor() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// Looks at `ready` until it holds or `most` has passed, and says whether it held. Between looks
// the processor goes to any other thread that wants it, so that a waiter holds back no thread
// that works.
template <typename Ready>
bool SpinUntil(const Ready& ready, std::chrono::microseconds most) {
  constexpr int kLooksBetweenClocks = 16;
  const auto until = std::chrono::steady_clock::now() + most;
  for (;;) {
    for (int look = 0; look < kLooksBetweenClocks; ++look) {
      if (ready()) return true;
      RelaxProcessor();
    }
    if (std::chrono::steady_clock::now() >= until) return ready();
    std::this_thread::yield();
  }
}

}  // namespace sft
