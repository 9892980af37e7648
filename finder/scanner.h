// Searches one file: reads it block by block into the one scan buffer and walks the bytes,
// led by their class, reporting lines or handing finds to the AND searches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "and_search.h"
#include "bounds.h"
#include "fast_scan.h"
#include "options.h"
#include "output.h"
#include "platform.h"
#include "query_tables.h"
#include "stream.h"

namespace sft {

// How files are scanned. The fast scan steps over ordinary bytes many at a time, with the
// widest vector instructions the processor has, or with the ones named (where the processor
// has them); the byte-by-byte scan is the plain form of the algorithm, kept as the measure
// the fast one is checked against. All give the same output for every input.
enum class ScanMethod { kFast, kFastSse2, kFastAvx2, kByteByByte };

// The method of every scan started afterwards; kFast unless set.
void SetScanMethod(ScanMethod method);

// Hands out a file's bytes in the order they are asked for, reading ahead in large blocks so
// that the scan's small refills cost no system call each.
class ReadAhead {
 public:
  explicit ReadAhead(FileSystem& files) : files_(files) {}
  void Start(int handle);
  // Bytes copied: fewer than `size` only at the end of the file or after a failed read.
  std::size_t Read(unsigned char* into, std::size_t size);

 private:
  static constexpr std::size_t kBlockSize = 128 * 1024;
  FileSystem& files_;
  int handle_ = -1;
  bool ended_ = false;
  std::size_t used_ = 0;
  std::size_t held_ = 0;
  unsigned char block_[kBlockSize];
};

class Scanner {
 public:
  Scanner(const QueryTables& tables, const OptionSet& options, Output& output, Stream& err,
          FileSystem& files);

  // `prefix` is the path prefix as typed, `name` the name the directory search gave.
  void ScanFile(const std::string& prefix, const std::string& name);

 private:
  enum class Stop { kLineEnd, kReach, kDataEnd };

  // Reads up to `size` bytes; the byte-by-byte scan asks the file itself, the fast scan its
  // read-ahead, which hands out the same bytes.
  std::size_t ReadFully(int handle, unsigned char* into, std::size_t size);
  bool LooksBinary(std::size_t length) const;
  void SetScanEnd(std::size_t data_end, bool short_read);
  void Refill(int handle);
  // One pass from the scan position to the scan end; false when the file is finished early.
  bool ScanPass();
  // The same pass, stepping over the bytes that need nothing.
  bool FastPass();
  // Handles the byte at the scan position and moves on; false when the file is finished.
  bool Step();
  void BreakLongLine();
  void EndLine();
  // Handles a possible match start at the scan position; false when the file is finished.
  bool TryMatch();
  // The same for a stop of the fast scan, trying only the patterns that start there.
  bool TryMatchFast();
  // What a find of pattern `found` at p leads to; false when the file is finished.
  bool ActOnFind(std::size_t p, int found);
  bool Matches(int k, std::size_t p);
  Stop CopyHitLine(std::size_t p, std::size_t& stop);
  // False when the line of a find of pattern `found` at p cannot pass the line test of a
  // line-AND search.
  bool MayHoldAllTerms(std::size_t p, int found) const;
  void CheckInterrupt() const {
    if (InterruptRequested()) throw ExitRequest{1};
  }

  const QueryTables& tables_;
  const OptionSet& options_;
  Output& output_;
  Stream& err_;
  FileSystem& files_;
  AndSearch and_search_;
  SearchMode mode_ = SearchMode::kAnyTerm;
  int tried_patterns_ = 0;
  ScanMethod method_ = ScanMethod::kFast;
  bool stops_ready_ = false;
  VectorIsa stops_isa_ = VectorIsa::kSse2;
  StopFinder stops_;
  ReadAhead file_;

  std::size_t pos_ = 0;
  std::size_t scan_end_ = 0;
  std::size_t data_end_ = 0;
  std::size_t break_limit_ = 0;
  bool last_pass_ = false;
  std::uint64_t line_number_ = 1;
  // The fast scan copies 16 bytes at a time, so the copy has room for 15 more.
  unsigned char hit_line_[kHitLineCapacity + 1 + 15] = {};
  unsigned char buffer_[kScanBufferSize + kScanGuardBytes] = {};
};

}  // namespace sft
