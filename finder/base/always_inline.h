// For the small functions that the instruction-set units of the stop search share with the
// rest of the finder. Always inlined, so that no out-of-line copy built for one instruction
// set can be picked by the linker and called on a processor that lacks it.
#pragma once

#define SFT_ALWAYS_INLINE __attribute__((always_inline)) inline

// The same for a lambda, written between its parameters and its body.
#define SFT_ALWAYS_INLINE_LAMBDA __attribute__((always_inline))
