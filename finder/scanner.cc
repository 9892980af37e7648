#include "scanner.h"

#include <cstring>

#include "ascii.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sft {

namespace {

ScanMethod g_scan_method = ScanMethod::kFast;

static_assert(kScanGuardBytes >= StopFinder::kBlock + StopFinder::kReadsPast,
              "a stop search from the last byte of the data stays inside the buffer");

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

void SetScanMethod(ScanMethod method) {
  g_scan_method = method;
}

void ReadAhead::Start(int handle) {
  handle_ = handle;
  ended_ = false;
  used_ = 0;
  held_ = 0;
}

std::size_t ReadAhead::Read(unsigned char* into, std::size_t size) {
  std::size_t total = 0;
  while (total < size) {
    if (used_ == held_) {
      if (ended_) break;
      const long n = files_.Read(handle_, block_, kBlockSize);
      if (n <= 0) {  // a failed read counts as the end of the file
        ended_ = true;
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
  return total;
}

Scanner::Scanner(const QueryTables& tables, const OptionSet& options, Output& output, Stream& err,
                 FileSystem& files)
    : tables_(tables),
      options_(options),
      output_(output),
      err_(err),
      files_(files),
      and_search_(tables, options, output),
      file_(files) {}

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
  method_ = g_scan_method;
  if (method_ != ScanMethod::kByteByByte) {
    VectorIsa isa = BestVectorIsa();
    if (method_ == ScanMethod::kFastSse2) isa = VectorIsa::kSse2;
    if (method_ == ScanMethod::kFastAvx2 && isa == VectorIsa::kAvx512) isa = VectorIsa::kAvx2;
    // The tables are fixed before the first file, so one set-up serves every file.
    if (!stops_ready_ || isa != stops_isa_) stops_.Configure(tables_, options_, isa);
    stops_ready_ = true;
    stops_isa_ = isa;
    file_.Start(handle);
  }

  if (options_.unix_output) {
    output_.SetDisplayPrefix(name + ":");
  } else {
    output_.PrintLine("+- Searching> " + path);
    output_.SetDisplayPrefix("");
  }
  line_number_ = 1;
  output_.set_line_number(line_number_);
  and_search_.ResetWindowState();

  std::memset(buffer_, 0, sizeof buffer_);
  const std::size_t length = ReadFully(handle, buffer_, kScanBufferSize);
  if (LooksBinary(length) && !options_.binary_files) {
    if (!options_.unix_output) output_.PrintLine("Hex file skipped");
    return;
  }
  pos_ = 0;
  SetScanEnd(length, length < kScanBufferSize);
  const bool fast = method_ != ScanMethod::kByteByByte;
  for (;;) {
    if (!(fast ? FastPass() : ScanPass())) return;
    if (last_pass_) return;
    Refill(handle);
  }
}

std::size_t Scanner::ReadFully(int handle, unsigned char* into, std::size_t size) {
  if (method_ != ScanMethod::kByteByByte) return file_.Read(into, size);
  std::size_t total = 0;
  while (total < size) {
    const long n = files_.Read(handle, into + total, size - total);
    if (n <= 0) break;  // a failed read counts as the end of the file
    total += static_cast<std::size_t>(n);
  }
  return total;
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
  and_search_.MoveLineStartsBack(kRefillBytes);
  const std::size_t read = ReadFully(handle, buffer_ + kCarriedBytes, kRefillBytes);
  // Everything after the data is 0, as if the buffer had been cleared before the read.
  std::memset(buffer_ + kCarriedBytes + read, 0, sizeof buffer_ - kCarriedBytes - read);
  pos_ -= kRefillBytes;
  SetScanEnd(kCarriedBytes + read, read < kRefillBytes);
}

bool Scanner::ScanPass() {
  break_limit_ = pos_ + kBreakDistance;
  while (pos_ < scan_end_) {
    if (!Step()) return false;
  }
  return true;
}

inline bool Scanner::Step() {
  switch (tables_.char_class[buffer_[pos_]]) {
    case kOrdinary:
      if (pos_ >= break_limit_) BreakLongLine();
      ++pos_;
      return true;
    case kLineEnd:
      CheckInterrupt();
      EndLine();
      return true;
    case kNul:
      CheckInterrupt();
      buffer_[pos_++] = 1;  // so that copies of the line are not cut short here
      return true;
    default:
      CheckInterrupt();
      return TryMatch();
  }
}

namespace {

unsigned CountBits(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<unsigned>((bits * 0x0101010101010101) >> 56);
}

std::size_t LowestBit(std::uint64_t bits) {
  return static_cast<std::size_t>(__builtin_ctzll(bits));
}

std::size_t HighestBit(std::uint64_t bits) {
  return 63 - static_cast<std::size_t>(__builtin_clzll(bits));
}

// The first carriage return or line feed in buffer[from] to buffer[limit - 1], or limit.
// Reads up to 15 bytes past limit, which the buffer's guard bytes allow.
std::size_t FindLineEnd(const unsigned char* buffer, std::size_t from, std::size_t limit) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (std::size_t at = from; at < limit; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + at));
    const auto ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
    if (ends != 0) {
      const std::size_t end = at + static_cast<std::size_t>(__builtin_ctz(ends));
      return end < limit ? end : limit;
    }
  }
  return limit;
#else
  while (from < limit && buffer[from] != '\r' && buffer[from] != '\n') ++from;
  return from;
#endif
}

// How the line test sees a byte of the copied line: a TAB is a blank in the copy; with
// option h the eighth bit is cleared; unless the search is case-sensitive, capitals are small.
unsigned char AsLineTestSees(unsigned char ch, bool fold, bool strip) {
  if (ch == '\t') ch = ' ';
  if (strip) ch &= 0x7F;
  return fold ? ToAsciiLower(ch) : ch;
}

// Whether `pattern` may stand in text[0] to text[length - 1] as the line test would see those
// bytes (AsLineTestSees), its period meaning a period. Reads up to 15 + 31 bytes past the
// end, which the scan buffer's guard allows.
bool MayContain(const unsigned char* text, std::size_t length, const unsigned char* pattern,
                std::size_t pattern_length, bool fold, bool strip) {
  if (pattern_length == 0 || pattern_length > length) return pattern_length == 0;
  const std::size_t last_start = length - pattern_length;  // the last place a match may start
  const auto matches_at = [&](std::size_t at) {
    for (std::size_t i = 0; i < pattern_length; ++i) {
      if (AsLineTestSees(text[at + i], fold, strip) != pattern[i]) return false;
    }
    return true;
  };
#if defined(__SSE2__)
  // First and last characters compared 16 places at a time on a view of the bytes that lets
  // through everything the line test could take for them (bit 5 set stands for both cases).
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i tab_to_blank = _mm_set1_epi8('\t' ^ ' ');
  const __m128i keep = _mm_set1_epi8(static_cast<char>(strip ? 0x7F : 0xFF));
  const std::uint8_t fold_bit = fold ? 0x20 : 0;
  const __m128i fold_all = _mm_set1_epi8(static_cast<char>(fold_bit));
  const auto view = [&](const unsigned char* at) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    bytes = _mm_xor_si128(bytes, _mm_and_si128(_mm_cmpeq_epi8(bytes, tab), tab_to_blank));
    return _mm_or_si128(_mm_and_si128(bytes, keep), fold_all);
  };
  const __m128i first = _mm_set1_epi8(static_cast<char>(pattern[0] | fold_bit));
  const __m128i last = _mm_set1_epi8(static_cast<char>(pattern[pattern_length - 1] | fold_bit));
  for (std::size_t at = 0; at <= last_start; at += 16) {
    auto places = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(view(text + at), first),
                      _mm_cmpeq_epi8(view(text + at + pattern_length - 1), last))));
    if (last_start - at < 15) places &= (2u << (last_start - at)) - 1;
    while (places != 0) {
      if (matches_at(at + static_cast<std::size_t>(__builtin_ctz(places)))) return true;
      places &= places - 1;
    }
  }
  return false;
