/*
 * Collects a message as words, then lays it out: Prose and List both store through Whole, so its
 * line-feed replacement covers them too, and Lines joins the stored words without changing them.
 */
#include "launcher/message_lines.h"

#include <algorithm>

namespace mdx {

std::string Shown(std::string_view keyword) {
  constexpr size_t kShown = 40;
  if (keyword.size() <= kShown) return std::string(keyword);
  // May move back: where byte 40 is the second of a two-byte letter, the cut becomes 39.
  size_t cut = kShown;
  // A UTF-8 continuation byte belongs to the letter before it.
  while (cut > 0 && (static_cast<unsigned char>(keyword[cut]) & 0xC0) == 0x80) --cut;
  return std::string(keyword.substr(0, cut)) + "...";
}

std::string Quoted(std::string_view keyword) {
  std::string text = "\"";
  text += Shown(keyword);
  text += '"';
  return text;
}

MessageLines& MessageLines::Prose(std::string_view text) {
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) Whole(std::string(text.substr(start, end - start)));
    start = end + 1;
  }
  return *this;
}

MessageLines& MessageLines::Whole(std::string word) {
  std::replace(word.begin(), word.end(), '\n', '?');
  words_.push_back(std::move(word));
  return *this;
}

MessageLines& MessageLines::List(std::span<const std::string> items) {
  // The comma joins its item before storing, so a line break cannot part them.
  for (size_t i = 0; i < items.size(); ++i) Whole(items[i] + (i + 1 < items.size() ? "," : ""));
  return *this;
}

std::string MessageLines::Lines(size_t indent) const {
  std::string text;
  size_t column = 0;  // the width of the line so far; 0 before its first word
  for (const std::string& word : words_) {
    // The 1 is the joining blank: at column 70 a word of 8 bytes ends at 79 and stays, one of 9
    // wraps.
    if (column > 0 && column + 1 + word.size() > kMessageWidth) {
      text += '\n';
      text.append(indent, ' ');
      column = indent;
    } else if (column > 0) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
  }
  return text + "\n";
}

}  // namespace mdx
