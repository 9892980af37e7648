#include "finder/threads/chunked_search.h"

#include <atomic>
#include <cassert>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "finder/base/bounds.h"
#include "finder/output/hand_off_recorder.h"
#include "finder/scan/make_scanner.h"
#include "finder/threads/document_span_record.h"
#include "finder/threads/ordered_output.h"
#include "finder/threads/searching_threads.h"

namespace sft {

namespace {

// The file as a chunk's searching thread reads it: every read finds the end of the file once
// the run is ending or the writer no longer wants the chunk, so that its scan stops soon. The
// chunks are read, never mapped: a map shared by the chunks' threads would hold the whole file
// in the process's memory unless its pages were dropped behind them, and every drop (as every
// unmap of a map of each chunk's own) stops each thread of the process that is running then.
class ChunkFiles : public ForwardingFileSystem {
 public:
  ChunkFiles(FileSystem& files, const OrderedOutput& ordered,
             const std::unique_ptr<std::atomic<bool>[]>& unwanted)
      : ForwardingFileSystem(files), ordered_(ordered), unwanted_(unwanted) {}
  void SetChunk(std::uint64_t chunk) { chunk_ = chunk; }

  long Read(int handle, unsigned char* buffer, std::size_t size) override {
    if (ordered_.stopping() || unwanted_[chunk_].load(std::memory_order_relaxed)) return 0;
    return ForwardingFileSystem::Read(handle, buffer, size);
  }
  FileMap Map(int) override { return {}; }

 private:
  const OrderedOutput& ordered_;
  const std::unique_ptr<std::atomic<bool>[]>& unwanted_;
  std::uint64_t chunk_ = 0;
};

// The file as one searching thread holds it open: opened for its first chunk and kept for every
// chunk after it, closed when the thread ends. An open, a look at the file and a close for every
// chunk took 2.5% of the processor time of a search of 1 GiB in the page cache.
class ThreadHandle {
 public:
  ThreadHandle(FileSystem& files, const std::string& path) : files_(files), path_(path) {}
  ~ThreadHandle() {
    if (handle_ >= 0) files_.Close(handle_);
  }
  ThreadHandle(const ThreadHandle&) = delete;
  ThreadHandle& operator=(const ThreadHandle&) = delete;
  // The open file, opened now where it is not open yet: negative where it cannot be opened (a
  // later chunk tries again).
  int Get() {
    if (handle_ < 0) handle_ = files_.Open(path_);
    return handle_;
  }

 private:
  FileSystem& files_;
  const std::string& path_;
  int handle_ = -1;
};

// A chunk's scan of the thread's open file, which the scanner lets go of at its end, however
// it ends.
class ChunkScanned {
 public:
  explicit ChunkScanned(Scanner& scanner) : scanner_(scanner) {}
  ~ChunkScanned() { scanner_.LetGoOfFile(); }
  ChunkScanned(const ChunkScanned&) = delete;
  ChunkScanned& operator=(const ChunkScanned&) = delete;

