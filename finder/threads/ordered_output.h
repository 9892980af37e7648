// The output of the files of one run, searched on several threads at once and written by one,
// file by file in the order of their names: byte for byte what one thread searching the files
// in turn writes.
//
// Files are taken in order, and each holds the slot of its number modulo the files ahead
// (kFilesAhead, or fewer as HeldOutputLimits says, or the run's file count where that is
// smaller) from then until the writer has taken its last piece. A file is taken only while it
// stands fewer than that many files after the turn (the file being written), so no two files
// in flight ever share a slot. Everything in a slot is guarded by the slot's own mutex; what
// is read across slots (the turn, the next file, the limit, the bytes held, the searching
// threads) is atomic.
//
// A file's output is held until its turn comes and then written as it arrives. What is held
// is bounded: a thread whose file is ahead waits once the output held in all slots passes
// kHeldOutputBytes (or the limit given, or its file's share of it), until its file's turn comes or
// the writer has brought the held output down by a quarter of it; a thread whose file is being
// written waits once the writer is kTurnHeldBytes (or the limit given) behind it, until it is half
// as far behind. The margins let the writer wake a waiting thread once for many pieces, not at
// every piece. Pieces come about kOutputPieceBytes at a time, and the count of what is held ahead
// moves by a piece; the lines the thread of the turn hands over one by one (HandNow, where a pause
// can come) are bounded by the turn's limit alone and not counted with the held ahead. The room of
// every piece goes round between the threads (TakeRoom, GiveBack), so that the memory of a run
// follows what is held, not the number of threads or of files.
//
// Who waits where, and who wakes them (WakeWhoCanGoOn holds the writer's part):
// - the writer, on its turn's slot (`ready`), for a piece, the file's end, or the last thread
//   gone; a searching thread wakes it after adding to the slot of the turn;
// - a searching thread, on its file's slot (`room`), for room; the writer wakes the thread of
//   its turn once it has room again, and otherwise the one nearest its turn;
// - a searching thread, on `window_epoch_` in TakeFile, for the turn to move on. One of them at a
//   time watches the turn awake (Watch) and wakes the others once there is room; where none
//   watches, the writer wakes them every few files (window_step_), without a lock that a waiter
//   might hold while the system has it wait for a processor.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finder/base/bounds.h"
#include "finder/base/guarded.h"
#include "finder/output/hand_off_recorder.h"
#include "finder/output/search_ending.h"
#include "finder/threads/piece_queue.h"

namespace sft {

// How far the searching threads may run ahead of the writer: files taken at most
// `files_ahead` (2 to kFilesAhead) after the turn, and further than `near_files` (2 to
// files_ahead) after it only while the output held is at most `far_held_bytes`; output held
// for the files ahead of the turn, and output of the turn's file not taken yet.
struct HeldOutputLimits {
  std::size_t files_ahead = kFilesAhead;
  std::size_t held_bytes = kHeldOutputBytes;
  std::size_t turn_held_bytes = kTurnHeldBytes;
  std::size_t near_files = kFilesAhead;
  std::size_t far_held_bytes = 0;
  // Where not 0, the output held ahead is shared out by nearness to the turn: a thread whose
  // file stands d files after it waits once the held output passes (graded_files - d + 1) /
  // graded_files of the bound (1 / graded_files at least). So the files next in turn get the
  // room first, and a file far ahead does not fill it with the start of its output while the
  // files before it wait half done.
  std::size_t graded_files = 0;
};

class OrderedOutput : public PieceTaker {
 public:
  static constexpr std::size_t kNoFile = static_cast<std::size_t>(-1);

  explicit OrderedOutput(std::size_t file_count, HeldOutputLimits limits = {})
      : files_ahead_(limits.files_ahead < 2             ? 2
                     : limits.files_ahead > kFilesAhead ? kFilesAhead
                                                        : limits.files_ahead),
        near_files_(limits.near_files < 2              ? 2
                    : limits.near_files > files_ahead_ ? files_ahead_
                                                       : limits.near_files),
        far_held_(limits.far_held_bytes),
        window_step_(WindowStep(near_files_)),
        held_limit_(limits.held_bytes),
        held_again_(limits.held_bytes - limits.held_bytes / 4),
        graded_files_(limits.graded_files),
        turn_limit_(limits.turn_held_bytes),
        turn_again_(limits.turn_held_bytes / 2),
        limit_(file_count),
        slot_count_(file_count < 1              ? 1
                    : file_count < files_ahead_ ? file_count
                                                : files_ahead_),
        slots_(new Slot[slot_count_]) {
    rooms_.reserve(MostRoomsKept());
  }
  OrderedOutput(const OrderedOutput&) = delete;
  OrderedOutput& operator=(const OrderedOutput&) = delete;