#else
  for (std::size_t at = 0; at <= last_start; ++at) {
    if (matches_at(at)) return true;
  }
  return false;
#endif
}

// Copies `length` bytes with each TAB made a blank. Reads and writes up to 15 bytes more,
// which the scan buffer's guard and the copy's padding allow.
void CopyTabsAsBlanks(const unsigned char* from, std::size_t length, unsigned char* to) {
#if defined(__SSE2__)
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i blank_for_tab = _mm_set1_epi8(' ' ^ '\t');
  for (std::size_t i = 0; i < length; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i tabs = _mm_cmpeq_epi8(bytes, tab);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                     _mm_xor_si128(bytes, _mm_and_si128(tabs, blank_for_tab)));
  }
#else
  for (std::size_t i = 0; i < length; ++i) to[i] = from[i] == '\t' ? ' ' : from[i];
#endif
}

}  // namespace

// The pass of ScanPass, with the same effect on every byte. Between two stops of the stop
// search lie only ordinary bytes and, unless option h is on, possible match starts where no
// pattern fits; neither does anything as long as it stands before the break limit. From the
// break limit on, every byte goes through Step until the line has ended.
//
// Outside window mode only the current line's start is ever read from the ring (to copy a
// reported line), so line ends need not move it: a group of line ends with nothing between
// them is counted at once.
//
// The scan state lives in locals here and is handed to the members only around the calls
// that use them.
bool Scanner::FastPass() {
  const bool windows = mode_ == SearchMode::kWindow;
  const bool strip = options_.strip_eighth_bit != 0;
  const std::uint8_t* const char_class = tables_.char_class;
  unsigned char* const buffer = buffer_;
  const std::size_t scan_end = scan_end_;
  std::size_t pos = pos_;
  std::size_t break_limit = pos + kBreakDistance;
  std::uint64_t line_number = line_number_;
  std::size_t line_start = and_search_.current().start;
  const auto hand_over = [&] {
    pos_ = pos;
    break_limit_ = break_limit;
    line_number_ = line_number;
    output_.set_line_number(line_number);
    if (!windows) and_search_.current().start = line_start;
  };
  const auto take_back = [&] {
    pos = pos_;
    break_limit = break_limit_;
    line_number = line_number_;
    line_start = and_search_.current().start;
  };

  // Set where bytes at or past the break limit wait for Step; the quiet-block search takes
  // such bytes itself, but a block with other stops leaves them here.
  bool stepping = false;
  while (pos < scan_end) {
    if (pos >= break_limit && (windows || stepping)) {
      hand_over();
      const bool go_on = Step();
      take_back();
      if (!go_on) return false;
      continue;
    }
    stepping = false;
    StopMasks found;
    if (windows && and_search_.window_pending()) {
      found = stops_.Stops(buffer + pos);
    } else {
      // In window mode the ring follows afterwards, from the starts of the last 16 lines:
      // with no window waiting, a line end does nothing else to it.
      std::size_t recent[QuietScan::kRecentLines];
      QuietScan quiet{pos, break_limit, line_start, line_number, windows ? recent : nullptr, 0};
      const QuietEnd at = stops_.SkipQuietBlocks(buffer, scan_end, quiet, &g_interrupt_requested);
      for (std::size_t i = quiet.recorded > QuietScan::kRecentLines
                               ? quiet.recorded - QuietScan::kRecentLines
                               : 0;
           i < quiet.recorded; ++i) {
        and_search_.NextLine(recent[i % QuietScan::kRecentLines], line_number + i + 1, buffer);
      }
      pos = quiet.pos;
      break_limit = quiet.break_limit;
      line_start = quiet.line_start;
      line_number = quiet.line_number;
      if (!at.at_block) continue;
      found = at.masks;
    }
    const std::size_t base = pos;
    const std::size_t span =
        scan_end - base < StopFinder::kBlock ? scan_end - base : StopFinder::kBlock;
    const std::uint64_t in_span =
        span < StopFinder::kBlock ? (std::uint64_t{1} << span) - 1 : ~std::uint64_t{0};
    std::uint64_t ends = found.line_ends & in_span;
    std::uint64_t others = found.others & in_span;
    // Stops are handled in order until the block is done or a stop changed the text ahead,
    // which calls for a new search from the scan position.
    for (;;) {
      if (!windows && ends != 0) {
        // The line ends before the next other stop, at once where each is one or two bytes
        // and the group does not end right before that stop (where a pair might go on).
        const std::size_t until = others != 0 ? LowestBit(others) : span;
        const std::uint64_t group = until < 64 ? ends & ((std::uint64_t{1} << until) - 1) : ends;
        const std::size_t free_until = pos > break_limit ? pos : break_limit;
        if (group != 0 && base + LowestBit(group) <= free_until &&
            (group & (group >> 1) & (group >> 2)) == 0 && ((group >> (until - 1)) & 1) == 0) {
          CheckInterrupt();
          line_number += CountBits(group & ~(group << 1));
          const std::size_t last = base + HighestBit(group);
          line_start = last + 1;
          break_limit = last + kBreakDistance;
          pos = last + 1;
          ends &= ~group;
        }
      }
      const std::uint64_t stops = ends | others;
      const std::size_t next = stops != 0 ? base + LowestBit(stops) : base + span;
      const std::size_t free_until = pos > break_limit ? pos : break_limit;
      if (next > free_until) {
        pos = free_until;  // the bytes from the break limit on need Step
        stepping = true;
        break;
      }
      pos = next;
      if (stops == 0) break;
      bool text_changed = false;
      switch (char_class[buffer[pos]]) {
        case kOrdinary:  // does something only from the break limit on: a look-ahead
          if (pos >= break_limit) {
            hand_over();
            BreakLongLine();
            text_changed = true;
          }
          ++pos;
          break;
        case kLineEnd:
          CheckInterrupt();
          if (windows) {
            hand_over();
            EndLine();
            take_back();
            break;
          }
          if (char_class[buffer[pos + 1]] == kLineEnd) ++pos;
          ++line_number;
          line_start = pos + 1;
          break_limit = pos + kBreakDistance;
          ++pos;
          break;
        case kNul:
          CheckInterrupt();
          buffer[pos++] = 1;  // so that copies of the line are not cut short here
          break;
        default: {
          CheckInterrupt();
          const std::size_t p = pos;
          hand_over();
          const bool go_on = strip ? TryMatch() : TryMatchFast();
          take_back();
          if (!go_on) return false;
          // Stripping the eighth bit may make line ends or NULs; a reported line moves the
          // scan to its end, which may be a carriage return written there.
          text_changed = strip || pos != p + 1;
          break;
        }
      }
      if (text_changed || pos >= base + span) break;
      const std::uint64_t passed = ~std::uint64_t{0} << (pos - base);
      ends &= passed;
      others &= passed;
    }
  }
  hand_over();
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
    if (options_.strip_eighth_bit) {
      ch &= 0x7F;
      buffer_[p + i] = ch;  // the stripped byte stays in the buffer
    }
    if (!options_.case_sensitive) ch = ToAsciiLower(ch);
    if (ch != want) return false;
  }
  return !(options_.whole_words && tables_.word_char[buffer_[p + length]]);
}

