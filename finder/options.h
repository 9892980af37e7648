// The options of one run, read from the option arguments of the command line.
#pragma once

namespace sft {

// Each letter is a counter: giving it again counts it again, nothing switches it off.
struct OptionSet {
  int a = 0;  // all terms must be present
  int b = 0;  // search files that look binary
  int c = 0;  // case-sensitive
  int d = 0;  // document span
  int f = 0;  // stop a file after its first reported line
  int h = 0;  // strip the eighth bit
  int l = 0;  // line numbers
  int t = 0;  // copy output to the screen while standard output is a file
  int u = 0;  // Unix-style output
  int w = 0;  // whole words
  int window_size = 0;
  int window_mode = 0;  // window numbers, d and P given
};

enum class SearchMode { kAnyTerm, kLineAnd, kWindow, kDocument };

SearchMode ModeOf(const OptionSet& options);

// Reads one option argument (it begins with '-'). Returns false at the first character that
// is neither a digit nor an option letter.
bool ApplyOptionArgument(const char* argument, OptionSet& options);

}  // namespace sft
