// How the search of a file, or of a chunk of one, ended: the one value that goes from the
// thread that searched it to the thread that writes its output, and from a scan to its caller.
#pragma once

#include <cstdint>
#include <new>

#include "finder/base/platform.h"

namespace sft {

struct SearchEnding {
  enum class Kind : std::uint8_t {
    kRan,   // to its end, or to an early end the search itself chose (option f, a document)
    kExit,  // the run ends there with `status`: a failed open or read, Ctrl-C
    // The thread ran short of what searching one file at a time needs less of (memory for its
    // output, a descriptor while others hold theirs): the writer searches the rest itself.
    kShortOfRoom,
  };
  Kind kind = Kind::kRan;
  int status = 0;

  static constexpr SearchEnding Exit(int status) { return {Kind::kExit, status}; }
  static constexpr SearchEnding ShortOfRoom() { return {Kind::kShortOfRoom, 0}; }
  constexpr bool ran() const { return kind == Kind::kRan; }
};

// Where the search goes on on this thread alone: a search that ended the run ends it here,
// and a want of memory is the run's own, as it is for one thread.
inline void EndAsOneThread(SearchEnding ending) {
  if (ending.kind == SearchEnding::Kind::kExit) throw ExitRequest{ending.status};
  if (ending.kind == SearchEnding::Kind::kShortOfRoom) throw std::bad_alloc();
}

}  // namespace sft
