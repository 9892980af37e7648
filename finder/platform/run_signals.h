// Keeping the signals that end or stop a run away from the threads that search files.
#pragma once

#include <signal.h>

namespace sft {

// Adds to `set` every signal that ends, stops or continues a run from outside: Ctrl-C, the
// ending signals (mdx::kEndingSignals), the real-time signals, SIGTSTP and SIGCONT.
void AddRunSignals(sigset_t& set);

// While one lives, the signals that end, stop or continue a run are held back from the calling
// thread; threads started meanwhile keep them held for good, so that every such signal reaches
// the thread that writes the output, and interrupts what it is waiting for there.
class RunSignalsHeld {
 public:
  RunSignalsHeld();
  ~RunSignalsHeld();
  RunSignalsHeld(const RunSignalsHeld&) = delete;
  RunSignalsHeld& operator=(const RunSignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace sft