// The line test of the AND search finds a pattern only where all its characters stand one
// after the other in the copied line, compared as it compares them (the period as a period).
// So when some term has no alternative that may stand so in the line, the test is sure to
// fail, and this much quicker look at the line in the buffer tells so before any copy. The
// terms other than the one just found are looked at first: they are the likely missing ones.
bool Scanner::MayHoldAllTerms(std::size_t p, int found) const {
  // The bytes the copy would take (CopyHitLine), NULs and all: the line test stops at the
  // first NUL, so looking further can only let more through.
  const std::size_t start = and_search_.current().start;
  const std::size_t reach = p + kHitReach;
  const std::size_t limit = reach < data_end_ ? reach : data_end_;
  std::size_t length = FindLineEnd(buffer_, start, limit) - start;
  if (length > kHitLineCapacity) length = kHitLineCapacity;
  const bool fold = options_.case_sensitive == 0;
  const bool strip = options_.strip_eighth_bit != 0;
  std::uint16_t present = 0;
  for (const bool found_term : {false, true}) {
    for (int k = 0; k < tried_patterns_; ++k) {
      const std::uint16_t term = tables_.term_mask[k];
      if ((present & term) != 0 || (term == tables_.term_mask[found]) != found_term) continue;
      const auto* pattern = reinterpret_cast<const unsigned char*>(tables_.patterns[k]);
      if (MayContain(buffer_ + start, length, pattern, tables_.pattern_lengths[k], fold, strip)) {
        present |= term;
      }
    }
    if (!found_term && (present | tables_.term_mask[found]) != tables_.all_terms_mask) {
      return false;
    }
  }
  return present == tables_.all_terms_mask;
}

