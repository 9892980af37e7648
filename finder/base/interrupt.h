// Whether the user has asked the run to end (Ctrl-C).
#pragma once

#include <csignal>

#include "finder/base/always_inline.h"

namespace sft {

// A view of the flag a Ctrl-C sets. A signal handler can do no more than set a flag of type
// sig_atomic_t, so the flag belongs to whoever installs the handler (the program's platform
// layer, or a test that holds its own); everyone else reads it through this. The scan looks
// at it from its inner loops, so a look is one load, not a call.
class Interrupt {
 public:
  explicit constexpr Interrupt(const volatile std::sig_atomic_t& flag) : flag_(&flag) {}
  // An atomic load: threads that search files look while the handler's thread sets it.
  SFT_ALWAYS_INLINE bool Requested() const { return __atomic_load_n(flag_, __ATOMIC_RELAXED) != 0; }

 private:
  const volatile std::sig_atomic_t* flag_;
};

}  // namespace sft
