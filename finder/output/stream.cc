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

std::size_t TranslateLine(std::string_view text, char* out) {
  std::size_t made = 0;
  for (;;) {
    const auto lf = text.find('\n');
    const std::size_t n = lf == std::string_view::npos ? text.size() : lf;
    std::memcpy(out + made, text.data(), n);
    made += n;
    out[made++] = '\r';
    out[made++] = '\n';
    if (lf == std::string_view::npos) return made;
    text.remove_prefix(lf + 1);
  }
}

}  // namespace sft