Scanner::Stop Scanner::CopyHitLine(std::size_t p, std::size_t& stop) {
  const std::size_t start = and_search_.current().start;
  const std::size_t reach = p + kHitReach;
  // Bounded by the end of the data, not by the scan end: a pass stops 1,000 bytes early only
  // so that the text after it is at hand, and a line cut there would depend on where the
  // file's blocks happen to fall.
  const std::size_t limit = reach < data_end_ ? reach : data_end_;
  std::size_t length = 0;
  if (method_ == ScanMethod::kByteByByte) {
    stop = start;
    while (stop < limit && buffer_[stop] != '\r' && buffer_[stop] != '\n') ++stop;
    length = stop - start;
    if (length > kHitLineCapacity) length = kHitLineCapacity;
    for (std::size_t i = 0; i < length; ++i) {
      const unsigned char ch = buffer_[start + i];
      hit_line_[i] = ch == '\t' ? ' ' : ch;
    }
  } else {
    stop = FindLineEnd(buffer_, start, limit);
    length = stop - start;
    if (length > kHitLineCapacity) length = kHitLineCapacity;
    CopyTabsAsBlanks(buffer_ + start, length, hit_line_);
  }
  hit_line_[length] = '\0';
  if (stop < limit) return Stop::kLineEnd;
  return stop == reach ? Stop::kReach : Stop::kDataEnd;
}

