#include "finder/output/output.h"

#include <cstring>

#include "finder/base/always_inline.h"
#include "finder/base/bounds.h"
#include "finder/simd/baseline_lanes.h"

namespace sft {

namespace {

constexpr int kCtrlC = 3;

// Decimal digits of n, lowest first, then reversed; returns the count written.
std::size_t FormatNumber(std::uint64_t n, char* out) {
  std::size_t count = 0;
  do {
    out[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  for (std::size_t i = 0; i < count / 2; ++i) std::swap(out[i], out[count - 1 - i]);
  return count;
}

}  // namespace

void Output::Configure(const OptionSet& options, bool stdout_is_file) {
  copy_to_screen_ = stdout_is_file && options.copy_to_screen;
  counts_rows_ = !stdout_is_file || copy_to_screen_;
  numbers_ = options.line_numbers != 0;
  strip_high_ = options.strip_eighth_bit != 0;
  // Only counted rows lead to a pause. Otherwise the terminal is left alone: keys typed
  // ahead stay for the shell, and a pager that reads this output keeps the modes it sets.
  // An Output that records its lines for another thread to write has no keyboard to take.
  if (counts_rows_ && keyboard_ != nullptr) keyboard_->Take();
}

void Output::SetDisplayPrefix(std::string_view prefix) {
  prefix_length_ = prefix.size() < kPrefixCapacity ? prefix.size() : kPrefixCapacity;
  std::memcpy(prefix_, prefix.data(), prefix_length_);
  prefix_[prefix_length_] = '\0';
  prefix_has_line_feed_ = std::memchr(prefix_, '\n', prefix_length_) != nullptr;
}

void Output::FinishHitsFor(const Output& writer) {
  if (hit_recorder_ == nullptr || !writer.WritesLinesAsTheyAre()) return;
  if (!writer.numbers_) {
    finishes_hits_ = true;
    SetDisplayPrefix(std::string_view(writer.prefix_, writer.prefix_length_));
  } else if (writer.WritesHitsStraight()) {
    // Formatted here without prefix or number, which the writer adds.
    numbers_after_ = true;
    numbers_ = false;
    SetDisplayPrefix("");
  }
}

void Output::WriteNumberedHit(std::uint64_t number, std::string_view after) {
  if (after.size() > kHitReadable + 2) after = after.substr(0, kHitReadable + 2);
  static_assert(kPrefixCapacity + kNumberRoom + kHitReadable + 2 <= Stream::kMostReserved);
  char* line = out_->Reserve(kPrefixCapacity + kNumberRoom + kHitReadable + 2);
  std::memcpy(line, prefix_, prefix_length_);
  std::size_t n = prefix_length_;
  n += FormatNumber(number, line + n);
  std::memcpy(line + n, after.data(), after.size());
  out_->Commit(n + after.size());
}

void Output::Pause() {
  while (keyboard_->PeekKey() != -1) keyboard_->TakeKey();
  out_->Flush();
  err_->Write("-- More --");
  err_->Flush();
  keyboard_->WaitForKey();
  // Either way the prompt is closed with a line end: after Ctrl-C the shell's prompt starts on
  // a fresh line.
  const bool stop = interrupt_.Requested() || keyboard_->PeekKey() == kCtrlC;
  err_->EndLine();
  err_->Flush();
  if (stop) throw ExitRequest{1};
  page_line_count_ = 0;
}

void Output::WriteLine(std::string_view text) {
  if (page_line_count_ >= kPageLines && keyboard_ != nullptr && keyboard_->Present()) Pause();
  // Capped just past a page, so that the count cannot run away without a terminal to pause.
  if (counts_rows_ && page_line_count_ <= kPageLines) {
    page_line_count_ += text.size() > kScreenWidth ? 2 : 1;
  }
  out_->WriteLine(text);
  if (copy_to_screen_) err_->WriteLine(text);
}

// Inlined into both ways of PrintHit, where a work buffer of known size lets the prefix's copy
// be checked.
SFT_ALWAYS_INLINE std::size_t Output::FormatHit(const unsigned char* text, std::size_t readable,
                                                char* line) const {
  std::size_t n = 0;
  std::memcpy(line, prefix_, prefix_length_);
  n += prefix_length_;
  if (numbers_) {
    n += FormatNumber(line_number_, line + n);
    line[n++] = ':';
  }
  // The text ends at the first NUL, line feed or carriage return, and is cut to 79 characters.
  std::size_t length = 0;
  if (readable >= kHitReadable) {
    static_assert(kHitReadable % BaselineLanes::kWidth == 0);
    auto* into = reinterpret_cast<unsigned char*>(line + n);
    length = kPrintedTextLength;
    for (std::size_t i = 0; i < kHitReadable; i += BaselineLanes::kWidth) {
      const BaselineLanes::Vec bytes = BaselineLanes::Load(text + i);
      BaselineLanes::Store(into + i, bytes);
      const std::uint32_t ends = BaselineLanes::Mask(BaselineLanes::Any(
          BaselineLanes::LineEnds(bytes), BaselineLanes::Eq(bytes, BaselineLanes::Splat(0))));
      if (ends != 0) {
        const std::size_t end = i + static_cast<std::size_t>(__builtin_ctz(ends));
        if (end < length) length = end;
        break;
      }
    }
  } else {
    while (length < kPrintedTextLength && text[length] != '\0' && text[length] != '\n' &&
           text[length] != '\r') {
      line[n + length] = static_cast<char>(text[length]);
      ++length;
    }
  }
  n += length;
  if (strip_high_) {
    // A stripped byte 128 becomes NUL, which ends the line as any NUL does.
    std::size_t kept = 0;
    while (kept < n && (line[kept] & 0x7F) != 0) {
      line[kept] = static_cast<char>(line[kept] & 0x7F);
      ++kept;
    }
    n = kept;
  }
  return n;
}

void Output::PrintHit(const unsigned char* text) {
  PrintHit(text, 0);
}

void Output::PrintHit(const unsigned char* text, std::size_t readable) {
  if (lines_to_skip_ > 0) {
    --lines_to_skip_;
    return;
  }
  if (finishes_hits_) {
    RecordFinishedHit(text, readable);
    return;
  }
  if (numbers_after_) {
    RecordNumberedHit(text, readable);
    return;
  }
  if (hit_recorder_ != nullptr) {
    std::size_t length = 0;
    while (length < kPrintedTextLength && text[length] != '\0' && text[length] != '\n' &&
           text[length] != '\r') {
      ++length;
    }
    hit_recorder_->RecordHit(line_number_,
                             std::string_view(reinterpret_cast<const char*>(text), length));
    return;
  }
  if (WritesHitsStraight()) {
    static_assert(kHitLineRoom + 2 <= Stream::kMostReserved);
    char* line = out_->Reserve(kHitLineRoom + 2);
    const std::size_t n = FormatHit(text, readable, line);
    line[n] = '\r';
    line[n + 1] = '\n';
    out_->Commit(n + 2);
    return;
  }
  char line[kHitLineRoom];
  PassLine(std::string_view(line, FormatHit(text, readable, line)));
}

// The bytes the writer's stream would make of the line: with option h a stripped byte may be
// a line feed, and a display prefix may hold one, which the stream writes as CR LF.
void Output::RecordFinishedHit(const unsigned char* text, std::size_t readable) {
  char line[kHitLineRoom];
  const std::size_t n = FormatHit(text, readable, line);
  char bytes[2 * kHitLineRoom + 2];
  hit_recorder_->RecordFinishedHit(
      std::string_view(bytes, TranslateLine(std::string_view(line, n), bytes)));
}

// The colon after the number, the cut text and the line end.
void Output::RecordNumberedHit(const unsigned char* text, std::size_t readable) {
  char after[1 + kHitLineRoom + 2];
  after[0] = ':';
  const std::size_t n = 1 + FormatHit(text, readable, after + 1);
  after[n] = '\r';
  after[n + 1] = '\n';
  hit_recorder_->RecordNumberedHit(line_number_, std::string_view(after, n + 2));
}

}  // namespace sft
