// The fast scan's set-up and its reads.
#include "finder/scan/fast_scanner.h"

namespace sft {

namespace {

VectorIsa IsaFor(ScanMethod method) {
  const VectorIsa best = BestVectorIsa();
  if (method == ScanMethod::kFastBaseline) return VectorIsa::kBaseline;
  if (method == ScanMethod::kFastAvx2 && best == VectorIsa::kAvx512) return VectorIsa::kAvx2;
  return best;
}

}  // namespace

FastScanner::FastScanner(const ScannerSetup& setup)
    : ScanSteps(setup),
      isa_(IsaFor(setup.query.method)),
      file_(setup.files),
      gate_(setup.query.interrupt) {
  // The query is whole before any scanner is made, so one set-up serves every file.
  stops_.Configure(tables_, options_, isa_);
  gate_.Configure(tables_, options_, stops_);
}

void FastScanner::PrepareFile(int handle, std::uint64_t offset) {
  file_.Start(handle, offset);
}

// The read-ahead hands out the bytes a read of the file itself would give.
ReadResult FastScanner::ReadFully(int, unsigned char* into, std::size_t size) {
  return file_.Read(into, size);
}

}  // namespace sft
