/*
 * Turns what a scan reports into events in one growing string and passes that string to a
 * PieceTaker in pieces; ReplayEvent is the other end, writing one event through a Printer. The
 * form picked by HitFormFor decides how Found and Line record a line. Finished lines share one
 * open run at the end of the string, so the run has to be closed before another kind of event is
 * appended or the string leaves. Start comes before an item's events and Finish after them.
 */
#include "finder/output/hand_off_recorder.h"

#include <new>

#include "finder/base/bounds.h"

namespace sft {

namespace {

// The text of a reported line as the writer formats it: up to its first LF, CR or NUL, at
// most kPrintedTextLength bytes.
std::string_view HitText(const unsigned char* text) {
  std::size_t length = 0;
  while (length < kPrintedTextLength && text[length] != '\0' && text[length] != '\n' &&
         text[length] != '\r') {
    ++length;
  }
  return std::string_view(reinterpret_cast<const char*>(text), length);
}

}  // namespace

// A chunk's numbers count from its own start, so its numbered lines can't be finished here: the
// writer has to add the lines before the chunk first.
HitForm HitFormFor(const Printer& writer, bool chunk) {
  if (!chunk) return writer.WritesLinesAsTheyAre() ? HitForm::kFinished : HitForm::kLines;
  if (!writer.WritesLinesAsTheyAre()) return HitForm::kRaw;
  if (!writer.format().numbers()) return HitForm::kFinished;
  return writer.format().MakesFinishedBytes() ? HitForm::kAfterNumber : HitForm::kRaw;
}

void HandOffRecorder::Start(std::size_t item) {
  item_ = item;
  keep_ = true;
  wanted_ = true;
  Drop();
}

// The run goes with the string: it holds an offset into it, which would point at nothing once the
// string is cleared.
void HandOffRecorder::Drop() {
  pending_.clear();
  run_ = FinishedRun{};
}

// When the copy finds no memory, the pending events are dropped and the caller learns of it by
// false instead of an exception.
bool HandOffRecorder::Finish(SearchEnding ending) {
  try {
    Close();
    // A copy of the size it needs: the room reserved stays for the next item.
    taker_.Finish(item_, std::string(pending_), ending);
  } catch (const std::bad_alloc&) {
    Drop();
    return false;
  }
  pending_.clear();
  return true;
}

void HandOffRecorder::BeginFile(std::string_view path, std::string_view name) {
  if (unix_output_) {
    format_.SetPrefix(UnixPrefix(name, charset_));
  } else {
    Line(FileHeader(path, charset_));
    format_.SetPrefix("");
  }
}

bool HandOffRecorder::Found(std::uint64_t number, const unsigned char* text, std::size_t readable) {
  // True, though nothing is recorded: false would tell the scan that no more output is wanted.
  if (!keep_) return true;
  switch (form_) {
    case HitForm::kLines: {
      char line[HitFormat::kLineRoom];
      // An event appended inside an open run would be counted into the run's length and read back
      // as its text.
      Close();
      AppendEvent(pending_, HandOff::kLine,
                  std::string_view(line, format_.Format(number, text, readable, line)));
      break;
    }
    case HitForm::kFinished: {
      char bytes[HitFormat::kFinishedRoom];
      const std::size_t size = format_.Finish(number, text, readable, bytes);
      run_.Open(pending_);
      pending_.append(bytes, size);
      run_.CountLine();
      break;
    }
    case HitForm::kRaw:
      Close();
      AppendNumbered(pending_, HandOff::kHit, number, HitText(text));
      break;
    case HitForm::kAfterNumber: {
      char after[HitFormat::kAfterNumberRoom];
      Close();
      AppendNumbered(pending_, HandOff::kAfterNumber, number,
                     std::string_view(after, format_.AfterNumber(text, readable, after)));
      break;
    }
  }
  Added();
  return wanted_;
}

void HandOffRecorder::Line(std::string_view text) {
  // A line joins the finished run here, so a header, the hits after it and a separator can be one
  // event in the kFinished form.
  if (form_ == HitForm::kFinished || form_ == HitForm::kAfterNumber) {
    std::string bytes(FinishedRoom(text.size()), '\0');
    bytes.resize(FinishLine(text, bytes.data()));
    run_.Open(pending_);
    pending_.append(bytes);
    run_.CountLine();
  } else {
    Close();
    AppendEvent(pending_, HandOff::kLine, text);
  }
  Added();
}

void HandOffRecorder::ErrorText(std::string_view text) {
  Close();
  AppendEvent(pending_, HandOff::kErrorText, text);
  Added();
}

void HandOffRecorder::Added() {
  // Once the taker has answered false, later events are thrown away, so that the string doesn't
  // grow for nothing.
  if (!wanted_) {
    Drop();
    return;
  }
  if (pending_.size() >= kOutputPieceBytes) {
    Hand();
  } else if (form_ == HitForm::kLines && taker_.IsTurn(item_)) {
    HandPendingNow();
  }
}

// Needs no Close: only the kLines form comes here, and it never opens a run.
void HandOffRecorder::HandPendingNow() {
  wanted_ = taker_.HandNow(item_, pending_);
  pending_.clear();
}

void HandOffRecorder::Hand() {
  // Before the swap, as the run's head is filled in inside pending_.
  Close();
  std::string piece;
  piece.swap(pending_);
  wanted_ = taker_.Hand(item_, std::move(piece));
  pending_ = taker_.TakeRoom();
}

std::uint64_t ReplayEvent(const Event& event, Printer& printer, std::uint64_t first_line) {
  switch (event.kind) {
    case HandOff::kLine:
      printer.PrintLine(event.payload);
      return 1;
    case HandOff::kHit: {
      // Zeros after the text end it, and let the whole of it be looked at many bytes at once.
      unsigned char text[HitFormat::kReadable] = {};
      const std::string_view given = event.Text();
      std::memcpy(text, given.data(),
                  given.size() < kPrintedTextLength ? given.size() : kPrintedTextLength);
      // With first_line 1000, a hit recorded as number 5 is printed as 1005.
      printer.Found(first_line + event.Number(), text, sizeof text);
      return 1;
    }
    case HandOff::kFinished:
      printer.WriteFinished(event.Text());
      // One event may stand for many lines, so the count comes from its number.
      return event.Number();
    case HandOff::kAfterNumber:
      printer.WriteNumbered(first_line + event.Number(), event.Text());
      return 1;
    case HandOff::kErrorText:
      printer.WriteErrorText(event.payload);
      return 0;
    default:
      return 0;
  }
}

}  // namespace sft
