// Searches one file: reads it block by block into the one scan buffer and walks the bytes,
// led by their class, reporting lines or handing finds to the AND searches.
//
// The scan comes in two forms with the same output for every input. The byte-by-byte pass
// (scanner.cc) is the plain form of the algorithm, kept as the measure the other is checked
// against; the fast pass (fast_pass.cc) steps over the bytes that need nothing many at a time
// with the stop search (fast_scan.h) and reads the file through a read-ahead (read_ahead.h).
// Both move the one ScanCursor (scan_state.h).
//
// A Scanner holds every piece of state its scans change, so each worker can have its own; what
// they share (tables, options) is read only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "and_search.h"
#include "bounds.h"
#include "fast_scan.h"
#include "interrupt.h"
#include "options.h"
#include "output.h"
#include "platform.h"
#include "query_tables.h"
#include "read_ahead.h"
#include "scan_method.h"
#include "scan_state.h"
#include "stream.h"

namespace sft {

// What a scanner is given: the query, where its output goes, and how to scan.
struct ScannerSetup {
  const QueryTables& tables;
  const OptionSet& options;
  Output& output;
  Stream& err;
  FileSystem& files;
  Interrupt interrupt;
  ScanMethod method = ScanMethod::kFast;
  // The fast scan reads the next block on a thread of its own while it scans.
  bool read_on_own_thread = false;
};

class Scanner {
 public:
  explicit Scanner(const ScannerSetup& setup);
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // `prefix` is the path prefix as typed, `name` the name the directory search gave.
  void ScanFile(const std::string& prefix, const std::string& name);

 private:
  enum class Stop { kLineEnd, kReach, kDataEnd };

  // The parts of a file's scan, in scanner.cc.
  void StartFile(int handle, const std::string& prefix, const std::string& name);
  // Reads up to `size` bytes; the byte-by-byte scan asks the file itself, the fast scan its
  // read-ahead, which hands out the same bytes.
  ReadResult ReadFully(int handle, unsigned char* into, std::size_t size);
  [[noreturn]] void ReportReadFailure(const std::string& path);
  bool LooksBinary(std::size_t length) const;
  void SetScanEnd(std::size_t data_end, bool short_read);
  void Refill(int handle);

  // The byte-by-byte pass, in scanner.cc. Each returns false when the file is finished early.
  // One pass from the scan position to the scan end.
  bool ScanPass();
  // Handles the byte at the scan position and moves on.
  bool Step();
  void EndLine();
  // Handles a possible match start at the scan position.
  bool TryMatch();
  bool Matches(int k, std::size_t p);
  // What a find of pattern `found` at p leads to.
  bool ActOnFind(std::size_t p, int found);
  Stop CopyHitLine(std::size_t p, std::size_t& stop);

  // The fast pass, in fast_pass.cc: the same pass, stepping over the bytes that need nothing.
  bool FastPass();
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
  // The vector forms of the line-end search and the line copy of CopyHitLine.
  std::size_t FindLineEndFast(std::size_t from, std::size_t limit) const;
  void CopyLineFast(std::size_t from, std::size_t length);

  void CheckInterrupt() const {
    if (interrupt_.Requested()) throw ExitRequest{1};
  }
  bool fast() const { return method_ != ScanMethod::kByteByByte; }

  const QueryTables& tables_;
  const OptionSet& options_;
  Output& output_;
  Stream& err_;
  FileSystem& files_;
  const Interrupt interrupt_;
  const ScanMethod method_;
  const VectorIsa isa_;
  AndSearch and_search_;
  SearchMode mode_ = SearchMode::kAnyTerm;
  int tried_patterns_ = 0;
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
  ScanCursor cursor_;
  std::size_t scan_end_ = 0;
  std::size_t data_end_ = 0;
  bool last_pass_ = false;
  bool read_failed_ = false;
  // The fast pass copies kWidth bytes at a time, so the copy has room for 15 more.
  unsigned char hit_line_[kHitLineCapacity + 1 + 15] = {};
  unsigned char buffer_[kScanBufferSize + kScanGuardBytes] = {};
};

}  // namespace sft