 private:
  Scanner& scanner_;
};

// How a chunk's scan ended, recorded at its end: the writer takes the file's scan up there.
struct ChunkEnd {
  Scanner::PassesEnd how;
  bool read_failed;
  PassSeam seam;
};

// The chunks of one file: chunk 0 is its first `first` passes, and every later chunk `passes`
// passes from there; the last runs to the file's end.
//
// Where each pass's text lies in the file follows from the reads alone, whatever the scan did:
// the first read takes the file's first kScanBufferSize bytes, and every refill moves the text
// back by kRefillBytes, so the buffer of pass k begins at the file's byte k * kRefillBytes and
// holds the kCarriedBytes from there, then the kRefillBytes read after them (fewer at the end
// of the file). So a chunk's searching thread reads the pass before its first at that offset
// of the file, and the writer takes up a seam of pass k by reading on from
// k * kRefillBytes + kCarriedBytes.
struct ChunkLayout {
  std::uint64_t first;
  std::uint64_t passes;
  std::uint64_t count;
  bool lead_in;
  // The chunks of a file of `size` bytes.
  static ChunkLayout Of(std::uint64_t size, std::uint64_t first, std::uint64_t passes,
                        bool lead_in) {
    const std::uint64_t first_bytes = first * kRefillBytes;
    return {first, passes,
            size < first_bytes ? 1 : 1 + (size - first_bytes) / (passes * kRefillBytes), lead_in};
  }
  std::uint64_t FirstPass(std::uint64_t chunk) const {
    return chunk == 0 ? 0 : first + (chunk - 1) * passes;
  }
  // Where the scan of chunk j stops: at the seam of the next chunk.
  std::uint64_t SeamAfter(std::uint64_t chunk) const {
    return chunk + 1 < count ? FirstPass(chunk + 1) : Scanner::kNoSeam;
  }
};

// A seam of a chunk's scan, which counts lines from 0 at its start, as the file's scan counts
// them: `first_line` is the number of the line where the chunk began.
void MoveLineNumbers(PassSeam& seam, std::uint64_t first_line) {
  seam.cursor.line_number += first_line;
  for (RingSlot& slot : seam.windows.ring) slot.line_number += first_line;
}

// How far a chunk's searching threads run ahead of the writer. The output held for the chunks
// ahead of the writer's is bounded as for many files (kHeldOutputBytes), and that of the
// chunk being written to a few times kTurnHeldBytes, so that a writer that waits (at a pause,
// for a slow reader) holds up the chunk's thread before its output grows large; a chunk
// further ahead than the searching threads and two more is taken only while the output held
// is within two chunks' text. So where nearly every line is reported the threads keep to the
// chunks next in turn, and the memory of the run stays that of many files; where little is
// reported they run ahead as far as that allows (every chunk hands over two seams of some
// 4 KiB, so about a hundred chunks), and a writer or a thread that the system holds back for
// a while holds up no other until they are that far ahead. Held to four times the near
// chunks, 64 on 15 processors, the threads of a search of 1 GiB for a rare word, started while
// the writer was starting the others, were that far ahead before it wrote its first chunk:
// from then on it woke them every few chunks, slowed down by the wake-ups it stayed behind,
// and at times they spent as long waiting as scanning. The output held ahead goes first to
// the chunks next in turn: shared out evenly, it would leave every chunk ahead part done, and
// the writer would wait at each chunk for its thread to scan the rest, on one thread at a
// time.
HeldOutputLimits ChunkLimits(std::size_t threads, std::uint64_t passes) {
  const std::size_t near = threads + 2;
  const std::size_t chunk_bytes = static_cast<std::size_t>(passes) * kRefillBytes;
  const std::size_t near_bytes = near * chunk_bytes;
  return HeldOutputLimits{kFilesAhead,
                          near_bytes < kHeldOutputBytes ? near_bytes : kHeldOutputBytes,
                          near_bytes < 4 * kTurnHeldBytes ? near_bytes : 4 * kTurnHeldBytes,
                          near,
                          2 * chunk_bytes,
                          near};
}

// What one searching thread scans its chunks with. The writer makes one for each thread before
// it starts them, and frees them once every thread has ended: made and freed by the threads,
// which start and end at about the same time, each one's map and unmap of its scanner (too
// large for the heap's own pages) waited for the others', and stopped every thread of the
// process that ran meanwhile; the ends alone of the threads of a search of 1 GiB took a
// millisecond.
struct ThreadScan {
  ThreadScan(const SearchQuery& query, FileSystem& files, OrderedOutput& ordered,
             const std::unique_ptr<std::atomic<bool>[]>& unwanted, const Printer& writer,
             bool documents)
      : files(files, ordered, unwanted),
        recorder(ordered, HitFormFor(writer, true), writer.format(), false, query.charset),
        scanner(MakeScanner(ScannerSetup{query, recorder, this->files, true})),
        // Large (a store for each term), so not on the stack.
        document(documents ? std::make_unique<DocumentSpanRecord>() : nullptr) {
    if (document != nullptr) scanner->HandDocumentFindsTo(document.get());
  }
  ChunkFiles files;
  HandOffRecorder recorder;
  const std::unique_ptr<Scanner> scanner;
  // In a document search, where the chunk's scan records its finds.
  const std::unique_ptr<DocumentSpanRecord> document;
};

// The search of one file in chunks: its searching threads and the writer.
class ChunkRun {
 public:
  ChunkRun(const SearchQuery& query, FileSystem& files, ThreadStarts& starts,
           const std::string& path, ChunkLayout layout, ChunkLayout sparse, std::size_t threads,
           const Printer& writer)
      : query_(query),
        files_(files),
        path_(path),
        layout_(layout),
        sparse_(sparse),
        windows_(ModeOf(query.options) == SearchMode::kWindow),
        documents_(ModeOf(query.options) == SearchMode::kDocument),
        threads_wanted_(threads),
        writer_(writer),
        ordered_(layout.count - 1, ChunkLimits(threads, layout.passes)),
        unwanted_(new std::atomic<bool>[layout.count]),
        record_(documents_ ? std::make_unique<DocumentSpanRecord>() : nullptr),
        threads_(ordered_, starts) {
    for (std::uint64_t j = 0; j < layout.count; ++j) unwanted_[j] = false;
  }
  ChunkRun(const ChunkRun&) = delete;
  ChunkRun& operator=(const ChunkRun&) = delete;
  // Scans the file's first chunk, and the others through the searching threads, writing the
  // output of all in order.
  void Write(Scanner& scanner, int handle, Printer& printer);

