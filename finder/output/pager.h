// The pauses of output that reaches the screen: rows are counted across the whole run, and
// before the line that would pass a full page, "-- More --" waits for a key.
#pragma once

#include <cstddef>

#include "finder/base/bounds.h"
#include "finder/base/interrupt.h"
#include "finder/base/platform.h"
#include "finder/output/stream.h"

namespace sft {

class Pager {
 public:
  // `keyboard` may be null: rows are counted with nothing to pause for.
  Pager(Stream& out, Stream& err, Keyboard* keyboard, Interrupt interrupt)
      : out_(out), err_(err), keyboard_(keyboard), interrupt_(interrupt) {}

  // Once, before the first line: where rows are counted, the keyboard is taken for the
  // pauses. Otherwise the terminal is left alone: keys typed ahead stay for the shell, and a
  // pager that reads this output keeps the modes it sets.
  void Configure(bool counts_rows);
  bool counts_rows() const { return counts_rows_; }
  // Whether a pause can come: rows are counted, and there is a keyboard to answer it.
  bool pauses() const { return counts_rows_ && keyboard_ != nullptr && keyboard_->Present(); }

  // Before a line of `length` characters is written: pauses where a page is full, then counts
  // the line's rows. Ctrl-C at the pause ends the run (ExitRequest).
  void BeforeLine(std::size_t length) {
    if (!counts_rows_) return;
    if (page_line_count_ >= kPageLines && keyboard_ != nullptr && keyboard_->Present()) Pause();
    // Capped just past a page, so that the count cannot run away without a terminal to pause.
    if (page_line_count_ <= kPageLines) page_line_count_ += length > kScreenWidth ? 2 : 1;
  }

 private:
  void Pause();

  Stream& out_;
  Stream& err_;
  Keyboard* const keyboard_;
  const Interrupt interrupt_;
  bool counts_rows_ = false;
  int page_line_count_ = 0;
};

}  // namespace sft
