// The part of a file's scan that every form shares: opening, the per-file header, the binary
// test, and the passes with their refills.
#include "finder/scan/scanner.h"

#include <cstring>
#include <new>

namespace sft {

Scanner::Scanner(const ScannerSetup& setup)
    : tables_(setup.query.tables),
      options_(setup.query.options),
      sink_(setup.sink),
      files_(setup.files),
      interrupt_(setup.query.interrupt),
      and_search_(setup.query.tables, setup.query.options, setup.sink),
      ahead_of_writer_(setup.ahead_of_writer) {}

// The edge of a file's search: what ends it on the way becomes its ending.
SearchEnding Scanner::ScanFile(const std::string& prefix, const std::string& name,
                               RestOfFile* rest) {
  try {
    return ScanWholeFile(prefix, name, rest);
  } catch (const ExitRequest& exit) {
    return SearchEnding::Exit(exit.status);
  } catch (const std::bad_alloc&) {
    if (!ahead_of_writer_) throw;
    return SearchEnding::ShortOfRoom();
  }
}

SearchEnding Scanner::ScanWholeFile(const std::string& prefix, const std::string& name,
                                    RestOfFile* rest) {
  const int handle = files_.Open(prefix + name);
  if (handle == FileSystem::kOpenNoRoom && ahead_of_writer_) return SearchEnding::ShortOfRoom();
  if (handle < 0) {
    sink_.OpenFailed();
    throw ExitRequest{1};
  }
  const ScannedFile scanned(files_, handle, *this);
  if (BeginFile(handle, prefix, name) &&
      (rest == nullptr || !rest->Scan(*this, handle, prefix + name))) {
    ScanPasses(handle, kNoSeam, nullptr);
  }
  // What was read before the failure has been scanned and reported; the rest is missing.
  if (read_failed_) ReportReadFailure(prefix + name);
  return {};
}

bool Scanner::BeginFile(int handle, const std::string& prefix, const std::string& name) {
  StartFile(handle, prefix, name);
  const ReadResult first = ReadFirst(handle);
  pass_ = 0;
  if (LooksBinary(first.bytes) && !options_.binary_files) {
    sink_.SkipFile();
    return false;
  }
  SetScanEnd(first.bytes, first.bytes < kScanBufferSize);
  return true;
}

Scanner::PassesEnd Scanner::ScanPasses(int handle, std::uint64_t seam_pass, PassSeam* seam) {
  for (;;) {
    // Once a pass at least: a stretch without line ends, NULs or possible match starts is
    // not looked at byte by byte.
    CheckInterrupt();
    buffer_.cursor.break_limit = buffer_.cursor.pos + kBreakDistance;
    buffer_.Check(true);
    const bool went_on = ScanPass();
    buffer_.Check(false);
    if (!went_on) return PassesEnd::kFinished;
    if (buffer_.last_pass) return PassesEnd::kFileEnd;
    CarryOver();
    if (pass_ == seam_pass) {
      SaveSeam(*seam);
      return PassesEnd::kSeam;
    }
    ReadNextPass(handle);
  }
}

void Scanner::StartFile(int handle, const std::string& prefix, const std::string& name) {
  PrepareScan(handle, 0);
  sink_.BeginFile(prefix + name, name);
  buffer_.cursor = ScanCursor{};
  and_search_.ResetWindowState();
}

void Scanner::PrepareScan(int handle, std::uint64_t offset) {
  mode_ = ModeOf(options_);
  tried_patterns_ = tables_.TriedPatternCount();
  PrepareFile(handle, offset);
}

void Scanner::StartLeadIn(int handle, std::uint64_t pass) {
  PrepareScan(handle, pass * kRefillBytes);
  buffer_.cursor = ScanCursor{};
  and_search_.ResetWindowState();
  const ReadResult first = ReadFirst(handle);
  SetScanEnd(first.bytes, first.bytes < kScanBufferSize);
  pass_ = pass;
  if (pass == 0) return;
  // A pass ends at the first byte at or past its scan end, kScanEndMargin before the end of a
  // full buffer, and the refill moves that back by kRefillBytes. It ends past the scan end
  // only where its last step went past it: a line end taking the line end at the scan end
  // into a pair (one byte on), or a reported line whose copy stopped past it, at its line end
  // or its reach (at most kHitReach - 1 bytes on). Only the scan before can tell those.
  // A read that gave less (a failed one, or a file cut short since) leaves nothing to guess
  // from: the scan stands at the end of its data and finds nothing.
  const std::size_t guess = kScanBufferSize - kScanEndMargin - kRefillBytes;
  buffer_.cursor.pos = guess < buffer_.data_end ? guess : buffer_.data_end;
  std::size_t start = buffer_.cursor.pos;
  while (start > 0 && tables_.char_class[buffer_.bytes[start - 1]] != kLineEnd) --start;
  buffer_.cursor.line_start = start;
  and_search_.current().start = start;
}

bool Scanner::GuessedSeam(PassSeam& seam) const {
  if (buffer_.data_end < kCarriedBytes || read_failed_) return false;
  SaveSeam(seam);
  return true;
}

void Scanner::SaveSeam(PassSeam& seam) const {
  seam.pass = pass_;
  seam.cursor = buffer_.cursor;
  std::memcpy(seam.carried, buffer_.bytes, kCarriedBytes);
  seam.windows = and_search_.SaveWindows();
}

void Scanner::ResumeAt(int handle, const PassSeam& seam) {
  PrepareScan(handle, seam.pass * kRefillBytes + kCarriedBytes);
  and_search_.LoadWindows(seam.windows);
  buffer_.cursor = seam.cursor;
  pass_ = seam.pass;
  std::memcpy(buffer_.bytes, seam.carried, kCarriedBytes);
  ReadNextPass(handle);
}

void Scanner::ReportReadFailure(const std::string& path) {
  sink_.ReadFailed(path);
  throw ExitRequest{1};
}

bool Scanner::LooksBinary(std::size_t length) const {
  const std::size_t examined = length < kBinaryTestBytes ? length : kBinaryTestBytes;
  int count = 0;
  for (std::size_t i = 0; i < examined; ++i) {
    if (buffer_.bytes[i] < kBinaryBelow || buffer_.bytes[i] >= kBinaryFrom) ++count;
  }
  return count >= kBinaryThreshold;
}

void Scanner::SetScanEnd(std::size_t data_end, bool short_read) {
  buffer_.data_end = data_end;
  buffer_.last_pass = short_read;
  buffer_.scan_end = short_read ? data_end : data_end - kScanEndMargin;
}

void Scanner::CarryOver() {
  std::memmove(buffer_.bytes, buffer_.bytes + kRefillBytes, kCarriedBytes);
  and_search_.MoveLineStartsBack(kRefillBytes);
  buffer_.cursor.MoveBack(kRefillBytes);
  ++pass_;
}

ReadResult Scanner::ReadFirst(int handle) {
  const ReadResult first = ReadFully(handle, buffer_.bytes, kScanBufferSize);
  read_failed_ = first.failed;
  // Everything after the data is 0, as if the buffer had been cleared before the read; only
  // what the read did not fill is cleared, so that a small file costs no clearing of it all.
  std::memset(buffer_.bytes + first.bytes, 0, sizeof buffer_.bytes - first.bytes);
  return first;
}

void Scanner::ReadNextPass(int handle) {
  const ReadResult result = ReadFully(handle, buffer_.bytes + kCarriedBytes, kRefillBytes);
  const std::size_t read = result.bytes;
  read_failed_ = result.failed;
  // Everything after the data is 0, as if the buffer had been cleared before the read.
  std::memset(buffer_.bytes + kCarriedBytes + read, 0, sizeof buffer_.bytes - kCarriedBytes - read);
  SetScanEnd(kCarriedBytes + read, read < kRefillBytes);
}

// The next line starts after the line end at the scan position, or after the pair it begins.
void Scanner::EndLine() {
  buffer_.cursor.PassLineEnd(tables_.char_class[buffer_.bytes[buffer_.cursor.pos + 1]] == kLineEnd);
  and_search_.NextLine(buffer_.cursor.line_start, buffer_.cursor.line_number, buffer_.bytes);
}

}  // namespace sft