 private:
  // After the first chunk, which held `finds`: where they are fewer than its passes, the
  // chunks after it are cut as sparse_ says.
  void Respace(std::uint64_t finds);
  // False where no searching thread could be started.
  bool StartThreads();
  void SearchChunks();
  // Scans chunk j, and how its scan ended; in a document search its finds go to the scan's
  // record, which the chunk's scan then hands over whole.
  SearchEnding SearchChunk(ThreadScan& scan, ThreadHandle& file, std::uint64_t chunk);
  void ScanChunk(ThreadScan& scan, ThreadHandle& file, std::uint64_t chunk);
  // Writes chunk j's output where its lead-in ended in step with `truth`, and moves `truth`
  // to the chunk's end; false where it did not, or where its scan could not go on: then the
  // writer scans the chunk itself from `truth`, past the `written` lines it has printed. A
  // document search goes on over the chunk's record from the lines `scanner` has stored.
  bool WriteChunk(std::uint64_t chunk, Scanner& scanner, Printer& printer, PassSeam& truth,
                  Scanner::PassesEnd& end, bool& read_failed, std::uint64_t& written);
  // Goes on with a document search over a chunk written from its record, which begins at the
  // line numbered `first_line`: where the search ends in it, reports the group and ends the
  // file's scan there.
  void ContinueDocument(const DocumentSpanRecord& record, std::uint64_t first_line,
                        Scanner& scanner, Scanner::PassesEnd& end, bool& read_failed) const;
  void Drain(OrderedOutput::Piece& piece);

