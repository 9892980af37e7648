#include "ordered_output.h"

namespace sft {

std::size_t OrderedOutput::TakeFile() {
  std::unique_lock lock(mutex_);
  room_.wait(
      lock, [&] { return stopping() || next_file_ >= limit_ || next_file_ < turn_ + kFilesAhead; });
  if (stopping() || next_file_ >= limit_) return kNoFile;
  return next_file_++;
}

void OrderedOutput::Hand(std::size_t file, std::string&& piece) {
  std::unique_lock lock(mutex_);
  if (stopping()) throw OutputNotWanted{};
  Slot& slot = SlotOf(file);
  slot.held += piece.size();
  held_ += piece.size();
  slot.pieces.push_back(std::move(piece));
  if (file == turn_) piece_ready_.notify_one();
  // The file being written never waits for the others: the writer drains it, and only it.
  room_.wait(lock, [&] {
    return stopping() || (file == turn_ ? slot.held <= kTurnHeldBytes : held_ <= kHeldOutputBytes);
  });
  if (stopping()) throw OutputNotWanted{};
}

void OrderedOutput::Finish(std::size_t file, std::string&& piece, std::exception_ptr ending) {
  std::lock_guard lock(mutex_);
  Slot& slot = SlotOf(file);
  if (!piece.empty()) {
    slot.held += piece.size();
    held_ += piece.size();
    slot.pieces.push_back(std::move(piece));
  }
  slot.finished = true;
  slot.ending = ending;
  if (ending && file + 1 < limit_) limit_ = file + 1;
  if (file == turn_) piece_ready_.notify_one();
}

void OrderedOutput::Fail(std::exception_ptr failure) {
  std::lock_guard lock(mutex_);
  if (!failure_) failure_ = failure;
  piece_ready_.notify_one();
}

bool OrderedOutput::TakePiece(Piece& piece, std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  Slot& slot = SlotOf(turn_);
  const bool ready = piece_ready_.wait_for(
      lock, wait, [&] { return !slot.pieces.empty() || slot.finished || failure_; });
  if (!ready) return false;
  if (slot.pieces.empty() && !slot.finished) std::rethrow_exception(failure_);
  piece.bytes.clear();
  if (!slot.pieces.empty()) {
    piece.bytes = std::move(slot.pieces.front());
    slot.pieces.pop_front();
    slot.held -= piece.bytes.size();
    held_ -= piece.bytes.size();
  }
  piece.last = slot.finished && slot.pieces.empty();
  piece.ending = nullptr;
  if (piece.last) {
    piece.ending = slot.ending;
    slot.pieces.clear();
    slot.held = 0;
    slot.finished = false;
    slot.ending = nullptr;
    ++turn_;
  }
  room_.notify_all();
  return true;
}

bool OrderedOutput::done() {
  std::lock_guard lock(mutex_);
  return turn_ >= limit_;
}

void OrderedOutput::Stop() {
  std::lock_guard lock(mutex_);
  stopping_.store(true, std::memory_order_relaxed);
  room_.notify_all();
  piece_ready_.notify_all();
}

void FileRecorder::Start(std::size_t file) {
  file_ = file;
  pending_.clear();
}

void FileRecorder::RecordLine(std::string_view text) {
  if (flush_first_ != nullptr) flush_first_->Flush();
  Append(OutputEvent::kLine, text);
}

void FileRecorder::RecordErrorText(std::string_view bytes) {
  Append(OutputEvent::kErrorText, bytes);
}

void FileRecorder::Append(OutputEvent kind, std::string_view text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  char head[1 + sizeof length];
  head[0] = static_cast<char>(kind);
  for (std::size_t i = 0; i < sizeof length; ++i)
    head[1 + i] = static_cast<char>(length >> (8 * i));
  pending_.append(head, sizeof head);
  pending_.append(text.data(), length);
  if (line_by_line_ || pending_.size() >= kOutputPieceBytes) {
    std::string piece;
    piece.swap(pending_);
    output_.Hand(file_, std::move(piece));
    if (!line_by_line_) pending_.reserve(kOutputPieceBytes + 64);
  }
}

void FileRecorder::Finish(std::exception_ptr ending) {
  if (flush_first_ != nullptr) flush_first_->Flush();
  // A copy of the size it needs: the reserved room stays for the next file.
  output_.Finish(file_, std::string(pending_), ending);
  pending_.clear();
}

}  // namespace sft
