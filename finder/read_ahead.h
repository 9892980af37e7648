// The fast scan's file reader: hands out a file's bytes in the order they are asked for,
// reading ahead in large blocks, so that the scanner's small refills cost no system call each.
// It hands out exactly the bytes that reading the file itself would give.
//
// On a thread of its own it also reads the blocks after the one being handed out, up to a ring
// of kRingBlocks, so that the scan does not wait for the copy from the page cache. That thread
// starts after the first full block and stops at the first short one; a block read ahead that
// found the end of the file (or failed) is read again when its turn comes, as it would have
// been read then without the thread, so a file that grows meanwhile is read on. Where the scan
// has taken every block read and the thread has not started on the next one (on a busy
// machine it may wait long to be run), the scan reads that block into the ring itself rather
// than wait: reading ahead never makes a scan slower than reading without the thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>

#include "finder/platform.h"

namespace sft {

// What a read of file data gave: fewer bytes than asked for at the end of the file, or when
// a read failed, which is not the end of the file but a fault to report.
struct ReadResult {
  std::size_t bytes = 0;
  bool failed = false;
};

class ReadAhead {
 public:
  explicit ReadAhead(FileSystem& files, bool on_own_thread = false)
      : files_(files), on_own_thread_(on_own_thread) {}
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Starts on an open file, forgetting whatever was held of the one before.
  void Start(int handle);
  // Copies the next bytes of the file: fewer than `size` only at the end of the file or after
  // a failed read.
  ReadResult Read(unsigned char* into, std::size_t size);
  // Stops the reading thread and waits until it has left the file; before the file is closed.
  void End();

 private:
  static constexpr std::size_t kBlockSize = 128 * 1024;
  // Larger blocks on the reading thread: fewer hand-overs between the threads.
  static constexpr std::size_t kRingBlockSize = 512 * 1024;
  static constexpr std::size_t kRingBlocks = 4;
  // The next block into block_ and its length: the one read ahead, or one read now.
  long NextBlock();
  long TakeBlockReadAhead();
  // Has the blocks after a full one read on the reading thread; false when it cannot be had.
  bool StartReadingAhead();
  void ReadWhenAsked();
  // Reads the ring's next block, with mutex_ held by `lock` and released during the read;
  // from the reading thread, or from the scan when that thread lags.
  void FillNextBlock(std::unique_lock<std::mutex>& lock);

  FileSystem& files_;
  const bool on_own_thread_;
  int handle_ = -1;
  bool ended_ = false;
  bool failed_ = false;
  std::size_t used_ = 0;
  std::size_t held_ = 0;
  const unsigned char* block_ = own_block_;

  // The reading thread and its ring of blocks, made at the first file of more than a block.
  std::unique_ptr<unsigned char[]> ring_;
  std::thread reader_;
  bool no_reader_ = false;      // the thread could not be started: every read is made here
  bool reading_ahead_ = false;  // blocks come from the ring
  bool holding_ = false;        // block_ is the ring's block number taken_, still being handed out
  std::mutex mutex_;
  std::condition_variable reader_wakes_;
  std::condition_variable scan_wakes_;
  // Under mutex_: the blocks filled and taken so far, the ring's lengths read, and whether
  // the reading thread works on the file (until stopped, or a short read).
  std::size_t filled_ = 0;
  std::size_t taken_ = 0;
  long lengths_[kRingBlocks] = {};
  bool active_ = false;
  bool stop_ = false;
  bool quit_ = false;
  bool scan_waits_ = false;
  bool reader_waits_ = false;
  bool filling_ = false;  // a read into the ring's next block is under way

  unsigned char own_block_[kBlockSize];
};

}  // namespace sft
