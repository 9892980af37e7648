// Keeping the signals that end or stop a run away from the threads that search files.
#pragma once

#include <signal.h>

#include "finder/base/platform.h"

namespace sft {

// Adds to `set` every signal that ends, stops or continues a run from outside: Ctrl-C, the
// ending signals (mdx::kEndingSignals), the real-time signals, SIGTSTP and SIGCONT.
void AddRunSignals(sigset_t& set);

// The run signals held back from the searching threads (ThreadStarts) by the thread's signal
// mask; the mask it had is put back at End.
class HeldRunSignals : public ThreadStarts {
 public:
  void Begin() override;
  void End() override;

 private:
  sigset_t saved_;
};

}  // namespace sft
