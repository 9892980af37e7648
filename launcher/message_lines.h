// mdx's own messages are read in terminals of 80 columns: every line it prints fits in 79, as
// the finder's records do, so that none is broken by the terminal in the middle of a word.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mdx {

inline constexpr size_t kMessageWidth = 79;

// A short form of a key word for a message: a key word may be very long. A letter of several
// bytes is never cut.
std::string Shown(std::string_view keyword);

// The short form in double quotes, as a message names a key word typed.
std::string Quoted(std::string_view keyword);

// The words of a message, put into lines by Lines(). Prose is broken at its blanks; a key
// word or a path, which may hold blanks of its own, stays whole. A word stays on its line: a
// line feed in one (typed into a key word, or in a path) is shown as '?', as mdx shows every
// other control code where it prints its texts.
class MessageLines {
 public:
  MessageLines& Prose(std::string_view text);
  MessageLines& Whole(std::string word);
  // The items, separated by ", ", each whole.
  MessageLines& List(std::span<const std::string> items);

  // The words separated by single blanks, in lines of at most kMessageWidth columns (counted
  // as bytes, never fewer than the columns a terminal gives them), each ending in a newline;
  // the lines after the first begin with `indent` blanks. A word longer than a line stands on
  // a line of its own.
  std::string Lines(size_t indent = 2) const;

 private:
  std::vector<std::string> words_;
};

}  // namespace mdx
