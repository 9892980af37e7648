#include "finder/read_ahead.h"

#include <cstring>
#include <new>
#include <system_error>

#include "finder/run_signals.h"

namespace sft {

ReadAhead::~ReadAhead() {
  if (!reader_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  reader_wakes_.notify_all();
  reader_.join();
}

void ReadAhead::Start(int handle) {
  End();
  handle_ = handle;
  ended_ = false;
  failed_ = false;
  used_ = 0;
  held_ = 0;
}

void ReadAhead::End() {
  if (!reading_ahead_ && !holding_) return;
  std::unique_lock lock(mutex_);
  stop_ = true;
  reader_wakes_.notify_all();
  scan_wakes_.wait(lock, [&] { return !active_; });
  reading_ahead_ = false;
  holding_ = false;
}

ReadResult ReadAhead::Read(unsigned char* into, std::size_t size) {
  std::size_t total = 0;
  while (total < size) {
    if (used_ == held_) {
      if (ended_) break;
      const long n = NextBlock();
      if (n <= 0) {
        ended_ = true;
        failed_ = n < 0;
        break;
      }
      held_ = static_cast<std::size_t>(n);
      used_ = 0;
    }
    std::size_t n = held_ - used_;
    if (n > size - total) n = size - total;
    std::memcpy(into + total, block_ + used_, n);
    used_ += n;
    total += n;
  }
  return {total, failed_};
}

long ReadAhead::NextBlock() {
  if (reading_ahead_) {
    const long n = TakeBlockReadAhead();
    if (n > 0) return n;
    // Looked at ahead of time; asked again now, as a read without the thread would be.
  }
  const long n = files_.Read(handle_, own_block_, kBlockSize);
  block_ = own_block_;
  holding_ = false;  // the reading thread has stopped: the ring's blocks are free
  // Only a full block says there may be more.
  if (n == static_cast<long>(kBlockSize) && on_own_thread_ && !no_reader_ &&
      files_.WorthReadingAhead(handle_)) {
    reading_ahead_ = StartReadingAhead();
  }
  return n;
}

long ReadAhead::TakeBlockReadAhead() {
  std::unique_lock lock(mutex_);
  if (holding_) {
    ++taken_;
    holding_ = false;
    // The reader waits until half the ring is free, so that it is woken once for many blocks.
    if (reader_waits_ && filled_ - taken_ <= kRingBlocks / 2) reader_wakes_.notify_one();
  }
  if (filled_ == taken_ && active_ && !stop_ && !filling_) FillNextBlock(lock);
  scan_waits_ = true;
  scan_wakes_.wait(lock, [&] { return filled_ > taken_ || !active_; });
  scan_waits_ = false;
  if (filled_ == taken_) {  // the reading thread has stopped
    reading_ahead_ = false;
    return 0;
  }
  const std::size_t slot = taken_ % kRingBlocks;
  const long n = lengths_[slot];
  block_ = ring_.get() + slot * kRingBlockSize;
  holding_ = true;
  // The reading thread stops after a short block: the next read is made here.
  if (n != static_cast<long>(kRingBlockSize)) reading_ahead_ = false;
  return n;
}

bool ReadAhead::StartReadingAhead() {
  if (!reader_.joinable()) {
    try {
      if (!ring_) {
        ring_ = std::make_unique_for_overwrite<unsigned char[]>(kRingBlocks * kRingBlockSize);
      }
      const RunSignalsHeld held;
      reader_ = std::thread(&ReadAhead::ReadWhenAsked, this);
    } catch (const std::system_error&) {
      no_reader_ = true;
      return false;
    } catch (const std::bad_alloc&) {
      // Without room for the ring every block is read here, as without the thread.
      no_reader_ = true;
      return false;
    }
  }
  {
    std::lock_guard lock(mutex_);
    filled_ = 0;
    taken_ = 0;
    stop_ = false;
    active_ = true;
  }
  reader_wakes_.notify_all();
  return true;
}

void ReadAhead::ReadWhenAsked() {
  std::unique_lock lock(mutex_);
  for (;;) {
    reader_waits_ = true;
    reader_wakes_.wait(lock, [&] {
      return quit_ || (active_ && (stop_ || (!filling_ && filled_ - taken_ <= kRingBlocks / 2)));
    });
    reader_waits_ = false;
    if (quit_) return;
    while (active_ && !stop_ && !filling_ && filled_ - taken_ < kRingBlocks) FillNextBlock(lock);
    if (stop_ && active_) {
      active_ = false;
      scan_wakes_.notify_all();
    }
  }
}

void ReadAhead::FillNextBlock(std::unique_lock<std::mutex>& lock) {
  // Only the one filling touches the slot and the file until the slot is filled.
  filling_ = true;
  const std::size_t slot = filled_ % kRingBlocks;
  const int handle = handle_;
  lock.unlock();
  const long n = files_.Read(handle, ring_.get() + slot * kRingBlockSize, kRingBlockSize);
  lock.lock();
  filling_ = false;
  lengths_[slot] = n;
  ++filled_;
  if (n != static_cast<long>(kRingBlockSize)) active_ = false;
  if (scan_waits_ || !active_) scan_wakes_.notify_all();
  // The reading thread may have woken while the scan filled the block, and waits for it.
  if (reader_waits_) reader_wakes_.notify_one();
}

}  // namespace sft
