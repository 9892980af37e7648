/*
 * Asserts that a buffer's cursor, ends and zeroed tail agree, changing nothing.
 */
#include "finder/scan/scan_buffer.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace sft {

// Under NDEBUG the asserts vanish and leave `pass_start` unused.
void ScanBuffer::Check([[maybe_unused]] bool pass_start) const {
  assert(cursor.line_start <= cursor.pos && cursor.pos <= data_end);
  assert(scan_end <= data_end && data_end <= kScanBufferSize);
  assert(!pass_start || cursor.pos <= scan_end);
  // Needs the data_end bound checked above, or the range could start past the array.
  assert(std::all_of(bytes + data_end, std::end(bytes), [](unsigned char b) { return b == 0; }));
}

}  // namespace sft
