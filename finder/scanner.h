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

#include "finder/and_search.h"
#include "finder/bounds.h"
#include "finder/fast_scan.h"
#include "finder/interrupt.h"
#include "finder/options.h"
#include "finder/output.h"
#include "finder/platform.h"
#include "finder/query_tables.h"
#include "finder/read_ahead.h"
#include "finder/scan_method.h"
#include "finder/scan_state.h"
#include "finder/stream.h"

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

// Where a file's scan stands between two passes, once the carried bytes have moved to the
// buffer's start and before the next pass's bytes are read: the number of that pass, the
// cursor (its break limit is set afresh when the pass begins) and the carried bytes, which the
// scan may have changed (a NUL made 1, a blank made a carriage return, the eighth bit
// stripped), and in a window search the ring of lines. The rest of the scan depends on nothing
// else of what came before but the line number, except in a document search (its stored
// lines).
struct PassSeam {
  std::uint64_t pass = 0;
  ScanCursor cursor;
  unsigned char carried[kCarriedBytes] = {};
  WindowState windows;
};

class Scanner {
 public:
  explicit Scanner(const ScannerSetup& setup);
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // Takes over a file's scan once its start is done (the per-file header, the binary test, the
  // first read): the scan in chunks (chunked_search.h). Returns false where it declines, and
  // the scanner goes on alone.
  class RestOfFile {
   public:
    virtual ~RestOfFile() = default;
    virtual bool Scan(Scanner& scanner, int handle, const std::string& path) = 0;
  };

  // `prefix` is the path prefix as typed, `name` the name the directory search gave.
  void ScanFile(const std::string& prefix, const std::string& name, RestOfFile* rest = nullptr);

  // The steps of a scan in chunks of passes.
  enum class PassesEnd { kSeam, kFileEnd, kFinished };
  static constexpr std::uint64_t kNoSeam = ~std::uint64_t{0};
  // Scans pass after pass from the scan position: to the end of the file (kFileEnd), to an
  // early end (kFinished: option f), or until the text of pass `seam_pass` is due (kSeam): the
  // scan then stands at that pass's seam, copied into `seam`, and ReadNextPass goes on.
  PassesEnd ScanPasses(int handle, std::uint64_t seam_pass, PassSeam* seam);
  void ReadNextPass(int handle);
  // A chunk's lead-in, on a handle at the start of pass `pass` of the file: the buffer filled
  // as that pass finds it but with the file's own bytes, and the cursor where the pass most
  // likely begins: at the scan end of the pass before, in a line that starts after the last
  // line end before it.
  void StartLeadIn(int handle, std::uint64_t pass);
  // The seam a lead-in begins at, where its guess is taken for the seam itself; false where
  // the buffer holds less than the carried bytes.
  bool GuessedSeam(PassSeam& seam) const;
  // Takes up a scan at `seam`, on a handle at the first byte of that pass's text.
  void ResumeAt(int handle, const PassSeam& seam);
  // Line numbers counted from `number` at the scan position, and the ring's numbers with them.
  void CountLinesFrom(std::uint64_t number) {
    and_search_.MoveLineNumbers(number - cursor_.line_number);
    cursor_.line_number = number;
  }
  bool read_failed() const { return read_failed_; }
  void MarkReadFailed() { read_failed_ = true; }
  // Before the handle is closed or moved: the read-ahead lets go of it.
  void LetGoOfFile() { file_.End(); }

 private:
  enum class Stop { kLineEnd, kReach, kDataEnd };

  // The parts of a file's scan, in scanner.cc.
  // Opens the scan of a file on `handle`: false where it is skipped as binary.
  bool BeginFile(int handle, const std::string& prefix, const std::string& name);
  void StartFile(int handle, const std::string& prefix, const std::string& name);
  void PrepareScan(int handle);
  void SaveSeam(PassSeam& seam) const;
  // The refill in its two steps: the carried bytes to the buffer's start, the next pass read.
  void CarryOver();
  // Reads up to `size` bytes; the byte-by-byte scan asks the file itself, the fast scan its
  // read-ahead, which hands out the same bytes.
  ReadResult ReadFully(int handle, unsigned char* into, std::size_t size);
  [[noreturn]] void ReportReadFailure(const std::string& path);
  bool LooksBinary(std::size_t length) const;
  void SetScanEnd(std::size_t data_end, bool short_read);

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
  std::uint64_t pass_ = 0;  // the file's pass being scanned, counted from 0
  // The fast pass copies kWidth bytes at a time, so the copy has room for 15 more.
  unsigned char hit_line_[kHitLineCapacity + 1 + 15] = {};
  unsigned char buffer_[kScanBufferSize + kScanGuardBytes] = {};
};

}  // namespace sft
