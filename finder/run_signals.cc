/*
 * Blocks a set of signals in the calling thread while the object lives, so a thread started
 * meanwhile inherits them blocked.
 */
#include "run_signals.h"

#include <pthread.h>

#include <initializer_list>

namespace sft {

RunSignalsHeld::RunSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT}) {
    sigaddset(&held, signal_number);
  }
  pthread_sigmask(SIG_BLOCK, &held, &saved_);
}

RunSignalsHeld::~RunSignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace sft
