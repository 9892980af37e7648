#include "finder/threads/ordered_output.h"

#include <cassert>

#include "finder/threads/spin_wait.h"

namespace sft {

std::size_t OrderedOutput::TakeFile() {
  for (;;) {
    std::size_t file = next_file_.load();
    if (stopping() || file >= limit_.load()) return kNoFile;
    if (MayTake(file, 0)) {
      if (next_file_.compare_exchange_weak(file, file + 1)) return file;
      continue;
    }
    if (Watch()) continue;
    // Counted before the look at the turn, so that a writer moving it on either is seen to
    // have moved it or sees the waiter and moves the window on; the epoch is read before both,
    // so that a move after them ends the wait at once.
    const std::uint32_t epoch = window_epoch_.load();
    ++window_waiters_;
    if (!WindowOpen()) window_epoch_.wait(epoch);
    --window_waiters_;
  }
}

bool OrderedOutput::WindowOpen() const {
  return stopping() || next_file_.load() >= limit_.load() ||
         MayTake(next_file_.load(), window_step_);
}

bool OrderedOutput::Watch() {
  bool watching = false;
  if (!watching_.compare_exchange_strong(watching, true)) return false;
  bool open =
      SpinUntil([this] { return WindowOpen(); }, std::chrono::microseconds(kWatchMicroseconds));
  watching_.store(false);
  // The writer may have moved the turn on while it saw this thread watch, and woken nobody.
  if (!open) open = WindowOpen();
  if (open && window_waiters_.load() > 0) MoveWindowOn();
  return open;
}

bool OrderedOutput::MayTake(std::size_t file, std::size_t margin) const {
  const std::size_t turn = turn_.load();
  if (file + margin >= turn + files_ahead_) return false;
  return file + margin < turn + near_files_ || held_.load() <= far_held_;
}

bool OrderedOutput::HasRoom(std::size_t file, const Slot& slot) const {
  // The file being written never waits for the others: the writer drains it, and only it.
  return file == turn_.load() ? slot.held <= turn_limit_
                              : held_.load() <= AheadBound(file, held_limit_);
}

bool OrderedOutput::HasRoomAgain(std::size_t file, const Slot& slot) const {
  return file == turn_.load() ? slot.held <= turn_again_
                              : held_.load() <= AheadBound(file, held_again_);
}

std::size_t OrderedOutput::AheadBound(std::size_t file, std::size_t bound) const {
  if (graded_files_ == 0) return bound;
  const std::size_t turn = turn_.load();
  const std::size_t after = file > turn ? file - turn : 1;
  const std::size_t shares = after < graded_files_ ? graded_files_ - after + 1 : 1;
  return bound / graded_files_ * shares;
}

bool OrderedOutput::Added(std::size_t file, Slot& slot, std::size_t size, bool ahead) {
  slot.held += size;
  if (ahead) {
    slot.held_ahead += size;
    held_ += size;
  }
  return file == turn_.load();
}

void OrderedOutput::JoinEvents(Slot& slot) {
  if (slot.events.empty()) return;
  slot.pieces.push_back(std::move(slot.events));
  slot.events.clear();
}

void OrderedOutput::WaitForRoom(std::size_t file, Slot& slot, Lock& lock) {
  if (HasRoom(file, slot)) return;
  // Flagged and counted before the last look at the held bytes: a writer that has just made
  // room either is seen to have made it, or sees the flag and wakes this thread.
  slot.waits_for_room = true;
  ++room_waiters_;
  lock.Wait(slot.room, [&] {
    slot.mutex.AssertHeld();
    return stopping() || HasRoomAgain(file, slot);
  });
  --room_waiters_;
  slot.waits_for_room = false;
}

bool OrderedOutput::Hand(std::size_t file, std::string&& piece) {
  Slot& slot = SlotOf(file);
  Lock lock(slot.mutex);
  if (stopping()) return false;
  const std::size_t size = piece.size();
  // Pushed first, as it may throw, before anything is counted.
  JoinEvents(slot);
  slot.pieces.push_back(std::move(piece));
  if (Added(file, slot, size, true)) slot.ready.notify_one();
  WaitForRoom(file, slot, lock);
  return !stopping();
}

bool OrderedOutput::HandNow(std::size_t file, std::string_view events) {
  Slot& slot = SlotOf(file);
  Lock lock(slot.mutex);
  if (stopping()) return false;
  // Events gathered a line at a time are kept in rooms of pieces: grown from nothing at every
  // piece the writer takes, or past a piece while the writer waits at a pause, they would be
  // made and freed in ever other sizes, in the heap of whichever thread hands them.
  if (slot.events.size() + events.size() > kOutputPieceBytes) JoinEvents(slot);
  if (slot.events.empty() && slot.events.capacity() < kOutputPieceBytes) slot.events = TakeRoom();
  slot.events.append(events);
  if (Added(file, slot, events.size(), false)) slot.ready.notify_one();
  WaitForRoom(file, slot, lock);
  return !stopping();
}

void OrderedOutput::Finish(std::size_t file, std::string&& piece, SearchEnding ending) {
  Slot& slot = SlotOf(file);
  bool wake = false;
  {
    Lock lock(slot.mutex);
    const std::size_t size = piece.size();
    if (size > 0) {
      JoinEvents(slot);
      slot.pieces.push_back(std::move(piece));
    }
    slot.finished = true;
    slot.ending = ending;
    if (!ending.ran()) Shorten(file + 1);
    wake = Added(file, slot, size, true);
  }
  WakeWriter(slot, wake);
}

void OrderedOutput::GiveUp(std::size_t file) {
  Finish(file, std::string(), SearchEnding::ShortOfRoom());
}

void OrderedOutput::WakeWriter(Slot& slot, bool wake) {
  // Woken once the mutex is free, so that the writer does not wake only to wait for the mutex:
  // it looks at the slot under it, and the change it is woken for was made under it. The slot
  // outlives this call, since the writer joins every searching thread before it goes.
  if (wake) slot.ready.notify_one();
}

void OrderedOutput::Shorten(std::size_t file_count) {
  std::size_t limit = limit_.load();
  while (file_count < limit && !limit_.compare_exchange_weak(limit, file_count)) {
  }
}

void OrderedOutput::CountOut() {
  if (--searching_ > 0) return;
  // The writer may wait on the slot of its turn for a file nobody will take now. It looks at
  // the count under the slot's mutex, so a wake-up after the count has dropped reaches it.
  for (Slot& slot : slots()) {
    Lock lock(slot.mutex);
    slot.ready.notify_one();
  }
}

bool OrderedOutput::Orphaned(std::size_t file) const {
  return searching_.load() == 0 && next_file_.load() <= file;
}

void OrderedOutput::TakePiece(Piece& piece) {
  const std::size_t turn = turn_.load();
  Slot& slot = SlotOf(turn);
  bool turn_moved = false;
  std::string released;
  {
    Lock lock(slot.mutex);
    lock.Wait(slot.ready, [&] {
      slot.mutex.AssertHeld();
      return !slot.pieces.empty() || !slot.events.empty() || slot.finished || Orphaned(turn);
    });
    piece.file = turn;
    piece.orphaned = slot.pieces.empty() && slot.events.empty() && !slot.finished;
    if (piece.orphaned) return;
    piece.bytes.clear();
    if (!slot.pieces.empty()) {
      piece.bytes.swap(slot.pieces.front());
      slot.pieces.pop_front();
    } else {
      // The room of the writer's last piece goes to the events that come next.
      piece.bytes.swap(slot.events);
    }
    const std::size_t size = piece.bytes.size();
    const std::size_t ahead = size < slot.held_ahead ? size : slot.held_ahead;
    slot.held -= size;
    slot.held_ahead -= ahead;
    held_ -= ahead;
    piece.last = slot.finished && slot.pieces.empty() && slot.events.empty();
    piece.ending = {};
    if (piece.last) {
      piece.ending = slot.ending;
      held_ -= slot.held_ahead;
      slot.held = 0;
      slot.held_ahead = 0;
      slot.finished = false;
      slot.ending = {};
      // The slot keeps no room of its own between files: the next file in it may have no
      // output at all, and a thousand slots each keeping one file's would add up.
      released.swap(slot.events);
      turn_.store(turn + 1);
      turn_moved = true;
    } else if (slot.waits_for_room && HasRoomAgain(turn, slot)) {
      slot.room.notify_one();
    }
  }
  GiveBack(std::move(released));
  WakeWhoCanGoOn(turn_moved ? turn + 1 : turn, turn_moved);
}

void OrderedOutput::WakeWhoCanGoOn(std::size_t turn, bool turn_moved) {
  // The thread of a new turn may wait as a file ahead did; now it waits for its own bytes.
  if (turn_moved) {
    Slot& slot = SlotOf(turn);
    if (slot.waits_for_room) {
      bool wake = false;
      {
        Lock lock(slot.mutex);
        wake = HasRoomAgain(turn, slot);
      }
      if (wake) slot.room.notify_one();
    }
  }
  // Of the threads waiting for the held output to fall, the one nearest its turn: its output
  // is wanted first, and its share of the held output is the largest. One at a time, as each
  // adds to what is held.
  if (room_waiters_.load() > 0 && held_.load() <= held_again_) {
    const std::size_t started = next_file_.load();
    for (std::size_t file = turn + 1; file < started; ++file) {
      Slot& slot = SlotOf(file);
      if (!slot.waits_for_room) continue;
      if (held_.load() > AheadBound(file, held_again_)) break;
      Lock lock(slot.mutex);
      slot.room.notify_one();
      break;
    }
  }
  if (turn_moved && window_waiters_.load() > 0 && !watching_.load() &&
      (turn % window_step_ == 0 || turn >= limit_.load())) {
    MoveWindowOn();
  }
}

void OrderedOutput::MoveWindowOn() {
  window_epoch_.fetch_add(1);
  window_epoch_.notify_all();
}

void OrderedOutput::GiveBack(std::string&& bytes) {
  // Only the room of a piece goes round: a larger one (the lines of a file being written,
  // gathered while the writer paused) is freed.
  if (bytes.capacity() > 2 * kOutputPieceBytes) std::string().swap(bytes);
  if (bytes.capacity() < kOutputPieceBytes) return;
  bytes.clear();
  Lock lock(rooms_mutex_);
  assert(rooms_.capacity() >= MostRoomsKept());
  if (rooms_.size() < MostRoomsKept()) rooms_.push_back(std::move(bytes));
}

std::string OrderedOutput::TakeRoom() {
  std::string room;
  {
    Lock lock(rooms_mutex_);
    if (!rooms_.empty()) {
      room = std::move(rooms_.back());
      rooms_.pop_back();
    }
  }
  if (room.capacity() < kOutputPieceBytes + kPieceSpareBytes) {
    room.reserve(kOutputPieceBytes + kPieceSpareBytes);
  }
  return room;
}

void OrderedOutput::Stop() {
  stopping_.store(true);
  MoveWindowOn();
  for (Slot& slot : slots()) {
    Lock lock(slot.mutex);
    slot.ready.notify_all();
    slot.room.notify_all();
  }
}

}  // namespace sft
