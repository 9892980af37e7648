// The choice of the stop search: the widest instruction set that both the processor and the
// build have.
#include "finder/simd/stop_search.h"

#include <initializer_list>

namespace sft {

namespace {

// Whether the processor runs the code of `isa`: the wider searches also use POPCNT and TZCNT,
// which every such processor has.
bool ProcessorHas(VectorIsa isa) {
#if defined(__x86_64__) && defined(__GNUC__)
  const bool counts_bits = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
  switch (isa) {
    case VectorIsa::kBaseline:
      return true;
    case VectorIsa::kAvx2:
      return counts_bits && __builtin_cpu_supports("avx2");
    case VectorIsa::kAvx512:
      return counts_bits && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  }
  return false;
#else
  return isa == VectorIsa::kBaseline;
#endif
}

// Each instruction set's stop search, in the order of VectorIsa; null where the build has none.
const StopSearch* SearchOf(VectorIsa isa) {
  const StopSearch* const searches[] = {&baseline::kStopSearch, avx2::kStopSearch,
                                        avx512::kStopSearch};
  return searches[static_cast<int>(isa)];
}

VectorIsa DetectVectorIsa() {
  for (const VectorIsa isa : {VectorIsa::kAvx512, VectorIsa::kAvx2}) {
    if (SearchOf(isa) != nullptr && ProcessorHas(isa)) return isa;
  }
  return VectorIsa::kBaseline;
}

}  // namespace

VectorIsa BestVectorIsa() {
  static const VectorIsa best = DetectVectorIsa();
  return best;
}

const StopSearch& StopSearchOf(VectorIsa isa) {
  return *SearchOf(isa);
}

}  // namespace sft
