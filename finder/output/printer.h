// The run's own output: every line the finder prints, formatted (line_format.h) and written
// to standard output; where the output reaches the screen, paged (pager.h); with option t,
// copied to the error stream as well. A scan reports to it as its ScanSink; the writer of a
// search on several threads hands it what the other threads recorded (hand_off.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "finder/base/interrupt.h"
#include "finder/base/platform.h"
#include "finder/base/terminal_charset.h"
#include "finder/output/line_format.h"
#include "finder/output/pager.h"
#include "finder/output/scan_sink.h"
#include "finder/output/stream.h"
#include "finder/query/options.h"

namespace sft {

class Printer final : public ScanSink {
 public:
  // `keyboard` may be null: for output whose rows are not counted.
  Printer(Stream& out, Stream& err, Keyboard* keyboard, Interrupt interrupt,
          TerminalCharset charset = TerminalCharset::kEightBit)
      : out_(out), err_(err), pager_(out, err, keyboard, interrupt), charset_(charset) {}

  // Fixed once before the first line: whether standard output is a file, and options l, h, t,
  // u. Takes the keyboard when a pause can come.
  void Configure(const OptionSet& options, bool stdout_is_file);

  void BeginFile(std::string_view path, std::string_view name) override;
  // With option u, a skipped file shows nothing.
  void SkipFile() override {
    if (!unix_output_) PrintLine(kHexFileSkipped);
  }
  bool Found(std::uint64_t number, const unsigned char* text, std::size_t readable) override;
  void EndWindow() override { PrintLine(kWindowSeparator); }
  void OpenFailed() override { err_.Write(kOpenFailure); }
  void ReadFailed(std::string_view path) override { err_.Write(ReadFailure(path, charset_)); }

  // Writes one line to standard output (and its copy to the error stream with option t),
  // pausing first when a screen page is full.
  void PrintLine(std::string_view text);
  // Bytes of whole lines formatted by another thread as this printer would write them, their
  // line ends CR LF already, with their copy to the screen; only where WritesLinesAsTheyAre.
  void WriteFinished(std::string_view bytes);
  // A numbered line formatted by another thread but for its prefix and number: `after` is
  // what HitFormat::AfterNumber made; only where WritesLinesAsTheyAre and the format
  // MakesFinishedBytes.
  void WriteNumbered(std::uint64_t number, std::string_view after);
  // Text for the error stream, written as a scan on this thread writes it.
  void WriteErrorText(std::string_view text) { err_.Write(text); }

  // The next `count` lines, reported or not, are not printed: they were printed already, from
  // the output of a part of the file searched on another thread, which ended on the way.
  void SkipLines(std::uint64_t count) { lines_to_skip_ = count; }

  // Whether lines are written as they are, one after another: no pause can come and no
  // stream is a terminal. Then nothing but their bytes tells where they fall, and another
  // thread may make those bytes.
  bool WritesLinesAsTheyAre() const { return as_they_are_; }
  const HitFormat& format() const { return format_; }
  // The finds reported to it so far (Found), printed or skipped.
  std::uint64_t finds() const { return finds_; }

 private:
  Stream& out_;
  Stream& err_;
  Pager pager_;
  const TerminalCharset charset_;
  HitFormat format_;
  bool copy_to_screen_ = false;
  bool as_they_are_ = true;
  bool unix_output_ = false;
  std::uint64_t lines_to_skip_ = 0;
  std::uint64_t finds_ = 0;
};

}  // namespace sft
