/*
 * Defines one global flag of a type signal handlers may write.
 */
#include "platform.h"

namespace sft {

volatile std::sig_atomic_t g_interrupt_requested = 0;

}  // namespace sft
