#include "finder/scan/and_search.h"

#include <cstring>

#include "finder/base/ascii.h"

namespace sft {

AndSearch::AndSearch(const QueryTables& tables, const OptionSet& options, ScanSink& sink)
    : tables_(tables), options_(options), sink_(sink) {}

void AndSearch::ResetWindowState() {
  for (auto& slot : ring_) slot = RingSlot{};
  head_ = 0;
  current() = RingSlot{0, 0, 1, false};
  pending_window_ = false;
  document_ = DocumentStore{};
}

void AndSearch::NextLine(std::size_t start, std::uint64_t line_number,
                         const unsigned char* buffer) {
  head_ = (head_ + 1) % kRingSlots;
  current() = RingSlot{start, 0, line_number, false};
  // A sink that wants no more of the file is told so again at the next find, and the scan
  // ends there; until then its lines are not wanted either.
  if (pending_window_) EmitWindow(buffer);
}

std::uint16_t AndSearch::WindowMask() {
  std::uint16_t mask = 0;
  for (int i = 0; i < window_size(); ++i) mask |= WindowSlot(i).mask;
  return mask;
}

bool AndSearch::TestWindow(const unsigned char* buffer) {
  if (window_size() > 0 && WindowMask() == tables_.all_terms_mask) return EmitWindow(buffer);
  return true;
}

// Called with the window holding every term: from TestWindow, which has just checked it, or at
// a line end while the window waits to be centred. A window waits only while its oldest line
// holds no term, so the line that leaves it at the line end takes no term with it: it still
// holds every term here, with or without option a.
bool AndSearch::EmitWindow(const unsigned char* buffer) {
  int leading = 0;
  while (leading < window_size() && WindowSlot(leading).mask == 0) ++leading;
  int trailing = 0;
  while (trailing < window_size() - 1 && WindowSlot(window_size() - 1 - trailing).mask == 0) {
    ++trailing;
  }
  if (leading > trailing) {
    pending_window_ = true;
    return true;
  }
  bool printed = false;
  bool wanted = true;
  for (int i = 0; i < window_size(); ++i) {
    RingSlot& slot = WindowSlot(i);
    if (slot.start == RingSlot::kNoLine || slot.shown) continue;
    // The scan buffer and its guard bytes lie behind the line.
    wanted = sink_.Found(slot.line_number, buffer + slot.start,
                         kScanBufferSize + kScanGuardBytes - slot.start) &&
             wanted;
    slot.shown = true;
    printed = true;
  }
  if (printed) sink_.EndWindow();
  pending_window_ = false;
  return wanted;
}

void DocumentStore::Store(int k, std::uint16_t terms, const unsigned char* line) {
  char* entry = lines[k];
  std::memset(entry, 0, kDocumentEntryBytes);
  for (std::size_t i = 0; i < kDocumentEntryBytes - 1 && line[i] != '\0'; ++i) {
    entry[i] = static_cast<char>(line[i]);
  }
  mask |= terms;
}

bool AndSearch::RecordDocumentHit(int k, const unsigned char* line, std::uint64_t line_number) {
  document_.Store(k, tables_.term_mask[k], line);
  if (document_.mask != tables_.all_terms_mask) return false;
  PrintDocumentGroup(line_number);
  return true;
}

void AndSearch::PrintDocumentGroup(std::uint64_t line_number) {
  for (auto& stored : document_.lines) {
    if (stored[0] == '\0') continue;
    sink_.Found(line_number, reinterpret_cast<const unsigned char*>(stored), 0);
    std::memset(stored, 0, kDocumentEntryBytes);
  }
  document_.mask = 0;
}

std::uint16_t AndSearch::LineTermMask(const unsigned char* line) const {
  unsigned char copy[kHitLineCapacity + 1];
  std::size_t length = 0;
  for (; length < kHitLineCapacity && line[length] != '\0'; ++length) {
    copy[length] = options_.case_sensitive ? line[length] : ToAsciiLower(line[length]);
  }
  copy[length] = '\0';
  std::uint16_t result = 0;
  const int tried = tables_.TriedPatternCount();
  for (int k = 0; k < tried; ++k) {
    if (LineContains(k, copy, length)) result |= tables_.term_mask[k];
  }
  return result;
}

// Looks for pattern k in the working copy by the line test's own rule, which is not the
// scan's. Unless the search is case-sensitive, the pattern's first character is looked for in
// two forms that differ in bit 5 only: the one with bit 5 set, and the other only once the
// first form occurs no more from the search position on. A period in the pattern matches only
// a period.
bool AndSearch::LineContains(int k, const unsigned char* copy, std::size_t length) const {
  const auto* pattern = reinterpret_cast<const unsigned char*>(tables_.patterns[k]);
  const std::size_t pattern_length = tables_.pattern_lengths[k];
  const unsigned char first = pattern[0];
  unsigned char form1 = first;
  unsigned char form2 = first;
  if (!options_.case_sensitive) {
    if (first & 0x20) {
      form2 = static_cast<unsigned char>(first & ~0x20);
    } else {
      form1 = static_cast<unsigned char>(first | 0x20);
    }
  }
  std::size_t from = 0;
  while (from < length) {
    const void* hit = std::memchr(copy + from, form1, length - from);
    if (hit == nullptr && form2 != form1) hit = std::memchr(copy + from, form2, length - from);
    if (hit == nullptr) return false;
    const std::size_t at = static_cast<const unsigned char*>(hit) - copy;
    from = at + 1;
    if (options_.whole_words && at > 0 && tables_.word_char[copy[at - 1]]) continue;
    std::size_t i = 0;
    for (; i < pattern_length; ++i) {
      unsigned char ch = copy[at + i];  // the copy's terminating NUL stops a match
      if (options_.strip_eighth_bit) ch &= 0x7F;
      if (!options_.case_sensitive) ch = ToAsciiLower(ch);
      if (ch != pattern[i]) break;
    }
    if (i < pattern_length) continue;
    if (options_.whole_words && tables_.word_char[copy[at + pattern_length]]) continue;
    return true;
  }
  return false;
}

WindowState AndSearch::SaveWindows() const {
  WindowState state;
  for (int i = 0; i < kRingSlots; ++i) state.ring[i] = ring_[(head_ + i) % kRingSlots];
  state.pending = pending_window_;
  return state;
}

void AndSearch::LoadWindows(const WindowState& state) {
  for (int i = 0; i < kRingSlots; ++i) ring_[i] = state.ring[i];
  head_ = 0;
  pending_window_ = state.pending;
}

void AndSearch::MoveLineNumbers(std::uint64_t by) {
  for (auto& slot : ring_) slot.line_number += by;
}

void AndSearch::MoveLineStartsBack(std::size_t distance) {
  for (auto& slot : ring_) {
    if (slot.start == RingSlot::kNoLine) continue;
    slot.start = slot.start >= distance ? slot.start - distance : 0;
  }
}

}  // namespace sft
