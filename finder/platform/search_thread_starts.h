// The system's part in starting the searching threads (ThreadStarts): the run signals held back
// from them (HeldRunSignals), and stacks of their own size.
#pragma once

#include <pthread.h>

#include "finder/base/platform.h"
#include "finder/platform/run_signals.h"

namespace sft {

// Threads started between Begin and End get stacks of kSearchThreadStackBytes. With the
// system's default of 8 MiB, 14 threads' stacks were more than the C library keeps for the
// threads started after them: the writer gave the memory of most of them back to the system as
// it waited for each thread's end, 0.2 ms of the end of a search of 1 GiB on 15 processors.
class SearchThreadStarts : public ThreadStarts {
 public:
  void Begin() override;
  void End() override;

 private:
  HeldRunSignals signals_;
  pthread_attr_t saved_;
  bool saved_taken_ = false;
};

}  // namespace sft
