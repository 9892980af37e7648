/*
 * Reads option arguments character by character into counters and derives the search mode from
 * them. Digits and letters may be mixed in one argument, and counts add up over several arguments.
 */
#include "options.h"

#include "bounds.h"

namespace sft {

// The order decides where several options are given. D also raises window_mode, so it has to be
// looked at before the window test.
SearchMode ModeOf(const OptionSet& options) {
  if (options.d) return SearchMode::kDocument;
  if (options.window_mode) return SearchMode::kWindow;
  if (options.a) return SearchMode::kLineAnd;
  return SearchMode::kAnyTerm;
}

namespace {

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

char Upper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
}

// A run of digits is a window size. Values above the largest window mean the largest window,
// however many digits they have.
const char* ReadWindowNumber(const char* p, OptionSet& options) {
  int value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - '0');
    // Holding the value one above the maximum keeps further digits from overflowing and still
    // marks the size as too large for whoever limits it later.
    if (value > kMaxWindowSize) value = kMaxWindowSize + 1;
  }
  options.window_size = value;
  ++options.window_mode;
  return p;
}

bool ApplyLetter(char letter, OptionSet& options) {
  switch (Upper(letter)) {
    case 'A':
      ++options.a;
      return true;
    case 'B':
      ++options.b;
      return true;
    case 'C':
      ++options.c;
      return true;
    case 'D':
      ++options.d;
      ++options.window_mode;
      return true;
    case 'F':
      ++options.f;
      return true;
    case 'H':
      ++options.h;
      return true;
    case 'L':
      ++options.l;
      return true;
    case 'P':
      ++options.window_mode;
      return true;
    case 'T':
      ++options.t;
      return true;
    case 'U':
      ++options.u;
      return true;
    case 'W':
      ++options.w;
      return true;
    default:
      return false;
  }
}

}  // namespace

// The first character is skipped unread, so the argument must not be empty; "-" alone is accepted
// and changes nothing. What was counted before a refused character stays counted: "-ax" leaves a
// at 1.
bool ApplyOptionArgument(const char* argument, OptionSet& options) {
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
