// The sink of a scan on a thread that searches ahead of the writer: what the scan reports is
// recorded as events (hand_off.h), in the form the writer wants, and handed over in pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "finder/output/hand_off.h"
#include "finder/output/line_format.h"
#include "finder/output/printer.h"
#include "finder/output/scan_sink.h"
#include "finder/output/search_ending.h"

namespace sft {

// Where the pieces of a recorded output go: numbered items (the files of a run, the chunks of
// a file), each written in its turn.
class PieceTaker {
 public:
  virtual ~PieceTaker() = default;
  // Adds a piece of an item's output: whole events. False once the output is not wanted any
  // more (the run is ending): nothing more of the item need be handed over.
  virtual bool Hand(std::size_t item, std::string&& piece) = 0;
  // Whether the item's output is being written now: where lines reach a screen, they are
  // handed over one by one then, so that they show the moment they can.
  virtual bool IsTurn(std::size_t item) const = 0;
  // Adds events at once to the item being written (IsTurn): false as for Hand.
  virtual bool HandNow(std::size_t item, std::string_view events) = 0;
  // The last piece of an item's output and how its search ended.
  virtual void Finish(std::size_t item, std::string&& piece, SearchEnding ending) = 0;
  // An empty string with room for a piece.
  virtual std::string TakeRoom() = 0;
};

// How the reported lines are recorded, as the writer will write them.
enum class HitForm {
  // Formatted, each a line the writer prints: it counts rows, pauses and copies.
  kLines,
  // As the writer's stream writes them: the writer copies the bytes.
  kFinished,
  // Their numbers and texts, for the writer to format: the numbers count from a chunk's start.
  kRaw,
  // As the writer's stream writes them but for the prefix and number, which the writer adds:
  // numbered lines of a chunk.
  kAfterNumber,
};

// The form for a search of whole files (`chunk` false) or of a chunk of one file, written by
// `writer`.
HitForm HitFormFor(const Printer& writer, bool chunk);

class HandOffRecorder final : public ScanSink {
 public:
  // `format` is how lines are formatted: the writer's, for a chunk of its file.
  HandOffRecorder(PieceTaker& taker, HitForm form, const HitFormat& format, bool unix_output,
                  TerminalCharset charset)
      : taker_(taker), form_(form), format_(format), unix_output_(unix_output), charset_(charset) {}

  // Starts recording the output of `item`.
  void Start(std::size_t item);
  // Whether reported lines and separators are kept: a chunk's lead-in keeps none.
  void Keep(bool keep) { keep_ = keep; }
  // Records a value of the search (a chunk's seam): no line.
  template <typename Record>
  void RecordValue(HandOff kind, const Record& record) {
    Close();
    AppendRecord(pending_, kind, record);
  }
  // Records bytes of the search that are no line (a chunk's document record), or none.
  void RecordBytes(HandOff kind, std::string_view bytes = {}) {
    Close();
    AppendEvent(pending_, kind, bytes);
  }
  // Hands over the last piece with `ending`; false where there was no memory for it, and
  // nothing is handed over.
  bool Finish(SearchEnding ending);
  // Forgets what has not been handed over: the item's search was given up.
  void Drop();
  // Where lines reach a screen and the item has become the one being written, hands over at
  // once the lines recorded before: called between events too (at every read of the file),
  // so that they show while the scan goes on.
  void HandIfTurn() {
    if (form_ == HitForm::kLines && !pending_.empty() && wanted_ && taker_.IsTurn(item_)) {
      HandPendingNow();
    }
  }

  void BeginFile(std::string_view path, std::string_view name) override;
  void SkipFile() override {
    if (!unix_output_) Line(kHexFileSkipped);
  }
  bool Found(std::uint64_t number, const unsigned char* text, std::size_t readable) override;
  void EndWindow() override {
    if (keep_) Line(kWindowSeparator);
  }
  void OpenFailed() override { ErrorText(kOpenFailure); }
  void ReadFailed(std::string_view path) override { ErrorText(ReadFailure(path, charset_)); }

 private:
  // A line of its own (a header, a note, a separator).
  void Line(std::string_view text);
  void ErrorText(std::string_view text);
  // After each event: hands over what is pending where a piece is full, or at once where the
  // lines reach a screen and the item is being written.
  void Added();
  void Hand();
  void HandPendingNow();
  void Close() { run_.Close(pending_); }

  PieceTaker& taker_;
  const HitForm form_;
  HitFormat format_;
  const bool unix_output_;
  const TerminalCharset charset_;
  std::size_t item_ = 0;
  bool keep_ = true;
  bool wanted_ = true;
  std::string pending_;
  FinishedRun run_;
};

// Writes the events of a piece through `printer`, the run's writer, but for records, which it
// hands to on_record(event); numbers of kHit and kAfterNumber lines are counted on from
// `first_line`. Returns the lines printed.
template <typename OnRecord>
std::uint64_t Replay(std::string_view piece, Printer& printer, std::uint64_t first_line,
                     OnRecord&& on_record);
// One event that is no record; the lines printed.
std::uint64_t ReplayEvent(const Event& event, Printer& printer, std::uint64_t first_line);

template <typename OnRecord>
std::uint64_t Replay(std::string_view piece, Printer& printer, std::uint64_t first_line,
                     OnRecord&& on_record) {
  std::uint64_t lines = 0;
  EventReader events(piece);
  for (Event event; events.Next(event);) {
    switch (event.kind) {
      case HandOff::kLeadIn:
      case HandOff::kNoLeadIn:
      case HandOff::kDocumentSpan:
      case HandOff::kChunkEnd:
        on_record(event);
        break;
      default:
        lines += ReplayEvent(event, printer, first_line);
    }
  }
  return lines;
}

// The lines of a piece of a whole file's output.
inline void ReplayLines(std::string_view piece, Printer& printer) {
  Replay(piece, printer, 0, [](const Event&) {});
}

}  // namespace sft
