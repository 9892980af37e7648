// The scan state of one pass of a file: the bytes, their two ends and the cursor. The Scanner
// owns it; the line gate (line_gate.h) is handed it for the steps it takes in the scan.
#pragma once

#include <cstddef>

#include "finder/base/bounds.h"
#include "finder/simd/scan_cursor.h"

namespace sft {

// `bytes` holds the carried bytes of the pass before and the pass's own up to data_end, the
// scan goes from the cursor to scan_end (kScanEndMargin before the data's end, but in the
// file's last pass), and the cursor stands in the line that starts at its line_start. Between
// the steps of a scan (Check):
// - cursor.line_start <= cursor.pos <= data_end, and scan_end <= data_end <= kScanBufferSize;
// - at a pass's start cursor.pos <= scan_end; a pass ends at or past scan_end, past it only by
//   its last step (a line end's second byte, a reported line's copy);
// - every byte from data_end to the end of the guard bytes is 0, as if the buffer had been
//   cleared before the read: the vector searches read up to the guard, and a scan changes only
//   the data.
struct ScanBuffer {
  ScanCursor cursor;
  std::size_t scan_end = 0;
  std::size_t data_end = 0;
  bool last_pass = false;
  unsigned char bytes[kScanBufferSize + kScanGuardBytes] = {};

  // Checks the invariants above by assert, where asserts are compiled in (debug and sanitizer
  // builds); `pass_start` with those of a pass's start.
  void Check(bool pass_start) const;
};

}  // namespace sft
