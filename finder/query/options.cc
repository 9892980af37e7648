/*
 * Turns option arguments into counters and derives the search mode from them. ApplyOptionArgument
 * walks an argument from its second character, passing runs of digits to ReadWindowNumber and
 * single letters to ApplyLetter. Whatever was counted before a refused character stays in the
 * OptionSet.
 */
#include "finder/query/options.h"

#include "finder/base/ascii.h"
#include "finder/base/bounds.h"

namespace sft {

SearchMode ModeOf(const OptionSet& options) {
  // The order decides: d raises window_mode too, so it must be tested first, and a window outranks
  // all_terms, so "-a3" gives kWindow.
  if (options.document_span) return SearchMode::kDocument;
  if (options.window_mode) return SearchMode::kWindow;
  if (options.all_terms) return SearchMode::kLineAnd;
  return SearchMode::kAnyTerm;
}

namespace {

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// A run of digits is a window size. Values above the largest window mean the largest window,
// however many digits they have.
const char* ReadWindowNumber(const char* p, OptionSet& options) {
  int value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - '0');
    // Capping at each digit keeps the next multiplication from overflowing. With a largest window
    // of 15, "999" runs 9, 99 capped to 16, then 169 capped to 16.
    if (value > kMaxWindowSize) value = kMaxWindowSize + 1;
  }
  options.window_size = value;
  ++options.window_mode;
  return p;
}

bool ApplyLetter(char letter, OptionSet& options) {
  switch (ToAsciiUpper(letter)) {
    case 'A':
      ++options.all_terms;
      return true;
    case 'B':
      ++options.binary_files;
      return true;
    case 'C':
      ++options.case_sensitive;
      return true;
    case 'D':
      ++options.document_span;
      ++options.window_mode;
      return true;
    case 'F':
      ++options.first_line_only;
      return true;
    case 'H':
      ++options.strip_eighth_bit;
      return true;
    case 'L':
      ++options.line_numbers;
      return true;
    case 'P':
      ++options.window_mode;
      return true;
    case 'T':
      ++options.copy_to_screen;
      return true;
    case 'U':
      ++options.unix_output;
      return true;
    case 'W':
      ++options.whole_words;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ApplyOptionArgument(const char* argument, OptionSet& options) {
  // The first character is skipped unchecked, so the argument must hold at least one.
  const char* p = argument + 1;
  while (*p) {
    if (IsDigit(*p)) {
      p = ReadWindowNumber(p, options);
    } else if (ApplyLetter(*p, options)) {
      ++p;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace sft
