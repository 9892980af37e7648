/*
 * Gathers bytes in a fixed buffer and hands them to the sink when more come than fit, when a
 * terminal's line ends, or on Flush.
 */
#include "finder/output/stream.h"

#include <cstring>

namespace sft {

void Stream::Put(const char* data, std::size_t size) {
  while (size > 0) {
    if (used_ == kBufferSize) Flush();
    const std::size_t n = size < kBufferSize - used_ ? size : kBufferSize - used_;
    std::memcpy(buffer_ + used_, data, n);
    used_ += n;
    data += n;
    size -= n;
  }
}

// A CR before the LF is kept, so "a\r\n" would go out as "a\r\r\n"; text translated already goes
// through WriteTranslated.
void Stream::Write(std::string_view text) {
  while (!text.empty()) {
    const auto lf = text.find('\n');
    if (lf == std::string_view::npos) {
      Put(text.data(), text.size());
      return;
    }
    Put(text.data(), lf);
    Put("\r\n", 2);
    text.remove_prefix(lf + 1);
  }
}

void Stream::EndLine() {
  Put("\r\n", 2);
  if (terminal_) Flush();
}

void Stream::Flush() {
  // Emptied before the write: should the sink throw, its bytes are not handed over again.
  const std::size_t used = used_;
  used_ = 0;
  if (used > 0 && !failed_ && !sink_.Write(buffer_, used)) failed_ = true;
}

}  // namespace sft
