#include "finder/threads/chunked_search.h"

#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>

#include "finder/base/bounds.h"
#include "finder/scan/make_scanner.h"
#include "finder/threads/document_span_record.h"
#include "finder/threads/ordered_output.h"
#include "finder/threads/searching_threads.h"

namespace sft {

namespace {

// What a chunk's output is made of, as its searching thread hands it over.
enum class ChunkEvent : char {
  kStart = 'S',    // the seam where the lead-in ended: a PassSeam
  kNoStart = 'N',  // the lead-in did not reach its seam (the file ended, a read failed)
  kHit = 'H',      // a reported line: its number from the seam (8 bytes), length (1), text
  kLine = 'L',     // a line of its own (a window's "+-+"): its length (1), its text
  // Lines as the writer writes them, formatted by the searching thread: how many (4 bytes),
  // the length of their bytes (4), the bytes.
  kFinishedLines = 'F',
  // Reported lines as the writer writes them but for the display prefix and the line number,
  // in the same frame: each line's number from the seam (8 bytes), its length (1) and the
  // bytes after its number.
  kNumberedLines = '#',
  // What a document search found in the chunk: the record's length (4 bytes) and the record
  // (document_span_record.h).
  kDocumentSpan = 'D',
  kEnd = 'E',  // how the scan ended (1 byte), whether a read failed (1), the seam there
};

class NoSink : public Sink {
 public:
  bool Write(const char*, std::size_t) override { return true; }
  bool IsTerminal() const override { return false; }
};

// The file as a chunk's searching thread reads it: every read finds the end of the file once
// the run is ending or the writer no longer wants the chunk, so that its scan stops soon.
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

 private:
  const OrderedOutput& ordered_;
  const std::unique_ptr<std::atomic<bool>[]>& unwanted_;
  std::uint64_t chunk_ = 0;
};

// Collects a chunk's events on its searching thread and hands them over in pieces. Reported
// lines of the lead-in are not kept.
class ChunkRecorder : public HitRecorder {
 public:
  explicit ChunkRecorder(OrderedOutput& ordered) : ordered_(ordered) {}
  // The lines come formatted (Output::FinishHitsFor): they are kept as runs of finished lines.
  void KeepFinishedLines() { finished_lines_ = true; }

  void Start(std::size_t item) {
    item_ = item;
    keep_hits_ = false;
    run_at_ = kNoRun;
    pending_ = ordered_.TakeRoom();
  }
  void LeadInEnded(const PassSeam* seam) {
    if (seam == nullptr) {
      pending_ += static_cast<char>(ChunkEvent::kNoStart);
      return;
    }
    AppendSeam(ChunkEvent::kStart, "", *seam);
    keep_hits_ = true;
  }
  void RecordDocumentSpan(const DocumentSpanRecord& record) {
    CloseRun();
    std::string event(1 + sizeof(std::uint32_t), static_cast<char>(ChunkEvent::kDocumentSpan));
    record.AppendTo(event);
    const auto length = static_cast<std::uint32_t>(event.size() - 1 - sizeof(std::uint32_t));
    std::memcpy(&event[1], &length, sizeof length);
    pending_.append(event);
  }
  void Ended(Scanner::PassesEnd how, bool read_failed, const PassSeam& seam) {
    const char head[] = {static_cast<char>(how), static_cast<char>(read_failed)};
    AppendSeam(ChunkEvent::kEnd, std::string_view(head, sizeof head), seam);
  }
  // The separator after a window's lines; the per-file header is the writer's.
  void RecordLine(std::string_view text) override {
    if (!keep_hits_) return;
    if (finished_lines_) {
      std::string line(2 * text.size() + 2, '\0');
      line.resize(TranslateLine(text, line.data()));
      RecordFinishedHit(line);
      return;
    }
    std::string event(1, static_cast<char>(ChunkEvent::kLine));
    event += static_cast<char>(text.size() < 255 ? text.size() : 255);
    event.append(text.substr(0, 255));
    CloseRun();
    pending_.append(event);
  }
  void RecordHit(std::uint64_t number, std::string_view text) override {
    if (!keep_hits_) return;
    // Made whole first and appended at once, so that a failed append leaves no part of it.
    char event[1 + sizeof number + 1 + kPrintedTextLength];
    event[0] = static_cast<char>(ChunkEvent::kHit);
    std::memcpy(event + 1, &number, sizeof number);
    event[1 + sizeof number] = static_cast<char>(text.size());
    std::memcpy(event + 2 + sizeof number, text.data(), text.size());
    pending_.append(event, 2 + sizeof number + text.size());
    if (pending_.size() >= kOutputPieceBytes) HandPending();
  }
  void RecordFinishedHit(std::string_view bytes) override {
    if (!keep_hits_) return;
    OpenRun(ChunkEvent::kFinishedLines);
    pending_.append(bytes);
    ++run_lines_;
    if (pending_.size() >= kOutputPieceBytes) HandPending();
  }
  void RecordNumberedHit(std::uint64_t number, std::string_view after) override {
    if (!keep_hits_) return;
    OpenRun(ChunkEvent::kNumberedLines);
    // Made whole first and appended at once, so that a failed append leaves no part of it.
    char line[sizeof number + 1 + 255];
    const std::size_t length = after.size() < 255 ? after.size() : 255;
    std::memcpy(line, &number, sizeof number);
    line[sizeof number] = static_cast<char>(length);
    std::memcpy(line + sizeof number + 1, after.data(), length);
    pending_.append(line, sizeof number + 1 + length);
    ++run_lines_;
    if (pending_.size() >= kOutputPieceBytes) HandPending();
  }
  void Finish(std::exception_ptr ending) {
    CloseRun();
    ordered_.Finish(item_, std::move(pending_), ending);
    pending_.clear();
  }

