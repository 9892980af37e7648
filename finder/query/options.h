// The options of one run, read from the option arguments of the command line.
#pragma once

namespace sft {

// Each option letter is a counter: giving it again counts it again, nothing switches it off.
struct OptionSet {
  int all_terms = 0;         // a: a line or window must hold every key word
  int binary_files = 0;      // b: search files that look binary
  int case_sensitive = 0;    // c: letters match only in the case given
  int document_span = 0;     // d: the window runs between document markers
  int first_line_only = 0;   // f: stop a file after its first reported line
  int strip_eighth_bit = 0;  // h: compare and print with the eighth bit cleared
  int line_numbers = 0;      // l: print each line's number
  int copy_to_screen = 0;    // t: copy output to the screen while standard output is a file
  int unix_output = 0;       // u: Unix-style output
  int whole_words = 0;       // w: a key word matches only as a whole word
  int window_size = 0;
  int window_mode = 0;  // window numbers, d and P given
};

enum class SearchMode { kAnyTerm, kLineAnd, kWindow, kDocument };

SearchMode ModeOf(const OptionSet& options);

// Reads one option argument (it begins with '-'). Returns false at the first character that
// is neither a digit nor an option letter.
bool ApplyOptionArgument(const char* argument, OptionSet& options);

}  // namespace sft
