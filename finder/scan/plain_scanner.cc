/*
 * Gives the shared scan steps their plainest forms: direct reads, one step after another up to the
 * scan end, and bytewise line copies.
 */
#include "finder/scan/plain_scanner.h"

namespace sft {

ReadResult PlainScanner::ReadFully(int handle, unsigned char* into, std::size_t size) {
  ReadResult result;
  while (result.bytes < size) {
    const long n = files_.Read(handle, into + result.bytes, size - result.bytes);
    // Zero ends the file and a negative count is a failure; bytes already read are still returned.
    if (n <= 0) {
      result.failed = n < 0;
      break;
    }
    result.bytes += static_cast<std::size_t>(n);
    if (files_.ReadReachedEnd(handle)) break;
  }
  return result;
}

bool PlainScanner::ScanPass() {
  while (buffer_.cursor.pos < buffer_.scan_end) {
    if (!Step()) return false;
  }
  return true;
}

// Gives `limit` itself where no CR or LF stands before it.
std::size_t PlainScanner::FindHitLineEnd(std::size_t start, std::size_t, std::size_t limit) const {
  std::size_t end = start;
  while (end < limit && buffer_.bytes[end] != '\r' && buffer_.bytes[end] != '\n') ++end;
  return end;
}

void PlainScanner::CopyHitText(std::size_t start, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char ch = buffer_.bytes[start + i];
    // Only the copy gets the blank; the buffer keeps its TAB.
    hit_line_[i] = ch == '\t' ? ' ' : ch;
  }
}

}  // namespace sft