  // On a searching thread. The next file to search, in order of the names, or kNoFile when
  // every file is taken or the run is ending. Waits while that file would stand kFilesAhead
  // or more files after the one being written.
  std::size_t TakeFile();
  // Hand and HandNow may wait for room (see above); they answer false once the run is ending.
  // The events HandNow adds, one line or a few at a time, to the file being written are not
  // counted with the output held ahead: the writer's lag behind the file bounds them.
  bool Hand(std::size_t file, std::string&& piece) override;
  bool IsTurn(std::size_t file) const override { return turn_.load() == file; }
  bool HandNow(std::size_t file, std::string_view events) override;
  // After an ending other than kRan no later file is started.
  void Finish(std::size_t file, std::string&& piece, SearchEnding ending) override;
  // The thread searching `file` cannot go on for want of what one thread would not need
  // (memory for its pieces, a descriptor while others hold theirs): what it has handed over
  // stands, and the writer searches the rest of the file itself. No later file is started.
  void GiveUp(std::size_t file);
  // The run has only its first `file_count` files, if it had more: before any file is taken,
  // or after an ending that starts no later file.
  void Shorten(std::size_t file_count);
  // Each searching thread counts itself in before it starts and out when it ends, so that
  // the writer knows when no thread is left to take the file of its turn.
  void CountIn() { ++searching_; }
  void CountOut();
  std::string TakeRoom() override;

  // On the writing thread.
  struct Piece {
    std::string bytes;
    std::size_t file = 0;
    bool last = false;    // the file's last piece: the turn has passed to the next file
    SearchEnding ending;  // with the last piece: how the file's search ended
    // No piece: the file of the turn was never taken, and no searching thread is left.
    bool orphaned = false;
  };
  // Takes the next piece of the file whose turn it is, waiting for it.
  void TakePiece(Piece& piece);
  // Gives back the bytes of a written piece, for a searching thread to fill again: the room
  // of a piece then goes round between the threads instead of being freed by one and
  // allocated by another at every piece. Allocates nothing: a room beyond those kept is freed.
  void GiveBack(std::string&& bytes);
  // True once every file's last piece has been taken.
  bool done() const { return turn_.load() >= limit_.load(); }

  // Ends the run early: no file is started any more, waiting threads are woken, and their
  // next hand-over answers false.
  void Stop();
  bool stopping() const { return stopping_.load(std::memory_order_relaxed); }

  // For tests: the searching threads waiting for room to hand over more.
  int waiting_for_room() const { return room_waiters_.load(); }

 private:
  struct Slot {
    Mutex mutex;
    std::condition_variable ready;  // the writer waits here for the file of its turn
    std::condition_variable room;   // the file's thread waits here for room
    PieceQueue pieces SFT_GUARDED_BY(mutex);
    // Events handed one by one, not yet taken: they join the pieces as one.
    std::string events SFT_GUARDED_BY(mutex);
    std::size_t held SFT_GUARDED_BY(mutex) = 0;  // bytes in pieces and events
    // The part of `held` counted in held_ too: all but what HandNow added.
    std::size_t held_ahead SFT_GUARDED_BY(mutex) = 0;
    bool finished SFT_GUARDED_BY(mutex) = false;
    SearchEnding ending SFT_GUARDED_BY(mutex);
    // Set under the mutex by the waiting thread; read without it by the writer looking for
    // a thread to wake, which then takes the mutex to wake it.
    std::atomic<bool> waits_for_room{false};
  };
  // Rooms kept for pieces: as many as the held output can fill, and one for each searching
  // thread's piece on its way. So the room of a piece goes round between the threads instead
  // of being freed by the writer into the heap of the thread that made it, where only that
  // thread could use it again: with every thread's heap holding on to its most, the memory of
  // the run would grow with the threads, not with what is held.
  std::size_t MostRoomsKept() const { return held_limit_ / kOutputPieceBytes + kMaxSearchThreads; }
  // A piece is handed over once it holds kOutputPieceBytes, so it ends up to an event past
  // them: room for the longest line of output keeps it from growing at its last event.
  static constexpr std::size_t kPieceSpareBytes = 1024;

