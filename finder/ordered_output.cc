#include "ordered_output.h"

namespace sft {

template <typename Ready>
void OrderedOutput::WaitForRoom(Room room, Ready ready) {
  auto& waiters = room == Room::kFiles ? file_waiters_ : byte_waiters_;
  auto& wake = room == Room::kFiles ? file_room_ : byte_room_;
  std::unique_lock lock(room_mutex_);
  // Counted before the last look, so that a writer making room either is seen to have made
  // it or sees the waiter and wakes it.
  ++waiters;
  wake.wait(lock, [&] { return stopping() || ready(); });
  --waiters;
}

void OrderedOutput::WakeWaiting(Room room) {
  auto& waiters = room == Room::kFiles ? file_waiters_ : byte_waiters_;
  if (waiters.load() == 0) return;
  std::lock_guard lock(room_mutex_);
  (room == Room::kFiles ? file_room_ : byte_room_).notify_all();
}

std::size_t OrderedOutput::TakeFile() {
  for (;;) {
    std::size_t file = next_file_.load();
    if (stopping() || file >= limit_.load()) return kNoFile;
    if (file < turn_.load() + kFilesAhead) {
      if (next_file_.compare_exchange_weak(file, file + 1)) return file;
      continue;
    }
    WaitForRoom(Room::kFiles, [&] {
      return next_file_.load() + kWindowStep < turn_.load() + kFilesAhead ||
             next_file_.load() >= limit_.load();
    });
  }
}

bool OrderedOutput::HasRoom(std::size_t file, const Slot& slot) const {
  // The file being written never waits for the others: the writer drains it, and only it.
  return file == turn_.load() ? slot.held.load() <= kTurnHeldBytes
                              : held_.load() <= kHeldOutputBytes;
}

void OrderedOutput::Hand(std::size_t file, std::string&& piece) {
  Slot& slot = SlotOf(file);
  {
    std::lock_guard lock(slot.mutex);
    if (stopping()) throw OutputNotWanted{};
    slot.held += piece.size();
    held_ += piece.size();
    slot.pieces.push_back(std::move(piece));
    if (file == turn_.load()) slot.ready.notify_one();
  }
  if (!HasRoom(file, slot)) WaitForRoom(Room::kBytes, [&] { return HasRoom(file, slot); });
  if (stopping()) throw OutputNotWanted{};
}

void OrderedOutput::Finish(std::size_t file, std::string&& piece, std::exception_ptr ending) {
  Slot& slot = SlotOf(file);
  std::lock_guard lock(slot.mutex);
  if (!piece.empty()) {
    slot.held += piece.size();
    held_ += piece.size();
    slot.pieces.push_back(std::move(piece));
  }
  slot.finished = true;
  slot.ending = ending;
  if (ending) {
    std::size_t limit = limit_.load();
    while (file + 1 < limit && !limit_.compare_exchange_weak(limit, file + 1)) {
    }
  }
  if (file == turn_.load()) slot.ready.notify_one();
}

void OrderedOutput::Fail(std::exception_ptr failure) {
  {
    std::lock_guard lock(failure_mutex_);
    if (!failure_) failure_ = failure;
  }
  // The writer waits on the slot of its turn; every slot is told, as the turn may move.
  for (Slot& slot : slots_) {
    std::lock_guard lock(slot.mutex);
    slot.failure = failure;
    slot.ready.notify_one();
  }
}

bool OrderedOutput::TakePiece(Piece& piece, std::chrono::milliseconds wait) {
  const std::size_t turn = turn_.load();
  Slot& slot = SlotOf(turn);
  {
    std::unique_lock lock(slot.mutex);
    const bool ready = slot.ready.wait_for(
        lock, wait, [&] { return !slot.pieces.empty() || slot.finished || slot.failure; });
    if (!ready) return false;
    if (slot.pieces.empty() && !slot.finished) std::rethrow_exception(slot.failure);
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
      turn_.store(turn + 1);
    }
  }
  WakeWaiting(Room::kBytes);
  if (piece.last && ((turn + 1) % kWindowStep == 0 || turn + 1 >= limit_.load())) {
    WakeWaiting(Room::kFiles);
  }
  return true;
}

void OrderedOutput::Stop() {
  stopping_.store(true);
  {
    std::lock_guard lock(room_mutex_);
    file_room_.notify_all();
    byte_room_.notify_all();
  }
  for (Slot& slot : slots_) {
    std::lock_guard lock(slot.mutex);
    slot.ready.notify_all();
  }
}

void FileRecorder::Start(std::size_t file) {
  file_ = file;
  pending_.clear();
}

void FileRecorder::RecordLine(std::string_view text) {
  if (flush_first_ != nullptr) flush_first_->Flush();
  Append(OutputEvent::kLine, text);
}

void FileRecorder::RecordFinishedLines(std::string_view bytes) {
  Append(OutputEvent::kFinishedLines, bytes);
}

void FileRecorder::RecordErrorText(std::string_view bytes) {
  if (flush_lines_first_ != nullptr) flush_lines_first_->Flush();
  Append(OutputEvent::kErrorText, bytes);
}

void FileRecorder::Append(OutputEvent kind, std::string_view text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  char head[1 + sizeof length];
  head[0] = static_cast<char>(kind);
  for (std::size_t i = 0; i < sizeof length; ++i) {
    head[1 + i] = static_cast<char>(length >> (8 * i));
  }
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
  if (flush_lines_first_ != nullptr) flush_lines_first_->Flush();
  if (flush_first_ != nullptr) flush_first_->Flush();
  // A copy of the size it needs: the reserved room stays for the next file.
  output_.Finish(file_, std::string(pending_), ending);
  pending_.clear();
}

}  // namespace sft
