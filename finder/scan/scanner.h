// Searches one file: reads it block by block into the one scan buffer and walks the bytes,
// led by their class, reporting lines or handing finds to the AND searches.
//
// The scan comes in two forms with the same output for every input, each a class of its own
// over the part they share here (opening, the per-file header, the binary test, the passes
// and their refills). The byte-by-byte scan (plain_scanner.h) is the plain form of the
// algorithm, kept as the measure the other is checked against; the fast scan
// (fast_scanner.h) steps over the bytes that need nothing many at a time with the stop search
// (stop_finder.h) and reads the file through a read-ahead (read_ahead.h). Both move the
// cursor of the one ScanBuffer (scan_buffer.h); MakeScanner (make_scanner.h) builds the form a
// caller asks for.
//
// A Scanner holds every piece of state its scans change, so each worker can have its own; what
// they share (tables, options) is read only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "finder/base/bounds.h"
#include "finder/base/interrupt.h"
#include "finder/base/platform.h"
#include "finder/output/scan_sink.h"
#include "finder/output/search_ending.h"
#include "finder/query/options.h"
#include "finder/query/query_tables.h"
#include "finder/query/scan_method.h"
#include "finder/query/search_query.h"
#include "finder/scan/and_search.h"
#include "finder/scan/read_ahead.h"
#include "finder/scan/scan_buffer.h"
#include "finder/simd/scan_cursor.h"

namespace sft {

// What a scanner is given: the query and how to scan, where it reports, and its files.
struct ScannerSetup {
  SearchQuery query;
  ScanSink& sink;
  FileSystem& files;
  // On a thread searching ahead of the writer: a want of memory or of a descriptor gives the
  // file up (the writer searches it itself) instead of failing it.
  bool ahead_of_writer = false;
};

// Where a file's scan stands between two passes, once the carried bytes have moved to the
// buffer's start and before the next pass's bytes are read: the number of that pass, the
// cursor (its break limit is set afresh when the pass begins) and the carried bytes, which the
// scan may have changed (a NUL made 1, a blank made a carriage return, the eighth bit
// stripped), and in a window search the ring of lines. The rest of the scan depends on nothing
// else of what came before but the line number; a document search's stored lines change only
// what it prints and where it ends the file.
struct PassSeam {
  std::uint64_t pass = 0;
  ScanCursor cursor;
  unsigned char carried[kCarriedBytes] = {};
  WindowState windows;
};

// Takes the finds of a document search in place of its store, which prints the stored lines
// and ends the file once every term is found: the scan of a chunk (chunked_search.h) cannot
// know what was found before it, so it hands on every find and goes on to the chunk's end.
class DocumentFinds {
 public:
  virtual ~DocumentFinds() = default;
  // A find of `pattern`, whose term has the bits `terms`, in `line` (the copied hit line),
  // numbered `line_number`, in pass `pass` of the file.
  virtual void Found(int pattern, std::uint16_t terms, const unsigned char* line,
                     std::uint64_t line_number, std::uint64_t pass) = 0;
};

class Scanner {
 public:
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;
  virtual ~Scanner() = default;

  // Takes over a file's scan once its start is done (the per-file header, the binary test, the
  // first read): the scan in chunks (chunked_search.h). Returns false where it declines, and
  // the scanner goes on alone.
  class RestOfFile {
   public:
    virtual ~RestOfFile() = default;
    virtual bool Scan(Scanner& scanner, int handle, const std::string& path) = 0;
  };

  // `prefix` is the path prefix as typed, `name` the name the directory search gave. Returns
  // how the search of the file ended; a failed open or read and Ctrl-C end the run.
  SearchEnding ScanFile(const std::string& prefix, const std::string& name,
                        RestOfFile* rest = nullptr);

  // The steps of a scan in chunks of passes.
  enum class PassesEnd { kSeam, kFileEnd, kFinished };
  static constexpr std::uint64_t kNoSeam = ~std::uint64_t{0};
  // Scans pass after pass from the scan position: to the end of the file (kFileEnd), to an
  // early end (kFinished: option f), or until the text of pass `seam_pass` is due (kSeam): the
  // scan then stands at that pass's seam, copied into `seam`, and ReadNextPass goes on.
  PassesEnd ScanPasses(int handle, std::uint64_t seam_pass, PassSeam* seam);
  void ReadNextPass(int handle);
  // A chunk's lead-in, on a handle at the start of pass `pass` of the file (pass *
  // kRefillBytes bytes into it, where the pass's buffer begins): the buffer filled
  // as that pass finds it but with the file's own bytes, and the cursor where the pass most
  // likely begins: at the scan end of the pass before, in a line that starts after the last
  // line end before it.
  void StartLeadIn(int handle, std::uint64_t pass);
  // The seam a lead-in begins at, where its guess is taken for the seam itself; false where
  // the buffer holds less than the carried bytes.
  bool GuessedSeam(PassSeam& seam) const;
  // Takes up a scan at `seam`, on a handle at the first byte of that pass's text (after the
  // carried bytes: seam.pass * kRefillBytes + kCarriedBytes bytes into the file).
  void ResumeAt(int handle, const PassSeam& seam);
  // Line numbers counted from `number` at the scan position, and the ring's numbers with them.
  void CountLinesFrom(std::uint64_t number) {
    and_search_.MoveLineNumbers(number - buffer_.cursor.line_number);
    buffer_.cursor.line_number = number;
  }
  bool read_failed() const { return read_failed_; }
  void MarkReadFailed() { read_failed_ = true; }
  // The file's pass being scanned, counted from 0.
  std::uint64_t pass() const { return pass_; }

