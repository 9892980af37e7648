// The stop search on the baseline lanes: 16-byte vectors (every x86-64 processor has SSE2), or
// byte by byte elsewhere. Built like the rest of the finder: its kernel shares the baseline
// lanes with the fast pass, and any copy of what they share runs on every processor.
#include "finder/simd/baseline_lanes.h"
#include "finder/simd/stop_search.h"
#include "finder/simd/stop_search_kernel.h"

namespace sft::baseline {

extern const StopSearch kStopSearch = StopKernel<BaselineLanes>::kSearch;

}  // namespace sft::baseline
