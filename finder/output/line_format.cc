/*
 * Builds the text of output lines: headers and messages as strings, and reported lines in buffers
 * that the caller provides. For a reported line, Assemble puts together prefix, number, colon and
 * text, with CopyText finding where the text ends; Format gives that line bare and Finish adds the
 * line ends. Head and AfterNumber make the same line in two halves, for when the number is known
 * only later. No buffer size is passed or checked, so callers must size theirs by the room
 * constants.
 */
#include "finder/output/line_format.h"

#include <cstring>
#include <utility>

#include "finder/base/always_inline.h"
#include "finder/output/printable_name.h"
#include "finder/simd/baseline_lanes.h"
#include "finder/simd/bits.h"

namespace sft {

namespace {

// Decimal digits of n, lowest first, then reversed; returns the count written.
std::size_t FormatNumber(std::uint64_t n, char* out) {
  std::size_t count = 0;
  // The loop runs at least once, so 0 gives "0". 42 is written as '2', '4' and then swapped into
  // "42".
  do {
    out[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  for (std::size_t i = 0; i < count / 2; ++i) std::swap(out[i], out[count - 1 - i]);
  return count;
}

}  // namespace

std::string FileHeader(std::string_view path, TerminalCharset charset) {
  return "+- Searching> " + PrintableName(path, charset);
}

std::string UnixPrefix(std::string_view name, TerminalCharset charset) {
  return PrintableName(name, charset) + ":";
}

std::string SearchHeader(const char* const* keywords, int count, bool all_terms,
                         TerminalCharset charset) {
  std::string header = "SEARCHING FOR: ";
  for (int i = 0; i < count; ++i) {
    // Arguments that begin with '-' are left out of the list. Each word shown brings its own ", ",
    // the last one too.
    if (keywords[i][0] == '-') continue;
    header += PrintableName(keywords[i], charset);
    header += ", ";
  }
  if (all_terms) header += " - AND -";
  return header;
}

std::string PatternTooLong() {
  return "Search string too long: a string may have at most " + std::to_string(kMaxPatternLength) +
         " characters.";
}

std::string TooManyPatterns() {
  return "Too many search strings: at most " + std::to_string(kMaxPatterns) +
         " in all, alternatives included.";
}

std::string PathTooLong() {
  return "File name too long: at most " + std::to_string(kMaxPathLength) + " characters.";
}

std::string Refusal(std::string_view message) {
  std::string refusal(1, '\n');
  refusal.append(message);
  refusal += '\n';
  return refusal;
}

std::string ReadFailure(std::string_view path, TerminalCharset charset) {
  return "\n Some read failure in " + PrintableName(path, charset);
}

// Every LF becomes CR LF and one more pair ends the text: "a\nb" gives "a\r\nb\r\n", and an empty
// text gives just "\r\n". A text that already ends in LF therefore gets an empty line after it.
// `out` needs two bytes for the end and one more for each LF.
std::size_t FinishLine(std::string_view text, char* out) {
  std::size_t made = 0;
  for (;;) {
    const auto lf = text.find('\n');
    const std::size_t n = lf == std::string_view::npos ? text.size() : lf;
    std::memcpy(out + made, text.data(), n);
    made += n;
    out[made++] = '\r';
    out[made++] = '\n';
    if (lf == std::string_view::npos) return made;
    text.remove_prefix(lf + 1);
  }
}

void HitFormat::SetPrefix(std::string_view prefix) {
  // A longer prefix is cut to the capacity, and the line feed is looked for only in the part that
  // is kept.
  prefix_length_ = prefix.size() < kPrefixCapacity ? prefix.size() : kPrefixCapacity;
  std::memcpy(prefix_, prefix.data(), prefix_length_);
  prefix_has_line_feed_ = std::memchr(prefix_, '\n', prefix_length_) != nullptr;
}

// Inlined into each form of the line, where a work buffer of known size lets the copy be
// checked.
SFT_ALWAYS_INLINE std::size_t HitFormat::CopyText(const unsigned char* text, std::size_t readable,
                                                  char* into) {
  // With fewer readable bytes promised, the text is read byte by byte and never past its end mark,
  // so it must hold one or have kPrintedTextLength bytes.
  if (readable < kReadable) {
    std::size_t length = 0;
    while (length < kPrintedTextLength && text[length] != '\0' && text[length] != '\n' &&
           text[length] != '\r') {
      into[length] = static_cast<char>(text[length]);
      ++length;
    }
    return length;
  }
  static_assert(kReadable % BaselineLanes::kWidth == 0);
  auto* to = reinterpret_cast<unsigned char*>(into);
  for (std::size_t i = 0; i < kReadable; i += BaselineLanes::kWidth) {
    const BaselineLanes::Vec bytes = BaselineLanes::Load(text + i);
    // The whole block is stored before its end is looked for, so bytes after the end land in
    // `into` too. It needs room for kReadable bytes, and only the returned length tells what
    // counts.
    BaselineLanes::Store(to + i, bytes);
    const std::uint32_t ends = BaselineLanes::Mask(BaselineLanes::Any(
        BaselineLanes::LineEnds(bytes), BaselineLanes::Eq(bytes, BaselineLanes::Splat(0))));
    if (ends != 0) {
      // With blocks of 16 bytes, an LF at text[20] is bit 4 of the second block's mask: 16 + 4 =
      // 20. The end may lie beyond the longest printed text, hence the limit.
      const std::size_t end = i + LowestBit(ends);
      return end < kPrintedTextLength ? end : kPrintedTextLength;
    }
  }
  return kPrintedTextLength;
}

// Leaves out the colon, which AfterNumber writes first, so that the two halves join without a gap
// or a double.
std::size_t HitFormat::Head(std::uint64_t number, char* out) const {
  std::memcpy(out, prefix_, prefix_length_);
  return prefix_length_ + FormatNumber(number, out + prefix_length_);
}

// Inlined into both forms of the line, where a work buffer of known size lets the prefix's
// copy be checked.
SFT_ALWAYS_INLINE std::size_t HitFormat::Assemble(std::uint64_t number, const unsigned char* text,
                                                  std::size_t readable, char* line) const {
  std::size_t n = prefix_length_;
  std::memcpy(line, prefix_, prefix_length_);
  if (numbers_) {
    n += FormatNumber(number, line + n);
    line[n++] = ':';
  }
  n += CopyText(text, readable, line + n);
  // Works on the whole line, prefix and number included. Byte 0x8A becomes 0x0A, a line feed that
  // stays in the line, because the end of the text was found before the stripping.
  if (strip_high_) {
    // A stripped byte 128 becomes NUL, which ends the line as any NUL does.
    std::size_t kept = 0;
    while (kept < n && (line[kept] & 0x7F) != 0) {
      line[kept] = static_cast<char>(line[kept] & 0x7F);
      ++kept;
    }
    n = kept;
  }
  return n;
}

std::size_t HitFormat::Format(std::uint64_t number, const unsigned char* text, std::size_t readable,
                              char* line) const {
  return Assemble(number, text, readable, line);
}

std::size_t HitFormat::Finish(std::uint64_t number, const unsigned char* text, std::size_t readable,
                              char* out) const {
  char line[kLineRoom];
  const std::size_t n = Assemble(number, text, readable, line);
  // FinishLine searches the line for feeds and gives each its CR; the short way below adds only
  // the final pair.
  if (!MakesFinishedBytes()) return FinishLine(std::string_view(line, n), out);
  std::memcpy(out, line, n);
  out[n] = '\r';
  out[n + 1] = '\n';
  return n + 2;
}

// Neither strips the eighth bit nor looks for feeds, so it matches Finish only where lines are
// numbered and MakesFinishedBytes holds.
std::size_t HitFormat::AfterNumber(const unsigned char* text, std::size_t readable,
                                   char* out) const {
  out[0] = ':';
  const std::size_t n = 1 + CopyText(text, readable, out + 1);
  out[n] = '\r';
  out[n + 1] = '\n';
  return n + 2;
}

}  // namespace sft
