// Searches one file: reads it block by block into the one scan buffer and walks the bytes,
// led by their class, reporting lines or handing finds to the AND searches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "and_search.h"
#include "bounds.h"
#include "options.h"
#include "output.h"
#include "platform.h"
#include "query_tables.h"
#include "stream.h"

namespace sft {

class Scanner {
 public:
  Scanner(const QueryTables& tables, const OptionSet& options, Output& output, Stream& err,
          FileSystem& files);

  // `prefix` is the path prefix as typed, `name` the name the directory search gave.
  void ScanFile(const std::string& prefix, const std::string& name);

 private:
  enum class Stop { kLineEnd, kReach, kDataEnd };

  long ReadFully(int handle, unsigned char* into, std::size_t size);
  bool LooksBinary(std::size_t length) const;
  void SetScanEnd(std::size_t data_end, bool short_read);
  void Refill(int handle);
  // One pass from the scan position to the scan end; false when the file is finished early.
  bool ScanPass();
  void BreakLongLine();
  void EndLine();
  // Handles a possible match start at the scan position; false when the file is finished.
  bool TryMatch();
  bool Matches(int k, std::size_t p);
  Stop CopyHitLine(std::size_t p, std::size_t& stop);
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

  std::size_t pos_ = 0;
  std::size_t scan_end_ = 0;
  std::size_t data_end_ = 0;
  std::size_t break_limit_ = 0;
  bool last_pass_ = false;
  std::uint64_t line_number_ = 1;
  unsigned char hit_line_[kHitLineCapacity + 1] = {};
  unsigned char buffer_[kScanBufferSize + kScanGuardBytes] = {};
};

}  // namespace sft
