// The one copy out of a mapped file. A file cut short while it is mapped faults (SIGBUS) where
// its pages past the new end are touched; a copy of those bytes then ends where the fault came,
// as a read that finds the end would, instead of ending the process.
#pragma once

#include <cstddef>

namespace sft {

// Whether copies can be guarded here: the copy is one string move of x86-64, which a handler
// can end where it faulted. Elsewhere no file is mapped.
#if defined(__x86_64__)
inline constexpr bool kCopiesCanBeGuarded = true;
#else
inline constexpr bool kCopiesCanBeGuarded = false;
#endif

// Catches the bus errors of guarded copies, once for the process; every other one goes on to
// the handler that was there before (the one that gives the terminal back, a sanitizer's, or
// the default), so a fault of the program's own still ends it. Called before the first map is
// handed out, after the program's own handlers are in place.
void GuardCopiesFromMaps();

// Copies `size` bytes from `from`, the bytes of a map, into `into`: all of them, or those
// before the byte where a bus error stopped the copy. Nothing but this copy touches a map, so
// a fault in its source is the file's, not the program's.
std::size_t GuardedCopy(unsigned char* into, const unsigned char* from, std::size_t size);

}  // namespace sft
