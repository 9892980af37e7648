// The stop search on the baseline lanes: 16-byte vectors (every x86-64 processor has SSE2), or
// byte by byte elsewhere.
#include "baseline_lanes.h"
#include "stop_search.h"
#include "stop_search_kernel.h"

namespace sft {

using BaselineKernel = StopKernel<BaselineLanes>;

StopMasks SearchStopsSse2(const StopTests& tests, const unsigned char* at) {
  return BaselineKernel::Search(tests, at);
}

QuietEnd SkipQuietBlocksSse2(const StopTests& tests, unsigned char* buffer, std::size_t end,
                             ScanCursor& cursor, LineStartLog* log, Interrupt interrupt) {
  return BaselineKernel::SkipQuietBlocks(tests, buffer, end, cursor, log, interrupt);
}

QuietEnd SkipLinesLackingTermsSse2(const StopTests& tests, unsigned char* buffer, std::size_t end,
                                   ScanCursor& cursor, Interrupt interrupt) {
  return BaselineKernel::SkipLinesLackingTerms(tests, buffer, end, cursor, interrupt);
}

}  // namespace sft
