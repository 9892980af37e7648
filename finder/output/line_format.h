// The bytes of every line the finder prints, made from what a run or a scan reports: the
// search header, a file's header, the note on a skipped file, reported lines in their plain,
// numbered and Unix-style forms, a window's separator, the messages of a failed open or read,
// and the CR LF that ends each line. Pure: the same arguments give the same bytes on any
// thread, so a thread that searches ahead of the writer makes them as the writer would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "finder/base/bounds.h"
#include "finder/base/terminal_charset.h"

namespace sft {

inline constexpr std::string_view kHexFileSkipped = "Hex file skipped";
inline constexpr std::string_view kWindowSeparator = "+-+";
inline constexpr std::string_view kNoMatchingFiles = "No matching files.";
// Written to the error stream, where the run ends: no line end follows.
inline constexpr std::string_view kOpenFailure = "\n Some open failure";

// The refusals of a command line, on the error stream before the usage screen. Those of a
// bound name the bound they enforce.
inline constexpr std::string_view kExcessiveParameters = "\nExcessive parameters\n\n";
inline constexpr std::string_view kUnknownOption = "Unknown option requested.";
std::string PatternTooLong();
std::string TooManyPatterns();
std::string PathTooLong();
// A refusal on a line of its own.
std::string Refusal(std::string_view message);
// After a run whose standard output could not all be written (not after Ctrl-C).
inline constexpr std::string_view kOutputLost =
    "\nsft: standard output could not be written; the results are incomplete\n";

// "+- Searching> " and the path, as the terminal may show it (printable_name.h).
std::string FileHeader(std::string_view path, TerminalCharset charset);
// With option u, what goes in front of each reported line of the file `name`.
std::string UnixPrefix(std::string_view name, TerminalCharset charset);
// "SEARCHING FOR: " and every key word that does not begin with '-', each followed by ", ";
// then " - AND -" with option a. A key word is shown as a file name is (printable_name.h): a
// control code typed or pasted into one must not reach the terminal as a command.
std::string SearchHeader(const char* const* keywords, int count, bool all_terms,
                         TerminalCharset charset);
// Written to the error stream, where the run ends: no line end follows.
std::string ReadFailure(std::string_view path, TerminalCharset charset);

// The bytes a stream writes for the line `text` (each line feed as CR LF, and CR LF after
// it), put into `out`, which has room for FinishedRoom(text.size()) of them; returns how many.
std::size_t FinishLine(std::string_view text, char* out);
constexpr std::size_t FinishedRoom(std::size_t length) {
  return 2 * length + 2;
}

// How a reported line is formatted: the display prefix (with option u the file's name and a
// colon), then with option l the line number and a colon, then the line's text up to its first
// LF, CR or NUL, cut to 79 characters; with option h the eighth bit of all of it cleared.
class HitFormat {
 public:
  // Text bytes that may be looked at many at a time, where the caller says they are readable.
  static constexpr std::size_t kReadable = kPrintedTextLength + 1;
  // A file name of up to 255 bytes and its colon.
  static constexpr std::size_t kPrefixCapacity = 256;
  // A line number's digits and its colon.
  static constexpr std::size_t kNumberRoom = std::numeric_limits<std::uint64_t>::digits10 + 1 + 1;
  // The longest formatted line.
  static constexpr std::size_t kLineRoom = kPrefixCapacity + kNumberRoom + kReadable;

  void SetOptions(bool numbers, bool strip_high) {
    numbers_ = numbers;
    strip_high_ = strip_high;
  }
  // Longer prefixes are cut to kPrefixCapacity bytes.
  void SetPrefix(std::string_view prefix);
  std::string_view prefix() const { return std::string_view(prefix_, prefix_length_); }
  bool numbers() const { return numbers_; }
  bool strip_high() const { return strip_high_; }
  // Whether a formatted line is its bytes as the stream writes them, but for the CR LF after
  // it: no line feed can stand in it, neither in the prefix nor made by stripping a byte.
  bool MakesFinishedBytes() const { return !strip_high_ && !prefix_has_line_feed_; }

  // The line, without its line end, into `line` (kLineRoom bytes); returns its length. At
  // least `readable` bytes from `text` on may be read, whatever stands in them: with
  // kReadable of them the text is looked at many bytes at a time.
  std::size_t Format(std::uint64_t number, const unsigned char* text, std::size_t readable,
                     char* line) const;
  // The line as the stream writes it, CR LF after it and each line feed in it made CR LF, into
  // `out` (kFinishedRoom bytes).
  static constexpr std::size_t kFinishedRoom = FinishedRoom(kLineRoom);
  std::size_t Finish(std::uint64_t number, const unsigned char* text, std::size_t readable,
                     char* out) const;
  // Where MakesFinishedBytes, what follows the prefix and the line number of a numbered line:
  // its colon, its text and CR LF, into `out` (kAfterNumberRoom bytes). With Head it makes
  // Finish's bytes, for a line whose number is known only to the one who writes it.
  static constexpr std::size_t kAfterNumberRoom = 1 + kReadable + 2;
  std::size_t AfterNumber(const unsigned char* text, std::size_t readable, char* out) const;
  // The prefix and the number's digits, into `out` (kPrefixCapacity + kNumberRoom bytes).
  std::size_t Head(std::uint64_t number, char* out) const;

 private:
  std::size_t Assemble(std::uint64_t number, const unsigned char* text, std::size_t readable,
                       char* line) const;
  // The text up to its first LF, CR or NUL, at most 79 characters, into `into`.
  static std::size_t CopyText(const unsigned char* text, std::size_t readable, char* into);

  bool numbers_ = false;
  bool strip_high_ = false;
  std::size_t prefix_length_ = 0;
  char prefix_[kPrefixCapacity] = {};
  bool prefix_has_line_feed_ = false;
};

}  // namespace sft