  Slot& SlotOf(std::size_t file) { return slots_[file % slot_count_]; }
  std::span<Slot> slots() { return {slots_.get(), slot_count_}; }
  // Adds `size` bytes now in the slot's pieces or events, counted with the output held ahead
  // where `ahead`; true where the file is the turn's, so that the writer may wait for them and
  // is to be woken.
  bool Added(std::size_t file, Slot& slot, std::size_t size, bool ahead) SFT_REQUIRES(slot.mutex);
  // Moves what the slot has not handed to the writer into one piece at the end of `pieces`.
  static void JoinEvents(Slot& slot) SFT_REQUIRES(slot.mutex);
  // Wakes the writer waiting on the slot, where `wake`, with the slot's mutex free.
  static void WakeWriter(Slot& slot, bool wake);
  // Waits until the thread handing over output for `file` may go on.
  void WaitForRoom(std::size_t file, Slot& slot, Lock& lock) SFT_REQUIRES(slot.mutex);
  // Whether a thread handing over output for `file` goes on without waiting, and whether one
  // that waits for room goes on.
  bool HasRoom(std::size_t file, const Slot& slot) const SFT_REQUIRES(slot.mutex);
  bool HasRoomAgain(std::size_t file, const Slot& slot) const SFT_REQUIRES(slot.mutex);
  // The share of `bound` (held_limit_ or held_again_) that the output held ahead may reach
  // while the thread of `file`, after the turn, hands over more (graded_files_).
  std::size_t AheadBound(std::size_t file, std::size_t bound) const;
  // The writer's part after it has taken a piece: wakes the thread of its turn if it has room
  // again, else the waiting thread nearest its turn if the held output allows, and the threads
  // waiting for a file to take if the turn has come to a step.
  void WakeWhoCanGoOn(std::size_t turn, bool turn_moved);
  // Wakes every thread waiting for a file to take, to look at the turn again.
  void MoveWindowOn();
  // A sixteenth of the near files, and at least kLeastWindowStep where half of them allow it:
  // never more than half, which the wake-ups rely on (window_step_).
  static std::size_t WindowStep(std::size_t near_files) {
    const std::size_t least = near_files / 2 < kLeastWindowStep ? near_files / 2 : kLeastWindowStep;
    return near_files / 16 > least ? near_files / 16 : least;
  }
  // Whether a thread may take `file`, and with it the `margin` files after it.
  bool MayTake(std::size_t file, std::size_t margin) const;
  // Whether a thread waiting for a file to take goes on: the run is ending, every file is
  // taken, or there is room for window_step_ files.
  bool WindowOpen() const;
  // On a thread that found no file to take: where no other thread watches the turn, watches
  // it awake for up to kWatchMicroseconds, and where room came, wakes the threads waiting and
  // answers true. False where it did not watch, or no room came meanwhile.
  bool Watch();
  // Whether `file` was never taken and no searching thread is left to take it.
  bool Orphaned(std::size_t file) const;

  const std::size_t files_ahead_;
  const std::size_t near_files_;
  const std::size_t far_held_;
  // The writer wakes threads waiting for a file to take every window_step_ files, so that it
  // does not pay for a wake-up at every file while it is the slower side; they wait until
  // there is room for window_step_ files. The turn moves on to every taken file, and between
  // the moment a waiter's room comes and the turn reaching the last taken file there are
  // near_files_ - window_step_ files (at least window_step_, at most half of near_files_), so a
  // multiple of window_step_ always falls between them. A thread that waits beyond the near
  // files for the held output to fall looks again at those wake-ups too.
  const std::size_t window_step_;
  // Where the threads wait for room, and where a waiting thread goes on again.
  const std::size_t held_limit_;
  const std::size_t held_again_;
  const std::size_t graded_files_;
  const std::size_t turn_limit_;
  const std::size_t turn_again_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> limit_;  // files from here on are not started
  std::atomic<std::size_t> next_file_{0};
  std::atomic<std::size_t> turn_{0};  // the file being written
  std::atomic<std::size_t> held_{0};  // bytes held ahead: every slot's held_ahead
  std::atomic<int> searching_{0};     // searching threads counted in and not yet out
  std::atomic<int> room_waiters_{0};
  // Threads waiting for a file to take, and what they wait on: it moves on every window_step_
  // files, at the run's last one and when the run stops (MoveWindowOn).
  std::atomic<int> window_waiters_{0};
  std::atomic<std::uint32_t> window_epoch_{0};
  // A thread watches the turn in place of the writer (Watch). It clears this before its last
  // look at the turn, and the writer looks at it after it moves the turn, so that either the
  // writer wakes the threads waiting, or the watcher sees the room and wakes them.
  std::atomic<bool> watching_{false};
  Mutex rooms_mutex_;
  // Room for MostRoomsKept() from the start, so that GiveBack, on the writer, never allocates:
  // a want of memory there would end the run where one thread would have gone on.
  std::vector<std::string> rooms_ SFT_GUARDED_BY(rooms_mutex_);
  // A slot for each file that can be in flight at once: files_ahead_, or every file of a run
  // with fewer, each then with a slot of its own.
  const std::size_t slot_count_;
  const std::unique_ptr<Slot[]> slots_;
};

}  // namespace sft