  const SearchQuery query_;
  FileSystem& files_;
  const std::string& path_;
  // The chunks after the first are those of layout_, or of sparse_ where the first held few
  // finds (Respace); sparse_ has no more chunks than layout_.
  ChunkLayout layout_;
  const ChunkLayout sparse_;
  const bool windows_;
  const bool documents_;
  const std::size_t threads_wanted_;
  // The writer's Printer, fixed before the run: how the searching threads hand their lines over.
  const Printer& writer_;
  // Chunk j is item j - 1: the writer scans chunk 0 itself.
  OrderedOutput ordered_;
  std::unique_ptr<std::atomic<bool>[]> unwanted_;
  // In a document search, where the writer reads each chunk's record: made with the run, so
  // that the writer needs no memory on the way that one thread would not. Large (a store for
  // each term), so not on the stack.
  const std::unique_ptr<DocumentSpanRecord> record_;
  // One for each searching thread, each taken by one as it starts; freed after the threads
  // have ended.
  std::vector<std::unique_ptr<ThreadScan>> scans_;
  std::atomic<std::size_t> scans_taken_{0};
  // Set once the writer has started every searching thread, which waits for it before it
  // searches: started while the others search, a thread's start waited for the system's map
  // of the process, which their first touches of their memory held, and the writer took 1 to
  // 4 ms to start 14 threads where it takes 0.4 ms on its own.
  std::atomic<bool> all_started_{false};
  SearchingThreads threads_;
};

void ChunkRun::Respace(std::uint64_t finds) {
  if (finds >= layout_.first) return;
  layout_ = sparse_;
  ordered_.Shorten(layout_.count - 1);
}

bool ChunkRun::StartThreads() {
  const std::uint64_t others = layout_.count - 1;
  const std::size_t wanted = others < threads_wanted_ ? others : threads_wanted_;
  try {
    scans_.reserve(wanted);
    while (scans_.size() < wanted) {
      scans_.push_back(
          std::make_unique<ThreadScan>(query_, files_, ordered_, unwanted_, writer_, documents_));
    }
  } catch (const std::bad_alloc&) {
    // Fewer threads search: the chunks that the others would have taken are taken by these,
    // or scanned by the writer.
  }
  if (scans_.empty()) return false;
  const bool started = threads_.Start(scans_.size(), [this] { SearchChunks(); });
  all_started_.store(true);
  all_started_.notify_all();
  return started;
}

void ChunkRun::SearchChunks() {
  all_started_.wait(false);
  const std::size_t mine = scans_taken_++;
  assert(mine < scans_.size());
  ThreadScan& scan = *scans_[mine];
  // A chunk's thread opens the file with a table of open files of its own, as the others do.
  scan.files.OwnOpenFiles();
  ThreadHandle file(scan.files, path_);
  for (;;) {
    const std::size_t item = ordered_.TakeFile();
    if (item == OrderedOutput::kNoFile) return;
    const std::uint64_t chunk = item + 1;
    scan.files.SetChunk(chunk);
    scan.recorder.Start(item);
    scan.recorder.Keep(false);
    if (!scan.recorder.Finish(SearchChunk(scan, file, chunk))) {
      // No room for the last piece: the writer scans the chunk itself.
      ordered_.GiveUp(item);
      return;
    }
  }
}

// The edge of a chunk's scan: Ctrl-C ends it where it has come to, as it would end the scan of
// one thread; a want of memory is the thread's own, and the writer scans the chunk itself.
SearchEnding ChunkRun::SearchChunk(ThreadScan& scan, ThreadHandle& file, std::uint64_t chunk) {
  try {
    ScanChunk(scan, file, chunk);
  } catch (const ExitRequest& exit) {
    return SearchEnding::Exit(exit.status);
  } catch (const std::bad_alloc&) {
    return SearchEnding::ShortOfRoom();
  }
  return {};
}

void ChunkRun::ScanChunk(ThreadScan& scan, ThreadHandle& file, std::uint64_t chunk) {
  Scanner& scanner = *scan.scanner;
  ChunkFiles& files = scan.files;
  HandOffRecorder& recorder = scan.recorder;
  DocumentSpanRecord* const document = scan.document.get();
  const int handle = file.Get();
  if (handle < 0) {
    recorder.RecordBytes(HandOff::kNoLeadIn);
    return;
  }
  const ChunkScanned scanned(scanner);
  const std::uint64_t first = layout_.FirstPass(chunk);
  const std::uint64_t lead_in = layout_.lead_in ? first - 1 : first;
  if (!files.Seek(handle, lead_in * kRefillBytes)) {
    recorder.RecordBytes(HandOff::kNoLeadIn);
    return;
  }
  scanner.StartLeadIn(handle, lead_in);
  PassSeam seam;
  // Without a lead-in the guess itself is the seam: the pass's text is in the buffer already.
  const bool seam_found =
      layout_.lead_in ? scanner.ScanPasses(handle, first, &seam) == Scanner::PassesEnd::kSeam &&
                            !scanner.read_failed()
                      : scanner.GuessedSeam(seam);
  if (!seam_found) {
    recorder.RecordBytes(HandOff::kNoLeadIn);
    return;
  }
  recorder.RecordValue(HandOff::kLeadIn, seam);
  recorder.Keep(true);
  scanner.CountLinesFrom(0);
  if (document != nullptr) document->Clear();
  if (layout_.lead_in) scanner.ReadNextPass(handle);
  const Scanner::PassesEnd end = scanner.ScanPasses(handle, layout_.SeamAfter(chunk), &seam);
  if (document != nullptr) {
    document->EndedInPass(scanner.pass());
    std::string bytes;
    document->AppendTo(bytes);
    recorder.RecordBytes(HandOff::kDocumentSpan, bytes);
  }
  recorder.RecordValue(HandOff::kChunkEnd, ChunkEnd{end, scanner.read_failed(), seam});
}

void ChunkRun::Write(Scanner& scanner, int handle, Printer& printer) {
  PassSeam truth;
  // The writer's scanner stands at `truth` itself, and goes on from there without a seek.
  bool live = true;
  bool read_failed = false;
  const std::uint64_t finds_before = printer.finds();
  Scanner::PassesEnd end = scanner.ScanPasses(handle, layout_.SeamAfter(0), &truth);
  if (end == Scanner::PassesEnd::kSeam) Respace(printer.finds() - finds_before);
  // The searching threads start once the first chunk has not ended the file's search (option
  // f, or a document span's last missing term found early): a search that ends there costs no
  // thread. Where none can be started, the writer scans the rest alone.
  if (end == Scanner::PassesEnd::kSeam && !StartThreads()) {
    scanner.ReadNextPass(handle);
    scanner.ScanPasses(handle, Scanner::kNoSeam, nullptr);
    return;
  }
  for (std::uint64_t chunk = 1; chunk < layout_.count && end == Scanner::PassesEnd::kSeam;
       ++chunk) {
    std::uint64_t written = 0;
    if (WriteChunk(chunk, scanner, printer, truth, end, read_failed, written)) {
      live = false;
      continue;
    }
    if (!live) {
      scanner.LetGoOfFile();
      if (!files_.Seek(handle, truth.pass * kRefillBytes + kCarriedBytes)) {
        read_failed = true;
        break;
      }
      scanner.ResumeAt(handle, truth);
    } else {
      scanner.ReadNextPass(handle);
    }
    printer.SkipLines(written);
    end = scanner.ScanPasses(handle, layout_.SeamAfter(chunk), &truth);
    printer.SkipLines(0);
    live = true;
  }
  if (read_failed) scanner.MarkReadFailed();
}

bool ChunkRun::WriteChunk(std::uint64_t chunk, Scanner& scanner, Printer& printer, PassSeam& truth,
                          Scanner::PassesEnd& end, bool& read_failed, std::uint64_t& written) {
  OrderedOutput::Piece piece;
  ordered_.TakePiece(piece);
  if (piece.orphaned) return false;
  {
    EventReader events(piece.bytes);
    Event lead_in;
    PassSeam seam;
    if (!events.Next(lead_in) || lead_in.kind != HandOff::kLeadIn || !lead_in.Read(seam) ||
        !SameCourse(seam, truth, windows_)) {
      unwanted_[chunk] = true;
      Drain(piece);
      return false;
    }
  }
  const std::uint64_t first_line = truth.cursor.line_number;
  ChunkEnd chunk_end{};
  bool ended = false;
  // The chunk's record, where it hands one over whole.
  const DocumentSpanRecord* document = nullptr;
  const auto on_record = [&](const Event& event) {
    if (event.kind == HandOff::kChunkEnd) ended = event.Read(chunk_end);
    if (event.kind == HandOff::kDocumentSpan) {
      document = record_->ReadFrom(event.payload) ? record_.get() : nullptr;
    }
  };
  for (;;) {
    written += Replay(piece.bytes, printer, first_line, on_record);
    if (piece.last) break;
    ordered_.GiveBack(std::move(piece.bytes));
    ordered_.TakePiece(piece);
  }
  ordered_.GiveBack(std::move(piece.bytes));
  // Ctrl-C ended the chunk's scan where it had come to: so it would have ended the scan of
  // one thread. A want of memory on the way is the searching thread's own: the writer scans
  // the chunk itself, past the lines written already.
  if (piece.ending.kind == SearchEnding::Kind::kExit) throw ExitRequest{piece.ending.status};
  if (!piece.ending.ran() || !ended || (documents_ && document == nullptr)) return false;
  end = chunk_end.how;
  read_failed = chunk_end.read_failed;
  truth = chunk_end.seam;
  MoveLineNumbers(truth, first_line);
  if (documents_) ContinueDocument(*document, first_line, scanner, end, read_failed);
  return true;
}

void ChunkRun::ContinueDocument(const DocumentSpanRecord& record, std::uint64_t first_line,
                                Scanner& scanner, Scanner::PassesEnd& end,
                                bool& read_failed) const {
  const DocumentSpanRecord::Ending ending =
      record.Continue(scanner.document_store(), query_.tables.all_terms_mask);
  if (!ending.found) return;
  scanner.PrintDocumentGroup(first_line + ending.line_number);
  end = Scanner::PassesEnd::kFinished;
  // One thread reads no further than the pass where every term is found: a read that failed
  // after it is never made.
  read_failed = read_failed && ending.in_last_pass;
}

void ChunkRun::Drain(OrderedOutput::Piece& piece) {
  while (!piece.last) {
    ordered_.GiveBack(std::move(piece.bytes));
    ordered_.TakePiece(piece);
  }
  ordered_.GiveBack(std::move(piece.bytes));
}

}  // namespace

bool SameCourse(const PassSeam& a, const PassSeam& b, bool windows) {
  if (a.pass != b.pass || a.cursor.pos != b.cursor.pos ||
      a.cursor.line_start != b.cursor.line_start) {
    return false;
  }
  std::size_t from = a.cursor.line_start < a.cursor.pos ? a.cursor.line_start : a.cursor.pos;
  if (windows) {
    if (a.windows.pending != b.windows.pending) return false;
    for (int i = 0; i < kRingSlots; ++i) {
      const RingSlot& x = a.windows.ring[i];
      const RingSlot& y = b.windows.ring[i];
      if (x.start != y.start) return false;
      if (x.start == RingSlot::kNoLine) continue;  // before the file's first line
      // Line numbers as far back from the current line's: each scan counts from its own start.
      if (x.mask != y.mask || x.shown != y.shown ||
          a.cursor.line_number - x.line_number != b.cursor.line_number - y.line_number) {
        return false;
      }
      // A window prints its lines from their starts.
      if (x.start < from) from = x.start;
    }
  }
  if (from > 0) --from;
  if (from >= kCarriedBytes) return true;
  return std::memcmp(a.carried + from, b.carried + from, kCarriedBytes - from) == 0;
}

bool ChunkedSearch::Suits(int threads) {
  return threads >= 3;
}

bool ChunkedSearch::Scan(Scanner& scanner, int handle, const std::string& path) {
  const std::int64_t size = files_.SizeOf(handle);
  if (spacing_.passes == 0 || spacing_.sparse_passes < spacing_.passes ||
      size < spacing_.least_bytes || size < 0) {
    return false;
  }
  const int cached = files_.CachedPercent(handle);
  if (cached >= 0 && cached < kLeastCachedPercentForChunks) return false;
  const auto bytes = static_cast<std::uint64_t>(size);
  const ChunkLayout layout =
      ChunkLayout::Of(bytes, spacing_.passes, spacing_.passes, spacing_.lead_in);
  const ChunkLayout sparse =
      ChunkLayout::Of(bytes, spacing_.passes, spacing_.sparse_passes, spacing_.lead_in);
  if (layout.count < 2) return false;
  const auto most = static_cast<std::uint64_t>(threads_ - 1);
  const auto threads = static_cast<std::size_t>(layout.count - 1 < most ? layout.count - 1 : most);
  std::unique_ptr<ChunkRun> run;
  try {
    run = std::make_unique<ChunkRun>(query_, files_, starts_, path, layout, sparse, threads,
                                     printer_);
  } catch (const std::bad_alloc&) {
    // No room for what the run needs besides one thread's scan: this thread scans it all.
    return false;
  }
  run->Write(scanner, handle, printer_);
  return true;
}

}  // namespace sft