 private:
  static constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);
  static constexpr std::size_t kRunHeadBytes = 1 + 2 * sizeof(std::uint32_t);

  void HandPending() {
    CloseRun();
    ordered_.Hand(item_, std::move(pending_));
    pending_ = ordered_.TakeRoom();
  }
  void OpenRun(ChunkEvent kind) {
    if (run_at_ != kNoRun && pending_[run_at_] == static_cast<char>(kind)) return;
    CloseRun();
    // The run's head, filled in where the run ends. An append that fails leaves the piece as
    // it was, so that the head tells only the whole lines after it.
    pending_.append(kRunHeadBytes, static_cast<char>(kind));
    run_at_ = pending_.size() - kRunHeadBytes;
    run_lines_ = 0;
  }
  // Writes the head of the open run of lines, which ends here.
  void CloseRun() {
    if (run_at_ == kNoRun) return;
    const auto lines = static_cast<std::uint32_t>(run_lines_);
    const auto length = static_cast<std::uint32_t>(pending_.size() - run_at_ - kRunHeadBytes);
    std::memcpy(&pending_[run_at_ + 1], &lines, sizeof lines);
    std::memcpy(&pending_[run_at_ + 1 + sizeof lines], &length, sizeof length);
    run_at_ = kNoRun;
  }
  void AppendSeam(ChunkEvent kind, std::string_view head, const PassSeam& seam) {
    CloseRun();
    std::string event(1, static_cast<char>(kind));
    event.append(head);
    event.append(reinterpret_cast<const char*>(&seam), sizeof seam);
    pending_.append(event);
  }

  OrderedOutput& ordered_;
  bool finished_lines_ = false;
  std::size_t item_ = 0;
  bool keep_hits_ = false;
  std::string pending_;
  // Where the open run of finished lines begins in pending_, and its lines so far.
  std::size_t run_at_ = kNoRun;
  std::size_t run_lines_ = 0;
};

// Reads the events of a piece, in order. A piece cut short (it never is) reads as ending there.
class EventReader {
 public:
  explicit EventReader(std::string_view piece) : rest_(piece) {}
  bool AtEnd() const { return rest_.empty(); }
  ChunkEvent Next() { return static_cast<ChunkEvent>(Byte()); }
  PassSeam Seam() {
    PassSeam seam;
    std::memcpy(&seam, Take(sizeof seam), sizeof seam);
    return seam;
  }
  char Byte() { return *Take(1); }
  std::uint64_t Number() {
    std::uint64_t number = 0;
    std::memcpy(&number, Take(sizeof number), sizeof number);
    return number;
  }
  std::uint32_t Count() {
    std::uint32_t count = 0;
    std::memcpy(&count, Take(sizeof count), sizeof count);
    return count;
  }
  std::string_view Text(std::size_t length) { return std::string_view(Take(length), length); }

 private:
  // The next `n` bytes, or as many zeros where fewer are left.
  const char* Take(std::size_t n) {
    if (rest_.size() < n) {
      rest_ = {};
      zeros_.assign(n, '\0');
      return zeros_.data();
    }
    const char* at = rest_.data();
    rest_.remove_prefix(n);
    return at;
  }

  std::string_view rest_;
  std::string zeros_;
};

