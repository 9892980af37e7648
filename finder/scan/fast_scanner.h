// The fast scan: the byte-by-byte scan with the same effect on every byte, stepping over the
// bytes that need nothing many at a time with the stop search (stop_finder.h), and reading the
// file through a read-ahead (read_ahead.h), which hands out the same bytes. The set-up and the
// reads are in fast_scanner.cc; the pass, its steps and the vector forms of the match and the
// line copy in fast_pass.cc; what it does for line AND in the line gate (line_gate.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/scan/line_gate.h"
#include "finder/scan/read_ahead.h"
#include "finder/scan/scan_steps.h"
#include "finder/scan/stop_finder.h"

namespace sft {

class FastScanner final : public ScanSteps<FastScanner> {
 public:
  explicit FastScanner(const ScannerSetup& setup);

  void LetGoOfFile() override { file_.End(); }

  // The steps of the scan that the line gate takes, besides its own on the scan buffer it is
  // handed. Each returns false when the file is finished.
  // A find of pattern `found` at p, acted on as the scan does.
  using ScanSteps::ActOnFind;
  // The current line, which ends at `end` and is short (LineGate::ActOnFind), taken whole:
  // reported where it passes the line test, unless it cannot hold every term, and then passed
  // up to the next line.
  bool TakeShortLine(std::size_t end, bool may_hold_all_terms);

 private:
  friend class ScanSteps<FastScanner>;

  void PrepareFile(int handle, std::uint64_t offset) override;
  ReadResult ReadFully(int handle, unsigned char* into, std::size_t size) override;
  bool ScanPass() override;

  // The steps of the fast pass besides the line gate's (line_gate.h): a run of quiet blocks,
  // the stops of one block, and a long line's tail past the break limit up to its next stop.
  // All but SkipQuiet return false when the file is finished.
  // SkipQuiet goes no further than `reach` bytes from the scan position.
  static constexpr std::size_t kNoEnd = ~std::size_t{0};
  QuietEnd SkipQuiet(const LineGate::EveryStop& every_stop, std::size_t reach);
  bool HandleStops(const StopMasks& found, bool& stepping);
  bool StepLongLineTail();
  // The lazy run (break_chain.h), where lazy_breaks_ allows it: from the scan position to the
  // first place with a NUL or a find, or to the pass's last block, breaking long lines only
  // as far as the scan's state there needs them; the scan then stands there as if it had
  // broken them byte by byte. Returns what it stopped at: a find, whose block is the stops'
  // to handle next; a NUL, from which the quiet-block search goes on for kNulStretch bytes,
  // making NULs 1 many at a time; or the pass's last block.
  enum class LazyStop { kFind, kNul, kPassEnd };
  static constexpr std::size_t kNulStretch = 64 * StopFinder::kBlock;
  LazyStop PassLazily();
  // The first of a block's other stops `others` that is a NUL or a find, taken from `at`, the
  // block's place, to where it stands; false where none is.
  bool FirstNulOrFind(std::uint64_t others, std::size_t& at) const;
  // TryMatch for a stop of the fast pass, trying only the patterns that start there.
  bool TryMatchFast();
  // Whether some tried pattern matches at p, as TryMatch finds it, and which (`found`); the
  // text is only read.
  bool FindsAt(std::size_t p, int& found) const;
  bool MatchesFast(int k, std::size_t p) const;

  // The forms of ScanSteps (scan_steps.h): the line end searched in vectors from the find on,
  // the line copied in vectors, and the line gate's look at a line-AND find's line before its
  // copy.
  std::size_t FindHitLineEnd(std::size_t start, std::size_t p, std::size_t limit) const;
  void CopyHitText(std::size_t start, std::size_t length);
  bool MayPassLineTest(std::size_t p, int found) const {
    return gate_.MayHoldAllTerms(buffer_, p, found);
  }
  std::size_t FindLineEndFast(std::size_t from, std::size_t limit) const;

  const VectorIsa isa_;
  StopFinder stops_;
  ReadAhead file_;

  LineGate gate_;
  // Nothing reads every part of a broken long line: no line number is shown and no window
  // kept, no tried pattern can tell a blank from the carriage return that breaks a line there,
  // and trying a match leaves the text as it is (no option h). Then the fast pass runs lazily
  // over the text and works the breaks out only where it stops (PassLazily).
  bool lazy_breaks_ = false;
  // Finds of the pass under way. Where they come close together, the walk of the break chain
  // at each costs more than breaking the lines as the scan goes: a pass after one with more
  // than kMostFindsForLazyPass finds goes stop by stop. The scan's state is the byte-by-byte
  // pass's at every stop either way, so the choice changes nothing but the time.
  static constexpr int kMostFindsForLazyPass = 64;
  int finds_in_pass_ = 0;
};

// Inlined into the line gate, for which it is the whole step where it opens at a short line.
inline bool FastScanner::TakeShortLine(std::size_t end, bool may_hold_all_terms) {
  ScanCursor& c = buffer_.cursor;
  if (may_hold_all_terms) {
    std::size_t copy_end = 0;
    CopyHitLine(c.line_start, copy_end);
    if (ReportHitLine() == Report::kLast) return false;
  }
  // On past the line end, so that the gate starts afresh with the next line.
  CheckInterrupt();
  c.pos = end;
  c.PassLineEnd(tables_.char_class[buffer_.bytes[end + 1]] == kLineEnd);
  return true;
}

}  // namespace sft
