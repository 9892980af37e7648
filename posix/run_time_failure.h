// The end of a program whose C++ run-time gives up (std::terminate): an exception that nothing
// catches, or, at the very bottom of memory, a bad_alloc for which not even the run-time's
// emergency pool had room, which the run-time cannot throw at all.
#pragma once

#include <string_view>

namespace mdx {

struct RunTimeFailureEnding {
  void (*give_back_terminal)() = nullptr;  // puts the terminal back; nullptr: none is taken
  std::string_view out_of_memory;          // the line written where memory ran out
  std::string_view internal_error;         // the line written for any other failure
};

// From now on std::terminate gives the terminal back, writes the ending's line with write(2)
// alone (nothing can be allocated any more) and ends the program with status 1, never by an
// abort. Called first in main, before anything allocates; `ending`'s texts must outlive it.
void EndOnRunTimeFailure(const RunTimeFailureEnding& ending);

}  // namespace mdx
