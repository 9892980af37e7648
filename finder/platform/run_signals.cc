/*
 * Blocks one set of signals in the calling thread between Begin and End; threads created in
 * between inherit that mask.
 */
#include "finder/platform/run_signals.h"

#include <pthread.h>

#include <initializer_list>

#include "posix/ending_signals.h"

namespace sft {

void AddRunSignals(sigset_t& set) {
  for (const int signal_number : {SIGINT, SIGTSTP, SIGCONT}) sigaddset(&set, signal_number);
  for (const int signal_number : mdx::kEndingSignals) sigaddset(&set, signal_number);
  // glibc gives SIGRTMIN and SIGRTMAX as values read at run time, so they cannot join a constant
  // list.
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    sigaddset(&set, signal_number);
  }
}

void HeldRunSignals::Begin() {
  sigset_t held;
  sigemptyset(&held);
  AddRunSignals(held);
  pthread_sigmask(SIG_BLOCK, &held, &saved_);
}

void HeldRunSignals::End() {
  pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace sft
