/*
 * Scans message text in two independent passes: one collects overlong lines that could have been
 * broken, the other rejoins wrapped lines.
 */
#include "tests/support/message_lines.h"

namespace mdx_test {

std::vector<std::string> LinesOverWidth(const std::string& text) {
  constexpr size_t kWidth = 79;
  std::vector<std::string> over;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t first = line.find_first_not_of(' ');
    // Searching from the first non-blank keeps the indent from counting as a word break: two
    // blanks and an 80-byte path are not reported.
    if (line.size() > kWidth && first != std::string::npos &&
        line.find(' ', first) != std::string::npos) {
      over.push_back(line);
    }
    start = end + 1;
  }
  return over;
}

std::string Unwrapped(const std::string& text) {
  std::string joined;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\n  ") == 0) {
      joined += ' ';
      // The loop's own increment skips the third byte; indent beyond two blanks stays in the
      // result.
      i += 2;
    } else {
      joined += text[i];
    }
  }
  return joined;
}

}  // namespace mdx_test
