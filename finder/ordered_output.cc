/*
 * Brings the output of files searched at once to a single writer in the order of the files. A
 * searching thread takes a file number with TakeFile, hands over pieces through a FileRecorder and
 * finishes or gives up the file; the writer drains the slot whose turn it is and moves the turn on
 * after the last piece. A slot's pieces and ending are guarded by its own mutex, while waits for
 * room use room_mutex_; the code here never holds both at once.
 */
#include "ordered_output.h"

namespace sft {

template <typename Ready>
void OrderedOutput::WaitForFiles(Ready ready) {
  std::unique_lock lock(room_mutex_);
  // Counted before the last look, so that a writer making room either is seen to have made
  // it or sees the waiter and wakes it.
  ++file_waiters_;
  // Stopping ends the wait as well, so the caller has to look again before it takes a file.
  file_room_.wait(lock, [&] { return stopping() || ready(); });
  --file_waiters_;
}

void OrderedOutput::WakeFileWaiters() {
  if (file_waiters_.load() == 0) return;
  // Under the lock, the wake-up cannot fall between a waiter's look at the condition and its
  // sleep.
  std::lock_guard lock(room_mutex_);
  file_room_.notify_all();
}

void OrderedOutput::WaitForBytes(std::size_t file, Slot& slot) {
  std::unique_lock lock(room_mutex_);
  ++byte_waiters_;
  slot.waits_for_room = true;
  slot.room.wait(lock, [&] { return stopping() || HasRoomAgain(file, slot); });
  slot.waits_for_room = false;
  --byte_waiters_;
}

// The file being written comes first, since the writer can go on only with its pieces. Beyond it
// at most one waiter is woken, the one with the earliest file; the next piece taken can wake
// another.
void OrderedOutput::WakeByteWaiter() {
  if (byte_waiters_.load() == 0) return;
  std::lock_guard lock(room_mutex_);
  const std::size_t turn = turn_.load();
  Slot& written = SlotOf(turn);
  if (written.waits_for_room && HasRoomAgain(turn, written)) written.room.notify_one();
  if (held_.load() > kHeldAgainBytes) return;
  const std::size_t started = next_file_.load();
  for (std::size_t file = turn + 1; file < started; ++file) {
    Slot& slot = SlotOf(file);
    if (slot.waits_for_room) {
      slot.room.notify_one();
      return;
    }
  }
}

std::size_t OrderedOutput::TakeFile() {
  for (;;) {
    std::size_t file = next_file_.load();
    if (stopping() || file >= limit_.load()) return kNoFile;
    if (file < turn_.load() + kFilesAhead) {
      // Several threads may try for the same number; whoever loses, or fails without cause as the
      // weak form may, starts again with fresh values.
      if (next_file_.compare_exchange_weak(file, file + 1)) return file;
      continue;
    }
    WaitForFiles([&] {
      // More than kWindowStep places must be free before a waiter goes on, so threads resume for a
      // batch of files instead of waking for each one.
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

// Resuming has limits of its own, so a waiter can be kept asleep until the level is well below the
// one that stopped it.
bool OrderedOutput::HasRoomAgain(std::size_t file, const Slot& slot) const {
  return file == turn_.load() ? slot.held.load() <= kTurnHeldAgainBytes
                              : held_.load() <= kHeldAgainBytes;
}

void OrderedOutput::Hand(std::size_t file, std::string&& piece) {
  Slot& slot = SlotOf(file);
  {
    std::lock_guard lock(slot.mutex);
    if (stopping()) throw OutputNotWanted{};
    const std::size_t size = piece.size();
    slot.pieces.push_back(std::move(piece));  // first: it may throw
    slot.held += size;
    held_ += size;
    // The writer waits only on the slot of its turn, so pieces of later files need no wake-up.
    if (file == turn_.load()) slot.ready.notify_one();
  }
  // The wait comes after the slot's lock is released, because the writer needs that lock to drain
  // the slot. The piece is already in, so held bytes can pass the limit by what was just added.
  if (!HasRoom(file, slot)) WaitForBytes(file, slot);
  if (stopping()) throw OutputNotWanted{};
}

// Unlike Hand, this neither waits for room nor throws when stopping. An empty piece is not queued:
// the finished flag alone lets the writer move on.
void OrderedOutput::Finish(std::size_t file, std::string&& piece, std::exception_ptr ending) {
  Slot& slot = SlotOf(file);
  std::lock_guard lock(slot.mutex);
  if (!piece.empty()) {
    const std::size_t size = piece.size();
    slot.pieces.push_back(std::move(piece));  // first: it may throw
    slot.held += size;
    held_ += size;
  }
  slot.finished = true;
  slot.ending = ending;
  if (ending) StartNoFileAfter(file);
  if (file == turn_.load()) slot.ready.notify_one();
}

// Pieces handed over earlier stay in the slot and are still delivered; the writer learns that the
// file was given up together with the last of them.
void OrderedOutput::GiveUp(std::size_t file) {
  Slot& slot = SlotOf(file);
  std::lock_guard lock(slot.mutex);
  slot.finished = true;
  slot.given_up = true;
  StartNoFileAfter(file);
  if (file == turn_.load()) slot.ready.notify_one();
}

void OrderedOutput::StartNoFileAfter(std::size_t file) {
  std::size_t limit = limit_.load();
  // The limit only ever falls. From 10, an ending in file 3 makes it 4, and a later one in file 6
  // leaves it there, as 7 is not below 4. A failed exchange reloads `limit` for the next look.
  while (file + 1 < limit && !limit_.compare_exchange_weak(limit, file + 1)) {
  }
}

void OrderedOutput::CountOut() {
  if (--searching_ > 0) return;
  // The writer may wait on the slot of its turn for a file nobody will take now. It looks at
  // the count under the slot's lock, so a wake-up after the count has dropped reaches it.
  for (Slot& slot : slots_) {
    std::lock_guard lock(slot.mutex);
    slot.ready.notify_one();
  }
}

// Both parts are needed: a file already taken will be finished by its thread, and an untaken one
// may still be taken while any thread searches.
bool OrderedOutput::Orphaned(std::size_t file) const {
  return searching_.load() == 0 && next_file_.load() <= file;
}

void OrderedOutput::TakePiece(Piece& piece) {
  const std::size_t turn = turn_.load();
  Slot& slot = SlotOf(turn);
  {
    std::unique_lock lock(slot.mutex);
    slot.ready.wait(lock, [&] { return !slot.pieces.empty() || slot.finished || Orphaned(turn); });
    piece.file = turn;
    // An orphaned file leaves the turn where it is, and the other fields of `piece` are not set.
    piece.orphaned = slot.pieces.empty() && !slot.finished;
    if (piece.orphaned) return;
    piece.bytes.clear();
    if (!slot.pieces.empty()) {
      piece.bytes = std::move(slot.pieces.front());
      slot.pieces.pop_front();
      slot.held -= piece.bytes.size();
      held_ -= piece.bytes.size();
    }
    piece.last = slot.finished && slot.pieces.empty();
    piece.ending = nullptr;
    piece.given_up = false;
    if (piece.last) {
      piece.ending = slot.ending;
      piece.given_up = slot.given_up;
      // The slot is emptied before the turn moves on, because the move is what allows TakeFile to
      // give out a further file, which may use this slot.
      slot.pieces.clear();
      slot.held = 0;
      slot.finished = false;
      slot.given_up = false;
      slot.ending = nullptr;
      turn_.store(turn + 1);
    }
  }
  WakeByteWaiter();
  if (piece.last && ((turn + 1) % kWindowStep == 0 || turn + 1 >= limit_.load())) {
    WakeFileWaiters();
  }
}

void OrderedOutput::GiveBack(std::string&& bytes) {
  // Small strings are not worth keeping: TakeRoom would have to enlarge them anyway.
  if (bytes.capacity() < kOutputPieceBytes) return;
  bytes.clear();
  std::lock_guard lock(rooms_mutex_);
  if (rooms_.size() < kMostRoomsKept) rooms_.push_back(std::move(bytes));
}

std::string OrderedOutput::TakeRoom() {
  std::string room;
  {
    std::lock_guard lock(rooms_mutex_);
    if (!rooms_.empty()) {
      room = std::move(rooms_.back());
      rooms_.pop_back();
    }
  }
  // Done outside the lock, so that an allocation does not hold up other threads. A kept string may
  // still be a little short, since GiveBack accepts it from kOutputPieceBytes on.
  if (room.capacity() < kOutputPieceBytes + 64) room.reserve(kOutputPieceBytes + 64);
  return room;
}

void OrderedOutput::Stop() {
  // The flag is set before any wake-up. Each lock is then taken in turn, so a waiter either sees
  // the flag or is already asleep and gets the call.
  stopping_.store(true);
  {
    std::lock_guard lock(room_mutex_);
    file_room_.notify_all();
    for (Slot& slot : slots_) slot.room.notify_all();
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

// An event is one byte for its kind, four for the text's length with the lowest first, then the
// text. A length of 300 is stored as 44, 1, 0, 0.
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
    // The swap leaves pending_ empty before Hand, which may throw, so the same events cannot be
    // handed over twice.
    piece.swap(pending_);
    output_.Hand(file_, std::move(piece));
    if (!line_by_line_) pending_ = output_.TakeRoom();
  }
}

// Only what has not been handed over is dropped; earlier pieces are already with the writer.
void FileRecorder::Drop() {
  pending_.clear();
  if (flush_lines_first_ != nullptr) flush_lines_first_->Discard();
  if (flush_first_ != nullptr) flush_first_->Discard();
}

void FileRecorder::Finish(std::exception_ptr ending) {
  // Both flushes come before pending_ is copied, so that anything they record still gets into the
  // file's last piece.
  if (flush_lines_first_ != nullptr) flush_lines_first_->Flush();
  if (flush_first_ != nullptr) flush_first_->Flush();
  // A copy of the size it needs: the reserved room stays for the next file.
  output_.Finish(file_, std::string(pending_), ending);
  pending_.clear();
}

}  // namespace sft
