// The steps of the algorithm at one byte, as both forms of the scan take them: the byte led by
// its class, a possible match start tried against the patterns in table order, and a find
// acted on by search mode. The byte-by-byte scan takes every byte through them; the fast scan
// only the bytes its stop search does not step over.
//
// `Form` is the form of the scan (CRTP), which finds and copies a reported line in its own way:
//   std::size_t FindHitLineEnd(std::size_t start, std::size_t p, std::size_t limit) const;
//     the first carriage return or line feed from `start` on, or `limit`; the scan has come to
//     the find at p through the line, so a form may look from p on;
//   void CopyHitText(std::size_t start, std::size_t length);
//     the `length` bytes from `start` into the hit line, each TAB made a blank;
//   bool MayPassLineTest(std::size_t p, int found) const;
//     false only where the line of a line-AND find at p cannot pass the line test, so that
//     no copy is made for it.
#pragma once

#include <cstddef>

#include "finder/base/ascii.h"
#include "finder/scan/scanner.h"

namespace sft {

template <class Form>
class ScanSteps : public Scanner {
 protected:
  using Scanner::Scanner;

  // Handles the byte at the scan position and moves on. Each of these returns false when the
  // file is finished early.
  bool Step();
  // Handles a possible match start at the scan position.
  bool TryMatch();
  bool Matches(int k, std::size_t p);
  // What a find of pattern `found` at p leads to.
  bool ActOnFind(std::size_t p, int found);
  CopyEnd CopyHitLine(std::size_t p, std::size_t& end);
  // How the copied hit line fares: it fails the line test of a line-AND search, or is
  // reported, as the last of the file where the sink wants no more or option f is set.
  enum class Report { kFailed, kReported, kLast };
  Report ReportHitLine();

 private:
  Form& form() { return static_cast<Form&>(*this); }
};

template <class Form>
bool ScanSteps<Form>::Step() {
  ScanCursor& c = buffer_.cursor;
  switch (tables_.char_class[buffer_.bytes[c.pos]]) {
    case kOrdinary:
      if (c.pos >= c.break_limit) BreakLongLine(buffer_.bytes, c.pos);
      ++c.pos;
      return true;
    case kLineEnd:
      CheckInterrupt();
      EndLine();
      return true;
    case kNul:
      CheckInterrupt();
      buffer_.bytes[c.pos++] = 1;  // so that copies of the line are not cut short here
      return true;
    default:
      CheckInterrupt();
      return TryMatch();
  }
}

template <class Form>
bool ScanSteps<Form>::TryMatch() {
  const std::size_t p = buffer_.cursor.pos++;
  if (options_.whole_words && p > 0 && tables_.word_char[buffer_.bytes[p - 1]]) return true;
  int found = 0;
  while (found < tried_patterns_ && !Matches(found, p)) ++found;
  if (found == tried_patterns_) return true;
  return ActOnFind(p, found);
}

template <class Form>
bool ScanSteps<Form>::Matches(int k, std::size_t p) {
  const char* pattern = tables_.patterns[k];
  const std::size_t length = tables_.pattern_lengths[k];
  for (std::size_t i = 0; i < length; ++i) {
    const auto want = static_cast<unsigned char>(pattern[i]);
    if (want == '.') continue;
    unsigned char ch = buffer_.bytes[p + i];
    if (options_.strip_eighth_bit) {
      ch &= 0x7F;
      buffer_.bytes[p + i] = ch;  // the stripped byte stays in the buffer
    }
    if (!options_.case_sensitive) ch = ToAsciiLower(ch);
    if (ch != want) return false;
  }
  return !(options_.whole_words && tables_.word_char[buffer_.bytes[p + length]]);
}

template <class Form>
bool ScanSteps<Form>::ActOnFind(std::size_t p, int found) {
  and_search_.current().mask |= tables_.term_mask[found];
  std::size_t end = 0;
  switch (mode_) {
    case SearchMode::kWindow:
      return and_search_.TestWindow(buffer_.bytes);
    case SearchMode::kDocument:
      CopyHitLine(p, end);
      if (document_finds_ != nullptr) {
        document_finds_->Found(found, tables_.term_mask[found], hit_line_,
                               buffer_.cursor.line_number, pass());
        return true;
      }
      return !and_search_.RecordDocumentHit(found, hit_line_, buffer_.cursor.line_number);
    case SearchMode::kLineAnd:
    case SearchMode::kAnyTerm:
      break;
  }
  if (mode_ == SearchMode::kLineAnd && !form().MayPassLineTest(p, found)) return true;
  const CopyEnd reason = CopyHitLine(p, end);
  const Report report = ReportHitLine();
  if (report != Report::kReported) return report == Report::kFailed;
  // The rest of the line is skipped: the scan goes on at the line end, or after the data, or
  // at the reach, which ends the line so that its rest is scanned as a line of its own. A
  // reach at the end of the data leaves no rest, and the bytes after the data stay 0.
  if (reason == CopyEnd::kReach && end < buffer_.data_end) buffer_.bytes[end] = '\r';
  buffer_.cursor.pos = end;
  return true;
}

template <class Form>
typename ScanSteps<Form>::Report ScanSteps<Form>::ReportHitLine() {
  if (mode_ == SearchMode::kLineAnd &&
      and_search_.LineTermMask(hit_line_) != tables_.all_terms_mask) {
    return Report::kFailed;
  }
  if (!sink_.Found(buffer_.cursor.line_number, hit_line_, sizeof hit_line_)) return Report::kLast;
  return options_.first_line_only ? Report::kLast : Report::kReported;
}

template <class Form>
Scanner::CopyEnd ScanSteps<Form>::CopyHitLine(std::size_t p, std::size_t& end) {
  const std::size_t start = buffer_.cursor.line_start;
  const std::size_t reach = p + kHitReach;
  // Bounded by the end of the data, not by the scan end: a pass ends 1,000 bytes early only
  // so that the text after it is at hand, and a line cut there would depend on where the
  // file's blocks happen to fall.
  const std::size_t limit = reach < buffer_.data_end ? reach : buffer_.data_end;
  end = form().FindHitLineEnd(start, p, limit);
  std::size_t length = end - start;
  if (length > kHitLineCapacity) length = kHitLineCapacity;
  form().CopyHitText(start, length);
  hit_line_[length] = '\0';
  if (end < limit) return CopyEnd::kLineEnd;
  return end == reach ? CopyEnd::kReach : CopyEnd::kDataEnd;
}

}  // namespace sft
