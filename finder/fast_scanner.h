// The fast scan: the byte-by-byte scan with the same effect on every byte, stepping over the
// bytes that need nothing many at a time with the stop search (fast_scan.h), and reading the
// file through a read-ahead (read_ahead.h), which hands out the same bytes. The set-up, the
// reads and the vector forms of the match and the line copy are in fast_scanner.cc; the pass
// and its steps in fast_pass.cc.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/fast_scan.h"
#include "finder/read_ahead.h"
#include "finder/scan_steps.h"

namespace sft {

class FastScanner final : public ScanSteps<FastScanner> {
 public:
  explicit FastScanner(const ScannerSetup& setup);

  void LetGoOfFile() override { file_.End(); }

 private:
  friend class ScanSteps<FastScanner>;

  void PrepareFile(int handle) override;
  ReadResult ReadFully(int handle, unsigned char* into, std::size_t size) override;
  bool ScanPass() override;

  // Where the line gate stopped, every stop counts until the line that holds `through` has
  // ended.
  struct EveryStop {
    bool on = false;
    std::size_t through = 0;
  };
  // The steps of the fast pass: the lines the line gate of a line-AND search passes, a run of
  // quiet blocks, the stops of one block, and a long line's tail past the break limit up to
  // its next stop. All but SkipQuiet return false when the file is finished.
  bool PassGate(EveryStop& every_stop, bool led_by_rarest);
  QuietEnd SkipQuiet(const EveryStop& every_stop);
  bool HandleStops(const StopMasks& found, bool& stepping);
  bool StepLongLineTail();
  // TryMatch for a stop of the fast pass, trying only the patterns that start there.
  bool TryMatchFast();
  bool MatchesFast(int k, std::size_t p) const;
  // ActOnFind for a find of a line-AND search; a failed line test of a short line passes the
  // rest of the line at once.
  bool ActOnLineAndFind(std::size_t p, int found);
  // The test of a short line where the line gate stops; false where the line is not one.
  bool TestShortLine(std::size_t gate_from, bool& go_on);
  // Whether each term has a pattern that may stand in the `length` bytes from `start` as the
  // line test would see them.
  bool TextMayHoldAllTerms(std::size_t start, std::size_t length) const;
  // The terms of `wanted` that have such a pattern.
  std::uint16_t TermsThatMayStandIn(std::size_t start, std::size_t length,
                                    std::uint16_t wanted) const;
  // Whether the current line, which goes on past the scan end, may hold every term in the
  // part that a copy of it can take.
  bool LineMayGoOnWithAllTerms() const;
  // False when the line of a find of pattern `found` at p cannot pass the line test of a
  // line-AND search.
  bool MayHoldAllTerms(std::size_t p, int found) const;

  // The forms of ScanSteps (scan_steps.h): the line end searched in vectors from the find on,
  // the line copied in vectors, and the quick look at a line-AND find's line before its copy.
  std::size_t FindHitLineEnd(std::size_t start, std::size_t p, std::size_t limit) const;
  void CopyHitText(std::size_t start, std::size_t length);
  bool MayPassLineTest(std::size_t p, int found) const { return MayHoldAllTerms(p, found); }
  std::size_t FindLineEndFast(std::size_t from, std::size_t limit) const;

  const VectorIsa isa_;
  bool stops_ready_ = false;
  StopFinder stops_;
  ReadAhead file_;

  // Which line gate the fast pass of a line-AND search goes behind (gates_lines): the one over
  // every term where `use`, else the one led by the rarest term.
  struct LineGatePlan {
    // The gate over every term serves where a find comes in fewer bytes than this.
    static constexpr std::size_t kBytesPerFind = 1024;
    // After this many passes behind it, one led by the rarest term counts the finds again.
    static constexpr int kRecount = 16;
    bool use = false;
    int gated_passes = 0;
    std::size_t line_finds = 0;  // in this pass
    void Plan(bool gated, std::size_t scanned);
  };
  LineGatePlan gate_;
};

}  // namespace sft