// The chunks of one file: chunk j begins with pass j * passes; the last runs to the file's end.
//
// Where each pass's text lies in the file follows from the reads alone, whatever the scan did:
// the first read takes the file's first kScanBufferSize bytes, and every refill moves the text
// back by kRefillBytes, so the buffer of pass k begins at the file's byte k * kRefillBytes and
// holds the kCarriedBytes from there, then the kRefillBytes read after them (fewer at the end
// of the file). So a chunk's searching thread reads the pass before its first at that offset
// of the file, and the writer takes up a seam of pass k by reading on from
// k * kRefillBytes + kCarriedBytes.
struct ChunkLayout {
  std::uint64_t passes;
  std::uint64_t count;
  bool lead_in;
  std::uint64_t FirstPass(std::uint64_t chunk) const { return chunk * passes; }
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

// Writes an event of a chunk's output through the writer's Output, and counts the lines in
// `written`; false for an event that is no output. The chunk counts its line numbers from 0 at
// its start: `first_line` is the number of the line where it began.
bool WriteOutputEvent(ChunkEvent kind, EventReader& events, Output& output,
                      std::uint64_t first_line, std::uint64_t& written) {
  switch (kind) {
    case ChunkEvent::kHit: {
      const std::uint64_t number = events.Number();
      const auto length = static_cast<unsigned char>(events.Byte());
      unsigned char text[Output::kHitReadable] = {};
      const std::string_view bytes = events.Text(length);
      std::memcpy(text, bytes.data(), bytes.size());
      output.set_line_number(first_line + number);
      output.PrintHit(text, sizeof text);
      ++written;
      return true;
    }
    case ChunkEvent::kLine: {
      const auto length = static_cast<unsigned char>(events.Byte());
      output.PrintLine(events.Text(length));
      ++written;
      return true;
    }
    case ChunkEvent::kFinishedLines: {
      const std::uint32_t lines = events.Count();
      output.WriteFinishedLines(events.Text(events.Count()));
      written += lines;
      return true;
    }
    case ChunkEvent::kNumberedLines: {
      const std::uint32_t lines = events.Count();
      EventReader run(events.Text(events.Count()));
      for (std::uint32_t i = 0; i < lines; ++i) {
        const std::uint64_t number = run.Number();
        const auto length = static_cast<unsigned char>(run.Byte());
        output.WriteNumberedHit(first_line + number, run.Text(length));
      }
      written += lines;
      return true;
    }
    default:
      return false;
  }
}

// How far a chunk's searching threads run ahead of the writer. The output held may come to
// as many bytes as the text of two chunks more than the searching threads, and a chunk
// further ahead than those is taken only while the output held is within two chunks' text.
// So where nearly every line is reported the threads keep to the chunks next in turn and
// finish each before they wait, and the writer finds the chunk of its turn finished (a thread
// held up inside a chunk would be scanning it while the writer waits, no faster than one
// thread); where little is reported they run ahead, up to four times as far, and a thread
// that the system holds back for a while holds up no other until they are that far ahead.
HeldOutputLimits ChunkLimits(std::size_t threads, std::uint64_t passes) {
  const std::size_t near = threads + 2;
  const std::size_t chunk_bytes = static_cast<std::size_t>(passes) * kRefillBytes;
  return HeldOutputLimits{4 * near, near * chunk_bytes, near * chunk_bytes, near, 2 * chunk_bytes};
}

// The search of one file in chunks: its searching threads and the writer.
class ChunkRun {
 public:
  ChunkRun(const SearchQuery& query, FileSystem& files, const std::string& path, ChunkLayout layout,
           std::size_t threads, const Output& writer)
      : query_(query),
        files_(files),
        path_(path),
        layout_(layout),
        windows_(ModeOf(query.options) == SearchMode::kWindow),
        documents_(ModeOf(query.options) == SearchMode::kDocument),
        threads_wanted_(threads),
        writer_(writer),
        ordered_(layout.count - 1, ChunkLimits(threads, layout.passes)),
        unwanted_(new std::atomic<bool>[layout.count]) {
    for (std::uint64_t j = 0; j < layout.count; ++j) unwanted_[j] = false;
  }
  ChunkRun(const ChunkRun&) = delete;
  ChunkRun& operator=(const ChunkRun&) = delete;
  // False where no searching thread could be started.
  bool StartThreads() {
    return threads_.Start(threads_wanted_, [this] { SearchChunks(); });
  }
  void Write(Scanner& scanner, int handle, Output& output);