bool Scanner::TryMatch() {
  const std::size_t p = pos_;
  pos_ = p + 1;
  if (options_.whole_words && p > 0 && tables_.word_char[buffer_[p - 1]]) return true;
  int found = 0;
  while (found < tried_patterns_ && !Matches(found, p)) ++found;
  if (found == tried_patterns_) return true;
  return ActOnFind(p, found);
}

// Without option h a pattern whose first character does not fit cannot match and trying it
// changes nothing, so only the others are tried, in table order as always.
bool Scanner::TryMatchFast() {
  const std::size_t p = pos_;
  pos_ = p + 1;
  if (options_.whole_words && p > 0 && tables_.word_char[buffer_[p - 1]]) return true;
  unsigned candidates = stops_.PatternsStartingWith(buffer_[p]);
  while (candidates != 0) {
    const int k = __builtin_ctz(candidates);
    if (Matches(k, p)) return ActOnFind(p, k);
    candidates &= candidates - 1;
  }
  return true;
}

bool Scanner::ActOnFind(std::size_t p, int found) {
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
  if (mode_ == SearchMode::kLineAnd && method_ != ScanMethod::kByteByByte &&
      !MayHoldAllTerms(p, found)) {
    return true;
  }
  const Stop reason = CopyHitLine(p, stop);
  if (mode_ == SearchMode::kLineAnd &&
      and_search_.LineTermMask(hit_line_) != tables_.all_terms_mask) {
    return true;
  }
  output_.PrintHit(hit_line_);
  if (options_.first_line_only) return false;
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
