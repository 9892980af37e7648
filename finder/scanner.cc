// The file's scan and its byte-by-byte pass: the plain form of the algorithm, one byte at a
// time, led by its class in the char class table.
#include "finder/scanner.h"

#include <cstring>

#include "finder/ascii.h"

namespace sft {

namespace {

// Closes the file on every way out of a scan, once the read-ahead has done with it.
class OpenFile {
 public:
  OpenFile(FileSystem& files, int handle, ReadAhead& reads)
      : files_(files), handle_(handle), reads_(reads) {}
  ~OpenFile() {
    reads_.End();
    files_.Close(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

 private:
  FileSystem& files_;
  int handle_;
  ReadAhead& reads_;
};

VectorIsa IsaFor(ScanMethod method) {
  const VectorIsa best = BestVectorIsa();
  if (method == ScanMethod::kFastBaseline) return VectorIsa::kBaseline;
  if (method == ScanMethod::kFastAvx2 && best == VectorIsa::kAvx512) return VectorIsa::kAvx2;
  return best;
}

}  // namespace

Scanner::Scanner(const ScannerSetup& setup)
    : tables_(setup.tables),
      options_(setup.options),
      output_(setup.output),
      err_(setup.err),
      files_(setup.files),
      interrupt_(setup.interrupt),
      method_(setup.method),
      isa_(IsaFor(setup.method)),
      and_search_(setup.tables, setup.options, setup.output),
      file_(setup.files, setup.read_on_own_thread) {}

void Scanner::ScanFile(const std::string& prefix, const std::string& name, RestOfFile* rest) {
  const int handle = files_.Open(prefix + name);
  if (handle < 0) {
    err_.Write("\n Some open failure");
    throw ExitRequest{1};
  }
  OpenFile open_file(files_, handle, file_);
  if (BeginFile(handle, prefix, name) &&
      (rest == nullptr || !rest->Scan(*this, handle, prefix + name))) {
    ScanPasses(handle, kNoSeam, nullptr);
  }
  // What was read before the failure has been scanned and reported; the rest is missing.
  if (read_failed_) ReportReadFailure(prefix + name);
}

bool Scanner::BeginFile(int handle, const std::string& prefix, const std::string& name) {
  StartFile(handle, prefix, name);
  std::memset(buffer_, 0, sizeof buffer_);
  const ReadResult first = ReadFully(handle, buffer_, kScanBufferSize);
  read_failed_ = first.failed;
  pass_ = 0;
  if (LooksBinary(first.bytes) && !options_.binary_files) {
    if (!options_.unix_output) output_.PrintLine("Hex file skipped");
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
    cursor_.break_limit = cursor_.pos + kBreakDistance;
    if (!(fast() ? FastPass() : ScanPass())) return PassesEnd::kFinished;
    if (last_pass_) return PassesEnd::kFileEnd;
    CarryOver();
    if (pass_ == seam_pass) {
      SaveSeam(*seam);
      return PassesEnd::kSeam;
    }
    ReadNextPass(handle);
  }
}

void Scanner::StartFile(int handle, const std::string& prefix, const std::string& name) {
  PrepareScan(handle);
  if (options_.unix_output) {
    output_.SetDisplayPrefix(PrintableName(name) + ":");
  } else {
    output_.PrintLine("+- Searching> " + PrintableName(prefix + name));
    output_.SetDisplayPrefix("");
  }
  cursor_ = ScanCursor{};
  output_.set_line_number(cursor_.line_number);
  and_search_.ResetWindowState();
}

void Scanner::PrepareScan(int handle) {
  mode_ = ModeOf(options_);
  tried_patterns_ = tables_.TriedPatternCount();
  if (fast()) {
    // The tables are fixed before the first file, so one set-up serves every file.
    if (!stops_ready_) stops_.Configure(tables_, options_, isa_);
    stops_ready_ = true;
    file_.Start(handle);
  }
}

void Scanner::StartLeadIn(int handle, std::uint64_t pass) {
  PrepareScan(handle);
  cursor_ = ScanCursor{};
  and_search_.ResetWindowState();
  std::memset(buffer_, 0, sizeof buffer_);
  const ReadResult first = ReadFully(handle, buffer_, kScanBufferSize);
  read_failed_ = first.failed;
  SetScanEnd(first.bytes, first.bytes < kScanBufferSize);
  pass_ = pass;
  if (pass == 0) return;
  // A pass ends at the first byte at or past its scan end, kScanEndMargin before the end of a
  // full buffer, and the refill moves that back by kRefillBytes. It ends past the scan end
  // only where its last step went past it: a line end taking the line end at the scan end
  // into a pair (one byte on), or a reported line whose copy stopped past it, at its line end
  // or its reach (at most kHitReach - 1 bytes on). Only the scan before can tell those.
  cursor_.pos = kScanBufferSize - kScanEndMargin - kRefillBytes;
  std::size_t start = cursor_.pos;
  while (start > 0 && tables_.char_class[buffer_[start - 1]] != kLineEnd) --start;
  cursor_.line_start = start;
  and_search_.current().start = start;
}

bool Scanner::GuessedSeam(PassSeam& seam) const {
  if (data_end_ < kCarriedBytes || read_failed_) return false;
  SaveSeam(seam);
  return true;
}

void Scanner::SaveSeam(PassSeam& seam) const {
  seam.pass = pass_;
  seam.cursor = cursor_;
  std::memcpy(seam.carried, buffer_, kCarriedBytes);
  seam.windows = and_search_.SaveWindows();
}

void Scanner::ResumeAt(int handle, const PassSeam& seam) {
  PrepareScan(handle);
  and_search_.LoadWindows(seam.windows);
  cursor_ = seam.cursor;
  pass_ = seam.pass;
  std::memcpy(buffer_, seam.carried, kCarriedBytes);
  ReadNextPass(handle);
}

ReadResult Scanner::ReadFully(int handle, unsigned char* into, std::size_t size) {
  if (fast()) return file_.Read(into, size);
  ReadResult result;
  while (result.bytes < size) {
    const long n = files_.Read(handle, into + result.bytes, size - result.bytes);
    if (n <= 0) {
      result.failed = n < 0;
      break;
    }
    result.bytes += static_cast<std::size_t>(n);
  }
  return result;
}

void Scanner::ReportReadFailure(const std::string& path) {
  err_.Write("\n Some read failure in " + PrintableName(path));
  throw ExitRequest{1};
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

void Scanner::CarryOver() {
  std::memmove(buffer_, buffer_ + kRefillBytes, kCarriedBytes);
  and_search_.MoveLineStartsBack(kRefillBytes);
  cursor_.MoveBack(kRefillBytes);
  ++pass_;
}

void Scanner::ReadNextPass(int handle) {
  const ReadResult result = ReadFully(handle, buffer_ + kCarriedBytes, kRefillBytes);
  const std::size_t read = result.bytes;
  read_failed_ = result.failed;
  // Everything after the data is 0, as if the buffer had been cleared before the read.
  std::memset(buffer_ + kCarriedBytes + read, 0, sizeof buffer_ - kCarriedBytes - read);
  SetScanEnd(kCarriedBytes + read, read < kRefillBytes);
}

bool Scanner::ScanPass() {
  while (cursor_.pos < scan_end_) {
    if (!Step()) return false;
  }
  return true;
}

bool Scanner::Step() {
  switch (tables_.char_class[buffer_[cursor_.pos]]) {
    case kOrdinary:
      if (cursor_.pos >= cursor_.break_limit) BreakLongLine(buffer_, cursor_.pos);
      ++cursor_.pos;
      return true;
    case kLineEnd:
      CheckInterrupt();
      EndLine();
      return true;
    case kNul:
      CheckInterrupt();
      buffer_[cursor_.pos++] = 1;  // so that copies of the line are not cut short here
      return true;
    default:
      CheckInterrupt();
      return TryMatch();
  }
}

// A line end: the cursor moves on to the next line, and the ring of lines with it.
void Scanner::EndLine() {
  cursor_.PassLineEnd(tables_.char_class[buffer_[cursor_.pos + 1]] == kLineEnd);
  output_.set_line_number(cursor_.line_number);
  and_search_.NextLine(cursor_.line_start, cursor_.line_number, buffer_);
}

bool Scanner::TryMatch() {
  const std::size_t p = cursor_.pos++;
  if (options_.whole_words && p > 0 && tables_.word_char[buffer_[p - 1]]) return true;
  int found = 0;
  while (found < tried_patterns_ && !Matches(found, p)) ++found;
  if (found == tried_patterns_) return true;
  return ActOnFind(p, found);
}

bool Scanner::Matches(int k, std::size_t p) {
  const char* pattern = tables_.patterns[k];
  const std::size_t length = tables_.pattern_lengths[k];
  for (std::size_t i = 0; i < length; ++i) {
    const auto want = static_cast<unsigned char>(pattern[i]);
    if (want == '.') continue;
    unsigned char ch = buffer_[p + i];
    if (options_.strip_eighth_bit) {
      ch &= 0x7F;
      buffer_[p + i] = ch;  // the stripped byte stays in the buffer
    }
    if (!options_.case_sensitive) ch = ToAsciiLower(ch);
    if (ch != want) return false;
  }
  return !(options_.whole_words && tables_.word_char[buffer_[p + length]]);
}

bool Scanner::ActOnFind(std::size_t p, int found) {
  and_search_.current().mask |= tables_.term_mask[found];
  output_.set_line_number(cursor_.line_number);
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
  if (mode_ == SearchMode::kLineAnd && fast() && !MayHoldAllTerms(p, found)) return true;
  const Stop reason = CopyHitLine(p, stop);
  if (mode_ == SearchMode::kLineAnd &&
      and_search_.LineTermMask(hit_line_) != tables_.all_terms_mask) {
    return true;
  }
  output_.PrintHit(hit_line_, sizeof hit_line_);
  if (options_.first_line_only) return false;
  // The rest of the line is skipped: the scan goes on at the line end, or after the data, or
  // at the reach, which ends the line so that its rest is scanned as a line of its own.
  if (reason == Stop::kReach) buffer_[stop] = '\r';
  cursor_.pos = stop;
  return true;
}

Scanner::Stop Scanner::CopyHitLine(std::size_t p, std::size_t& stop) {
  const std::size_t start = cursor_.line_start;
  const std::size_t reach = p + kHitReach;
  // Bounded by the end of the data, not by the scan end: a pass stops 1,000 bytes early only
  // so that the text after it is at hand, and a line cut there would depend on where the
  // file's blocks happen to fall.
  const std::size_t limit = reach < data_end_ ? reach : data_end_;
  if (fast()) {
    // The scan has come to p through the line, and every line end it meets ends the line:
    // none stands before p, so a long line is not searched again from its start at each find.
    stop = FindLineEndFast(p > start ? p : start, limit);
  } else {
    stop = start;
    while (stop < limit && buffer_[stop] != '\r' && buffer_[stop] != '\n') ++stop;
  }
  std::size_t length = stop - start;
  if (length > kHitLineCapacity) length = kHitLineCapacity;
  if (fast()) {
    CopyLineFast(start, length);
  } else {
    for (std::size_t i = 0; i < length; ++i) {
      const unsigned char ch = buffer_[start + i];
      hit_line_[i] = ch == '\t' ? ' ' : ch;
    }
  }
  hit_line_[length] = '\0';
  if (stop < limit) return Stop::kLineEnd;
  return stop == reach ? Stop::kReach : Stop::kDataEnd;
}

}  // namespace sft