 private:
  void SearchChunks();
  // Scans chunk j; in a document search its finds go to `document`, which the chunk's scan
  // then hands over whole.
  void ScanChunk(Scanner& scanner, ChunkFiles& files, ChunkRecorder& recorder,
                 DocumentSpanRecord* document, std::uint64_t chunk);
  // Writes chunk j's output where its lead-in ended in step with `truth`, and moves `truth`
  // to the chunk's end; false where it did not, or where its scan could not go on: then the
  // writer scans the chunk itself from `truth`, past the `written` lines it has printed. A
  // document search goes on over the chunk's record from the lines `scanner` has stored.
  bool WriteChunk(std::uint64_t chunk, Scanner& scanner, Output& output, PassSeam& truth,
                  Scanner::PassesEnd& end, bool& read_failed, std::uint64_t& written);
  // Goes on with a document search over a chunk written from its record, which begins at the
  // line numbered `first_line`: where the search ends in it, prints the group and ends the
  // file's scan there.
  void ContinueDocument(const DocumentSpanRecord& record, std::uint64_t first_line,
                        Scanner& scanner, Scanner::PassesEnd& end, bool& read_failed) const;
  void Drain(OrderedOutput::Piece& piece);

  const SearchQuery query_;
  FileSystem& files_;
  const std::string& path_;
  const ChunkLayout layout_;
  const bool windows_;
  const bool documents_;
  const std::size_t threads_wanted_;
  // The writer's Output, fixed before the run: how the searching threads hand their lines over.
  const Output& writer_;
  // Chunk j is item j - 1: the writer scans chunk 0 itself.
  OrderedOutput ordered_;
  std::unique_ptr<std::atomic<bool>[]> unwanted_;
  SearchingThreads threads_{ordered_};
};

void ChunkRun::SearchChunks() {
  try {
    ChunkFiles files(files_, ordered_, unwanted_);
    // A chunk's thread opens the file for every chunk it takes, as the others do.
    files.OwnOpenFiles();
    ChunkRecorder recorder(ordered_);
    NoSink no_sink;
    auto err = std::make_unique<Stream>(no_sink);
    Output output(recorder, query_.interrupt);
    output.Configure(query_.options, true);
    output.FinishHitsFor(writer_);
    if (output.finishes_hits()) recorder.KeepFinishedLines();
    const auto scanner = MakeScanner(ScannerSetup{query_, output, *err, files});
    // Large (a store for each term), so not on the stack.
    std::unique_ptr<DocumentSpanRecord> document;
    if (documents_) {
      document = std::make_unique<DocumentSpanRecord>();
      scanner->HandDocumentFindsTo(document.get());
    }
    for (;;) {
      const std::size_t item = ordered_.TakeFile();
      if (item == OrderedOutput::kNoFile) break;
      const std::uint64_t chunk = item + 1;
      files.SetChunk(chunk);
      std::exception_ptr ending;
      try {
        recorder.Start(item);
        ScanChunk(*scanner, files, recorder, document.get(), chunk);
      } catch (const OutputNotWanted&) {
        throw;
      } catch (...) {
        ending = std::current_exception();
      }
      try {
        recorder.Finish(ending);
      } catch (const OutputNotWanted&) {
        throw;
      } catch (...) {
        // No room for the last piece: the writer scans the chunk itself.
        ordered_.GiveUp(item);
        break;
      }
    }
  } catch (...) {
    // The run has ended early, or this thread could not get what it needs: the chunks it
    // would have taken are taken by the others, or scanned by the writer.
  }
}

void ChunkRun::ScanChunk(Scanner& scanner, ChunkFiles& files, ChunkRecorder& recorder,
                         DocumentSpanRecord* document, std::uint64_t chunk) {
  const int handle = files.Open(path_);
  if (handle < 0) {
    recorder.LeadInEnded(nullptr);
    return;
  }
  const ScannedFile scanned(files, handle, scanner);
  const std::uint64_t first = layout_.FirstPass(chunk);
  const std::uint64_t lead_in = layout_.lead_in ? first - 1 : first;
  if (!files.Seek(handle, lead_in * kRefillBytes)) {
    recorder.LeadInEnded(nullptr);
    return;
  }
  scanner.StartLeadIn(handle, lead_in);
  PassSeam seam;
  if (!layout_.lead_in) {
    // The guess itself is the seam: the pass's text is in the buffer already.
    if (!scanner.GuessedSeam(seam)) {
      recorder.LeadInEnded(nullptr);
      return;
    }
    recorder.LeadInEnded(&seam);
    scanner.CountLinesFrom(0);
    if (document != nullptr) document->Clear();
  } else {
    if (scanner.ScanPasses(handle, first, &seam) != Scanner::PassesEnd::kSeam ||
        scanner.read_failed()) {
      recorder.LeadInEnded(nullptr);
      return;
    }
    recorder.LeadInEnded(&seam);
    scanner.CountLinesFrom(0);
    if (document != nullptr) document->Clear();
    scanner.ReadNextPass(handle);
  }
  const Scanner::PassesEnd end = scanner.ScanPasses(handle, layout_.SeamAfter(chunk), &seam);
  if (document != nullptr) {
    document->EndedInPass(scanner.pass());
    recorder.RecordDocumentSpan(*document);
  }
  recorder.Ended(end, scanner.read_failed(), seam);
}

void ChunkRun::Write(Scanner& scanner, int handle, Output& output) {
  PassSeam truth;
  // The writer's scanner stands at `truth` itself, and goes on from there without a seek.
  bool live = true;
  bool read_failed = false;
  Scanner::PassesEnd end = scanner.ScanPasses(handle, layout_.SeamAfter(0), &truth);
  for (std::uint64_t chunk = 1; chunk < layout_.count && end == Scanner::PassesEnd::kSeam;
       ++chunk) {
    std::uint64_t written = 0;
    if (WriteChunk(chunk, scanner, output, truth, end, read_failed, written)) {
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
    output.SkipLines(written);
    end = scanner.ScanPasses(handle, layout_.SeamAfter(chunk), &truth);
    output.SkipLines(0);
    live = true;
  }
  if (read_failed) scanner.MarkReadFailed();
}

bool ChunkRun::WriteChunk(std::uint64_t chunk, Scanner& scanner, Output& output, PassSeam& truth,
                          Scanner::PassesEnd& end, bool& read_failed, std::uint64_t& written) {
  OrderedOutput::Piece piece;
  ordered_.TakePiece(piece);
  if (piece.orphaned) return false;
  {
    EventReader events(piece.bytes);
    if (events.AtEnd() || events.Next() != ChunkEvent::kStart ||
        !SameCourse(events.Seam(), truth, windows_)) {
      unwanted_[chunk] = true;
      Drain(piece);
      return false;
    }
  }
  const std::uint64_t first_line = truth.cursor.line_number;
  PassSeam chunk_end;
  bool ended = false;
  // Large (a store for each term), so not on the stack; read where the chunk hands one over.
  std::unique_ptr<DocumentSpanRecord> document;
  for (;;) {
    EventReader events(piece.bytes);
    while (!events.AtEnd()) {
      const ChunkEvent kind = events.Next();
      if (WriteOutputEvent(kind, events, output, first_line, written)) continue;
      switch (kind) {
        case ChunkEvent::kStart:  // checked above
          events.Seam();
          break;
        case ChunkEvent::kNoStart:
          break;
        case ChunkEvent::kDocumentSpan: {
          const std::string_view bytes = events.Text(events.Count());
          document = std::make_unique<DocumentSpanRecord>();
          if (!document->ReadFrom(bytes)) document.reset();
          break;
        }
        case ChunkEvent::kEnd:
          end = static_cast<Scanner::PassesEnd>(events.Byte());
          read_failed = events.Byte() != 0;
          chunk_end = events.Seam();
          MoveLineNumbers(chunk_end, first_line);
          ended = true;
          break;
        default:  // output, written above
          break;
      }
    }
    if (piece.last) break;
    ordered_.GiveBack(std::move(piece.bytes));
    ordered_.TakePiece(piece);
  }
  ordered_.GiveBack(std::move(piece.bytes));
  if (piece.ending) {
    // Ctrl-C ended the chunk's scan where it had come to: so it would have ended the scan of
    // one thread. Anything else (no memory on the way) is the searching thread's own
    // shortage: the writer scans the chunk itself, past the lines written already.
    try {
      std::rethrow_exception(piece.ending);
    } catch (const ExitRequest&) {
      throw;
    } catch (...) {
      return false;
    }
  }
  if (piece.given_up || !ended || (documents_ && document == nullptr)) return false;
  truth = chunk_end;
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
  const std::uint64_t chunk_bytes = spacing_.passes * kRefillBytes;
  if (spacing_.passes == 0 || size < spacing_.least_bytes || size < 0) return false;
  const int cached = files_.CachedPercent(handle);
  if (cached >= 0 && cached < kLeastCachedPercentForChunks) return false;
  const ChunkLayout layout{spacing_.passes, static_cast<std::uint64_t>(size) / chunk_bytes,
                           spacing_.lead_in};
  if (layout.count < 2) return false;
  const auto most = static_cast<std::uint64_t>(threads_ - 1);
  const auto threads = static_cast<std::size_t>(layout.count - 1 < most ? layout.count - 1 : most);
  ChunkRun run(query_, files_, path, layout, threads, output_);
  if (!run.StartThreads()) return false;
  run.Write(scanner, handle, output_);
  return true;
}

}  // namespace sft
