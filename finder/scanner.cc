#include "scanner.h"

#include <cstring>

namespace sft {

namespace {

// Closes the file on every way out of a scan.
class OpenFile {
 public:
  OpenFile(FileSystem& files, int handle) : files_(files), handle_(handle) {}
  ~OpenFile() { files_.Close(handle_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

 private:
  FileSystem& files_;
  int handle_;
};

}  // namespace

Scanner::Scanner(const QueryTables& tables, const OptionSet& options, Output& output, Stream& err,
                 FileSystem& files)
    : tables_(tables),
      options_(options),
      output_(output),
      err_(err),
      files_(files),
      and_search_(tables, options, output) {}

void Scanner::ScanFile(const std::string& prefix, const std::string& name) {
  const std::string path = prefix + name;
  const int handle = files_.Open(path);
  if (handle < 0) {
    err_.Write("\n Some open failure");
    throw ExitRequest{1};
  }
  OpenFile open_file(files_, handle);
  mode_ = ModeOf(options_);
  tried_patterns_ = tables_.TriedPatternCount();

  if (options_.u) {
    output_.SetDisplayPrefix(name + ":");
  } else {
    output_.PrintLine("+- Searching> " + path);
    output_.SetDisplayPrefix("");
  }
  line_number_ = 1;
  output_.set_line_number(line_number_);
  and_search_.ResetWindowState();

  std::memset(buffer_, 0, sizeof buffer_);
  const long got = ReadFully(handle, buffer_, kScanBufferSize);
  const std::size_t length = got > 0 ? static_cast<std::size_t>(got) : 0;
  if (LooksBinary(length) && !options_.b) {
    if (!options_.u) output_.PrintLine("Hex file skipped");
    return;
  }
  pos_ = 0;
  SetScanEnd(length, length < kScanBufferSize);
  for (;;) {
    if (!ScanPass()) return;
    if (last_pass_) return;
    Refill(handle);
  }
}

long Scanner::ReadFully(int handle, unsigned char* into, std::size_t size) {
  std::size_t total = 0;
  while (total < size) {
    const long n = files_.Read(handle, into + total, size - total);
    if (n <= 0) break;  // a failed read counts as the end of the file
    total += static_cast<std::size_t>(n);
  }
  return static_cast<long>(total);
}

bool Scanner::LooksBinary(std::size_t length) const {
  const std::size_t examined = length < kBinaryTestBytes ? length : kBinaryTestBytes;
  int count = 0;
  for (std::size_t i = 0; i < examined; ++i) {
    if (buffer_[i] < kBinaryBelow || buffer_[i] >= kBinaryFrom) ++count;
  }
  return count >= kBinaryThreshold;
}

void Scanner::SetScanEnd(std::size_t data_end, bool short_read) {
  data_end_ = data_end;
  last_pass_ = short_read;
  scan_end_ = short_read ? data_end : data_end - kScanEndMargin;
}

void Scanner::Refill(int handle) {
  std::memmove(buffer_, buffer_ + kRefillBytes, kCarriedBytes);
  std::memset(buffer_ + kCarriedBytes, 0, sizeof buffer_ - kCarriedBytes);
  and_search_.MoveLineStartsBack(kRefillBytes);
  const long got = ReadFully(handle, buffer_ + kCarriedBytes, kRefillBytes);
  const std::size_t read = got > 0 ? static_cast<std::size_t>(got) : 0;
  pos_ -= kRefillBytes;
  SetScanEnd(kCarriedBytes + read, read < kRefillBytes);
}

bool Scanner::ScanPass() {
  break_limit_ = pos_ + kBreakDistance;
  while (pos_ < scan_end_) {
    switch (tables_.char_class[buffer_[pos_]]) {
      case kOrdinary:
        if (pos_ >= break_limit_) BreakLongLine();
        ++pos_;
        break;
      case kLineEnd:
        CheckInterrupt();
        EndLine();
        break;
      case kNul:
        CheckInterrupt();
        buffer_[pos_++] = 1;  // so that copies of the line are not cut short here
        break;
      default:
        CheckInterrupt();
        if (!TryMatch()) return false;
        break;
    }
  }
  return true;
}

// A line that runs past the break limit ends at the first blank of the next 59 bytes,
// unless a carriage return comes first.
void Scanner::BreakLongLine() {
  for (std::size_t i = pos_ + 1; i <= pos_ + kLookAheadBytes; ++i) {
    if (buffer_[i] == '\r') return;
    if (buffer_[i] == ' ') {
      buffer_[i] = '\r';
      return;
    }
  }
}

void Scanner::EndLine() {
  if (tables_.char_class[buffer_[pos_ + 1]] == kLineEnd) ++pos_;
  ++line_number_;
  output_.set_line_number(line_number_);
  and_search_.NextLine(pos_ + 1, line_number_, buffer_);
  break_limit_ = pos_ + kBreakDistance;
  ++pos_;
}

bool Scanner::Matches(int k, std::size_t p) {
  const char* pattern = tables_.patterns[k];
  const std::size_t length = tables_.pattern_lengths[k];
  for (std::size_t i = 0; i < length; ++i) {
    const auto want = static_cast<unsigned char>(pattern[i]);
    if (want == '.') continue;
    unsigned char ch = buffer_[p + i];
    if (options_.h) {
      ch &= 0x7F;
      buffer_[p + i] = ch;  // the stripped byte stays in the buffer
    }
    if (!options_.c) ch = FoldCase(ch);
    if (ch != want) return false;
  }
  return !(options_.w && tables_.word_char[buffer_[p + length]]);
}

Scanner::Stop Scanner::CopyHitLine(std::size_t p, std::size_t& stop) {
  const std::size_t start = and_search_.current().start;
  const std::size_t reach = p + kHitReach;
  // Bounded by the end of the data, not by the scan end: a pass stops 1,000 bytes early only
  // so that the text after it is at hand, and a line cut there would depend on where the
  // file's blocks happen to fall.
  const std::size_t limit = reach < data_end_ ? reach : data_end_;
  stop = start;
  while (stop < limit && buffer_[stop] != '\r' && buffer_[stop] != '\n') ++stop;
  std::size_t length = stop - start;
  if (length > kHitLineCapacity) length = kHitLineCapacity;
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char ch = buffer_[start + i];
    hit_line_[i] = ch == '\t' ? ' ' : ch;
  }
  hit_line_[length] = '\0';
  if (stop < limit) return Stop::kLineEnd;
  return stop == reach ? Stop::kReach : Stop::kDataEnd;
}

bool Scanner::TryMatch() {
  const std::size_t p = pos_;
  pos_ = p + 1;
  if (options_.w && p > 0 && tables_.word_char[buffer_[p - 1]]) return true;
  int found = 0;
  while (found < tried_patterns_ && !Matches(found, p)) ++found;
  if (found == tried_patterns_) return true;
  and_search_.current().mask |= tables_.term_mask[found];

  std::size_t stop = 0;
  switch (mode_) {
    case SearchMode::kWindow:
      and_search_.TestWindow(buffer_);
      return true;
    case SearchMode::kDocument:
      CopyHitLine(p, stop);
      return !and_search_.RecordDocumentHit(found, hit_line_);
    case SearchMode::kLineAnd:
    case SearchMode::kAnyTerm:
      break;
  }
  const Stop reason = CopyHitLine(p, stop);
  if (mode_ == SearchMode::kLineAnd &&
      and_search_.LineTermMask(hit_line_) != tables_.all_terms_mask) {
    return true;
  }
  output_.PrintHit(hit_line_);
  if (options_.f) return false;
  switch (reason) {
    case Stop::kLineEnd:
      pos_ = stop;  // handled as a line end next
      break;
    case Stop::kDataEnd:
      pos_ = stop;  // the pass ends
      break;
    case Stop::kReach:
      buffer_[stop] = '\r';  // the rest of the long line is scanned as a line of its own
      pos_ = stop;
      break;
  }
  return true;
}

}  // namespace sft
