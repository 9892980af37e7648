// Every normal output line of the finder leaves through here: reported lines are formatted,
// screen rows are counted, and a full screen pauses at "-- More --".
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "finder/base/bounds.h"
#include "finder/base/interrupt.h"
#include "finder/base/platform.h"
#include "finder/output/stream.h"
#include "finder/query/options.h"

namespace sft {

// Takes the finished lines of a file searched on a thread of its own, to be written later in
// their turn.
class LineRecorder {
 public:
  virtual ~LineRecorder() = default;
  virtual void RecordLine(std::string_view text) = 0;
};

// Takes the reported lines of a part of a file searched on a thread of its own, before its
// first line number is known: each with the line number counted within the part and its text,
// to be formatted later, in its turn; or, where the writer writes lines as they are, the line
// as the writer would write it, or all of it that follows the line number.
class HitRecorder : public LineRecorder {
 public:
  virtual void RecordHit(std::uint64_t number, std::string_view text) = 0;
  // A reported line formatted and ended with CR LF, every line feed in it made CR LF.
  virtual void RecordFinishedHit(std::string_view bytes) = 0;
  // What follows the number of a reported line (its colon, its text and CR LF).
  virtual void RecordNumberedHit(std::uint64_t number, std::string_view after) = 0;
};

class Output {
 public:
  // Lines are written to the streams, paged on the screen.
  Output(Stream& out, Stream& err, Keyboard& keyboard, Interrupt interrupt)
      : out_(&out), err_(&err), keyboard_(&keyboard), interrupt_(interrupt) {}
  // Lines are written to the streams, with no keyboard to pause for: for output whose rows
  // are not counted.
  Output(Stream& out, Stream& err, Interrupt interrupt)
      : out_(&out), err_(&err), interrupt_(interrupt) {}
  // Lines are formatted the same way but handed to `recorder` instead of being written.
  Output(LineRecorder& recorder, Interrupt interrupt)
      : recorder_(&recorder), interrupt_(interrupt) {}
  // Reported lines are handed to `recorder` unformatted: their line number and their text (up to
  // its first LF, CR or NUL, at most 79 characters).
  Output(HitRecorder& recorder, Interrupt interrupt)
      : recorder_(&recorder), hit_recorder_(&recorder), interrupt_(interrupt) {}

  // Fixed once before the first line: whether standard output is a file, and options l, h, t.
  // Takes the keyboard when a pause can come.
  void Configure(const OptionSet& options, bool stdout_is_file);

  // Writes one line to standard output (and its copy to the error stream with option t),
  // pausing first when a screen page is full.
  void PrintLine(std::string_view text) {
    if (lines_to_skip_ > 0) {
      --lines_to_skip_;
      return;
    }
    PassLine(text);
  }

  // Writes what another Output, configured the same way and counting no rows, has written to
  // a stream of its own: whole lines, their line ends CR LF already.
  void WriteFinishedLines(std::string_view bytes) { out_->WriteTranslated(bytes); }
  // Whether lines are written as they are, one after another: none recorded, no rows counted.
  // Then nothing but their bytes tells where they fall, and another thread may format them.
  bool WritesLinesAsTheyAre() const { return recorder_ == nullptr && !counts_rows_; }

  // For an Output that hands reported lines to a HitRecorder: where `writer` writes lines as
  // they are, reported lines are formatted here as it would format them, so that the writer
  // only copies their bytes: whole, with the writer's display prefix, where no line number is
  // printed; else where the writer's stream takes them straight, all that follows the number,
  // for the writer to put its prefix and the number in front (WriteNumberedHit).
  void FinishHitsFor(const Output& writer);
  bool finishes_hits() const { return finishes_hits_; }
  void WriteNumberedHit(std::uint64_t number, std::string_view after);

  // Reports one line of a searched file. Its text ends at the first LF, CR or NUL and is cut
  // to 79 characters; the display prefix and, with option l, the line number go in front.
  void PrintHit(const unsigned char* text);
  // The same, where at least `readable` bytes from `text` on may be read, whatever stands in
  // them: with kHitReadable of them the text is looked at many bytes at a time.
  void PrintHit(const unsigned char* text, std::size_t readable);
  static constexpr std::size_t kHitReadable = kPrintedTextLength + 1;

  // The next `count` lines, reported or not, are not printed: they were printed already, from
  // the output of a part of the file searched on another thread, which ended on the way.
  void SkipLines(std::uint64_t count) { lines_to_skip_ = count; }

  // The text put in front of every reported line (file name and ':' in Unix-style output).
  void SetDisplayPrefix(std::string_view prefix);
  void set_line_number(std::uint64_t number) { line_number_ = number; }
  std::uint64_t line_number() const { return line_number_; }

  // Whether the lines reach the screen, counted for paging.
  bool counts_rows() const { return counts_rows_; }

 private:
  void PassLine(std::string_view text) {
    if (recorder_ != nullptr) {
      recorder_->RecordLine(text);
    } else {
      WriteLine(text);
    }
  }
  void WriteLine(std::string_view text);
  void RecordFinishedHit(const unsigned char* text, std::size_t readable);
  void RecordNumberedHit(const unsigned char* text, std::size_t readable);
  void Pause();
  // Writes the reported line into `line`, which has room for kHitLineRoom bytes: the display
  // prefix, the line number and the cut text. Returns its length.
  std::size_t FormatHit(const unsigned char* text, std::size_t readable, char* line) const;
  // Whether a reported line goes straight into the stream's buffer: it is not recorded for
  // later, nothing is counted or copied to the screen, and the line holds no line feed that
  // the stream would make CR LF.
  bool WritesHitsStraight() const {
    return recorder_ == nullptr && !counts_rows_ && !copy_to_screen_ && !strip_high_ &&
           !prefix_has_line_feed_;
  }

  Stream* out_ = nullptr;
  Stream* err_ = nullptr;
  Keyboard* keyboard_ = nullptr;
  LineRecorder* recorder_ = nullptr;
  HitRecorder* hit_recorder_ = nullptr;
  bool finishes_hits_ = false;
  bool numbers_after_ = false;
  const Interrupt interrupt_;
  bool counts_rows_ = true;
  bool copy_to_screen_ = false;
  bool numbers_ = false;
  bool strip_high_ = false;
  int page_line_count_ = 0;
  std::uint64_t line_number_ = 1;
  std::uint64_t lines_to_skip_ = 0;
  // A file name of up to 255 bytes and its colon.
  static constexpr std::size_t kPrefixCapacity = 256;
  std::size_t prefix_length_ = 0;
  char prefix_[kPrefixCapacity + 1] = {};
  bool prefix_has_line_feed_ = false;
  // A line number's digits and its colon.
  static constexpr std::size_t kNumberRoom = std::numeric_limits<std::uint64_t>::digits10 + 1 + 1;
  static constexpr std::size_t kHitLineRoom = kPrefixCapacity + kNumberRoom + kHitReadable;
};

}  // namespace sft
