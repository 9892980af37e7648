#include "finder/scan/read_ahead.h"

#include <cstring>

namespace sft {

void ReadAhead::Start(int handle, std::uint64_t offset) {
  End();
  handle_ = handle;
  ended_ = false;
  failed_ = false;
  told_sequential_ = false;
  first_read_ = true;
  map_asked_ = false;
  offset_ = offset;
  used_ = 0;
  held_ = 0;
}

void ReadAhead::End() {
  if (map_.mapped()) files_.Unmap(map_);
  map_ = FileMap{};
  handle_ = -1;
}

ReadResult ReadAhead::Read(unsigned char* into, std::size_t size) {
  if (first_read_) return ReadFirst(into, size);
  // A file that the first read did not hold whole is mapped where the system finds it pays.
  if (!map_asked_ && !ended_) {
    map_asked_ = true;
    map_ = files_.Map(handle_);
  }
  std::size_t total = 0;
  while (total < size) {
    if (CopiesFromMap()) {
      if (!CopyFromMap(into, size, total)) break;
      continue;
    }
    if (used_ == held_ && !ReadBlock()) break;
    std::size_t n = held_ - used_;
    if (n > size - total) n = size - total;
    std::memcpy(into + total, block_ + used_, n);
    used_ += n;
    total += n;
  }
  return {total, failed_};
}

bool ReadAhead::CopiesFromMap() const {
  return map_.mapped() && !ended_ && used_ == held_ && offset_ >= map_.from;
}

bool ReadAhead::CopyFromMap(unsigned char* into, std::size_t size, std::size_t& total) {
  const MapCopy copied = files_.CopyMapped(handle_, map_, offset_, into + total, size - total);
  offset_ += copied.bytes;
  total += copied.bytes;
  if (total == size) return true;
  if (!copied.read_on) {
    // Cut short since its map, or failed: the file ends here.
    ended_ = true;
    failed_ = copied.failed;
    return false;
  }
  // Read on from here: past the map's end, where the map is let go of, or where it stopped
  // paying, up to where it may pay again.
  if (copied.read_until < map_.size) {
    map_.from = copied.read_until;
  } else {
    files_.Unmap(map_);
    map_ = FileMap{};
  }
  if (!files_.Seek(handle_, offset_)) {
    ended_ = true;
    failed_ = true;
    return false;
  }
  return true;
}

ReadResult ReadAhead::ReadFirst(unsigned char* into, std::size_t size) {
  first_read_ = false;
  std::size_t total = 0;
  while (total < size && !ended_) {
    const long n = files_.Read(handle_, into + total, size - total);
    if (n <= 0) {
      ended_ = true;
      failed_ = n < 0;
      break;
    }
    total += static_cast<std::size_t>(n);
    ended_ = files_.ReadReachedEnd(handle_);
  }
  offset_ += total;
  return {total, failed_};
}

bool ReadAhead::ReadBlock() {
  if (ended_) return false;
  const long n = files_.Read(handle_, block_, kBlockSize);
  if (n <= 0) {
    ended_ = true;
    failed_ = n < 0;
    return false;
  }
  held_ = static_cast<std::size_t>(n);
  used_ = 0;
  offset_ += held_;
  // Where the file system knows that this read came to the end, the read that would find
  // nothing is not made: a small file costs one read.
  ended_ = files_.ReadReachedEnd(handle_);
  // A file of more than a block is read on to its end: the system may read further ahead.
  // Not before, so that a small file costs no call for it.
  if (!ended_ && !told_sequential_ && held_ == kBlockSize) {
    files_.ReadingThrough(handle_);
    told_sequential_ = true;
  }
  return true;
}

}  // namespace sft
