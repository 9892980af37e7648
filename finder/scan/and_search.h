// The three AND searches: windows of consecutive lines, the document span and line AND.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/base/bounds.h"
#include "finder/output/scan_sink.h"
#include "finder/query/options.h"
#include "finder/query/query_tables.h"

namespace sft {

// One line of the window ring.
struct RingSlot {
  static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
  std::size_t start = kNoLine;  // position in the scan buffer
  std::uint16_t mask = 0;       // terms found in the line so far
  std::uint64_t line_number = 0;
  bool shown = false;
};

// What a window search carries from one pass of a file to the next besides the scan's own
// state: the ring of lines, oldest first, and whether a window waits.
struct WindowState {
  RingSlot ring[kRingSlots];
  bool pending = false;
};

// The lines a document search keeps until every term is found: line k is the last line in
// which pattern k was found since the store was last emptied (at most 79 characters, the rest
// NUL; empty where its first byte is NUL), and `mask` holds the terms of every find stored.
struct DocumentStore {
  char lines[kMaxPatterns][kDocumentEntryBytes] = {};
  std::uint16_t mask = 0;

  // Stores a find of pattern k, of the term with the bits `terms`, in the copied line.
  void Store(int k, std::uint16_t terms, const unsigned char* line);
};

class AndSearch {
 public:
  AndSearch(const QueryTables& tables, const OptionSet& options, ScanSink& sink);

  // Starts a file: empty ring and document store, current line 1 at the buffer's start.
  void ResetWindowState();

  // At every line end: the ring moves on to the new line, and a waiting window is tried
  // again. `buffer` is the scan buffer the line starts refer to.
  void NextLine(std::size_t start, std::uint64_t line_number, const unsigned char* buffer);

  RingSlot& current() { return ring_[(head_ + kRingSlots - 1) % kRingSlots]; }
  const RingSlot& current() const { return ring_[(head_ + kRingSlots - 1) % kRingSlots]; }

  // After a find in window mode; false where the sink wants no more of the file.
  bool TestWindow(const unsigned char* buffer);

  // A satisfied window waits to be centred: every line end must try it again.
  bool window_pending() const { return pending_window_; }

  // After a find of pattern k in document mode in the line `line_number`; true when every
  // term is now found and the group has been reported, every line of it with that number.
  bool RecordDocumentHit(int k, const unsigned char* line, std::uint64_t line_number);
  // Reports the stored lines in pattern order, each with the number `line_number`, and
  // empties the store: the group of a file in which every term has been found.
  void PrintDocumentGroup(std::uint64_t line_number);
  DocumentStore& document() { return document_; }

  // The terms of every pattern that occurs in the copied line.
  std::uint16_t LineTermMask(const unsigned char* line) const;

  // After a refill: line starts follow their text back; those that fall off the front are
  // set to the buffer's start.
  void MoveLineStartsBack(std::size_t distance);

  WindowState SaveWindows() const;
  void LoadWindows(const WindowState& state);
  // Line numbers counted from another start: every line's number moves on by `by` (modulo
  // 2^64, so that a move back is a move on by its complement).
  void MoveLineNumbers(std::uint64_t by);

 private:
  // Slot i of the window of the last `window_size` slots, 0 the oldest.
  RingSlot& WindowSlot(int i) {
    return ring_[(head_ + kRingSlots - window_size() + i) % kRingSlots];
  }
  std::uint16_t WindowMask();
  bool EmitWindow(const unsigned char* buffer);
  bool LineContains(int k, const unsigned char* copy, std::size_t length) const;

  // Fixed before the first file is searched, at most kMaxWindowSize.
  int window_size() const { return options_.window_size; }

  const QueryTables& tables_;
  const OptionSet& options_;
  ScanSink& sink_;

  RingSlot ring_[kRingSlots];
  int head_ = 0;  // index of the oldest slot
  bool pending_window_ = false;
  DocumentStore document_;
};

}  // namespace sft
