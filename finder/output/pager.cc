#include "finder/output/pager.h"

namespace sft {

namespace {

constexpr int kCtrlC = 3;

}  // namespace

void Pager::Configure(bool counts_rows) {
  counts_rows_ = counts_rows;
  if (counts_rows_ && keyboard_ != nullptr) keyboard_->Take();
}

void Pager::Pause() {
  while (keyboard_->PeekKey() != -1) keyboard_->TakeKey();
  out_.Flush();
  err_.Write("-- More --");
  err_.Flush();
  keyboard_->WaitForKey();
  // Either way the prompt is closed with a line end: after Ctrl-C the shell's prompt starts on
  // a fresh line.
  const bool stop = interrupt_.Requested() || keyboard_->PeekKey() == kCtrlC;
  err_.EndLine();
  err_.Flush();
  if (stop) throw ExitRequest{1};
  page_line_count_ = 0;
}

}  // namespace sft
