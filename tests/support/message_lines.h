// mdx's messages as a reader of an 80-column terminal meets them: in lines of at most 79
// columns, the lines after the first of one message indented by two blanks.
#pragma once

#include <string>
#include <vector>

namespace mdx_test {

// The lines of `text` over 79 columns (bytes) that hold more than one word: a word longer than
// a line, such as a long path, can only stand alone.
std::vector<std::string> LinesOverWidth(const std::string& text);

// `text` with each break of a message's lines (a newline and the two blanks that indent the
// next line) as one blank: a phrase is found wherever its message was wrapped.
std::string Unwrapped(const std::string& text);

}  // namespace mdx_test
