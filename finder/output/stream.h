// An output stream: every line end becomes CR LF; a terminal gets each line as it ends, a file
// or pipe gets large blocks. A failed write makes the stream drop everything after it.
#pragma once

#include <cstddef>
#include <string_view>

#include "finder/base/platform.h"

namespace sft {

class Stream {
 public:
  explicit Stream(Sink& sink) : sink_(sink), terminal_(sink.IsTerminal()) {}
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Writes text; each line feed in it is written as CR LF.
  void Write(std::string_view text);
  void EndLine();
  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
  // Writes bytes whose line ends are CR LF already, as another stream has written them.
  void WriteTranslated(std::string_view bytes) { Put(bytes.data(), bytes.size()); }
  void Flush();
  // Forgets what the buffer holds.
  void Discard() { used_ = 0; }
  // Room for `size` bytes (at most kMostReserved) straight in the buffer, handed over with
  // Commit; what is put there is written as it is, with no line end made CR LF. Near the
  // buffer's end the room is a spare one, copied in by Commit, so that the stream's writes to
  // its sink fall where they fall for the same bytes given to WriteTranslated.
  static constexpr std::size_t kMostReserved = 1024;
  char* Reserve(std::size_t size) {
    spare_in_use_ = kBufferSize - used_ < size;
    return spare_in_use_ ? spare_ : buffer_ + used_;
  }
  void Commit(std::size_t size) {
    if (spare_in_use_) {
      Put(spare_, size);
    } else {
      used_ += size;
    }
  }
  // Whether the device is a terminal, which gets every line as it ends.
  bool terminal() const { return terminal_; }
  // Output was dropped although somebody was still reading it (a full disk, a device error).
  bool lost_output() const { return failed_ && !sink_.ReaderGone(); }

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;
  void Put(const char* data, std::size_t size);

  Sink& sink_;
  bool terminal_;
  bool failed_ = false;
  std::size_t used_ = 0;
  bool spare_in_use_ = false;
  char buffer_[kBufferSize];
  char spare_[kMostReserved];
};

}  // namespace sft