  // A document search's finds go to `finds` from here on, null for the scanner's own store.
  void HandDocumentFindsTo(DocumentFinds* finds) { document_finds_ = finds; }
  // The document search's stored lines, which a scan in chunks keeps up to date over the
  // chunks that the scanner does not scan itself.
  DocumentStore& document_store() { return and_search_.document(); }
  // Prints the stored lines as the find of the last missing term does, in the line numbered
  // `line_number`.
  void PrintDocumentGroup(std::uint64_t line_number) {
    and_search_.PrintDocumentGroup(line_number);
  }
  // Before the handle is closed or moved: whatever reads the file lets go of it.
  virtual void LetGoOfFile() = 0;

 protected:
  explicit Scanner(const ScannerSetup& setup);

  // Where the copy of a reported line ended (CopyHitLine, scan_steps.h).
  enum class CopyEnd { kLineEnd, kReach, kDataEnd };

  // What each form does in its own way, once a file or once a pass.
  // Gets ready to scan a file on `handle`, before its first read, which starts `offset` bytes
  // into the file.
  virtual void PrepareFile(int handle, std::uint64_t offset) = 0;
  // Reads up to `size` bytes; short only at the end of the file or on a failure. Nothing past
  // the bytes it gives is written.
  virtual ReadResult ReadFully(int handle, unsigned char* into, std::size_t size) = 0;
  // One pass from the scan position to the scan end: false when the file is finished early.
  virtual bool ScanPass() = 0;

  // A line end: the cursor moves on to the next line, and the ring of lines with it.
  void EndLine();
  void CheckInterrupt() const {
    if (interrupt_.Requested()) throw ExitRequest{1};
  }

  const QueryTables& tables_;
  const OptionSet& options_;
  ScanSink& sink_;
  FileSystem& files_;
  const Interrupt interrupt_;
  AndSearch and_search_;
  SearchMode mode_ = SearchMode::kAnyTerm;
  DocumentFinds* document_finds_ = nullptr;
  int tried_patterns_ = 0;
  // The scan state of a file's pass (scan_buffer.h), checked between the steps of a scan.
  ScanBuffer buffer_;
  // The fast scan copies 16 bytes at a time, so the copy has room for 15 more.
  unsigned char hit_line_[kHitLineCapacity + 1 + 15] = {};

 private:
  // The parts of a file's scan that every form shares.
  // Opens the scan of a file on `handle`: false where it is skipped as binary.
  bool BeginFile(int handle, const std::string& prefix, const std::string& name);
  void StartFile(int handle, const std::string& prefix, const std::string& name);
  void PrepareScan(int handle, std::uint64_t offset);
  void SaveSeam(PassSeam& seam) const;
  // The refill in its two steps: the carried bytes to the buffer's start, the next pass read.
  void CarryOver();
  // The file's first buffer-full, from the handle's position: the buffer after it is 0.
  ReadResult ReadFirst(int handle);
  [[noreturn]] void ReportReadFailure(const std::string& path);
  SearchEnding ScanWholeFile(const std::string& prefix, const std::string& name, RestOfFile* rest);
  bool LooksBinary(std::size_t length) const;
  void SetScanEnd(std::size_t data_end, bool short_read);

  const bool ahead_of_writer_;
  bool read_failed_ = false;
  std::uint64_t pass_ = 0;  // the file's pass being scanned, counted from 0
};

// Closes a file on every way out of its scan, once the scanner has let go of it.
class ScannedFile {
 public:
  ScannedFile(FileSystem& files, int handle, Scanner& scanner)
      : files_(files), handle_(handle), scanner_(scanner) {}
  ~ScannedFile() {
    scanner_.LetGoOfFile();
    files_.Close(handle_);
  }
  ScannedFile(const ScannedFile&) = delete;
  ScannedFile& operator=(const ScannedFile&) = delete;

 private:
  FileSystem& files_;
  int handle_;
  Scanner& scanner_;
};

}  // namespace sft
