/*
 * Plays the part of screen and keyboard in memory: writes go to a cell grid, and keys come from a
 * scripted queue read through next_key_. Both the write and the key read first look for a pending
 * break, and each way of ending the program is an exception that the test catches.
 */
#include "browser/memory_screen.h"

#include "browser/cp437.h"

namespace mdx {
namespace {

// Handles glyphs up to U+FFFF, in one to three bytes. U+2551, the double vertical line, becomes E2
// 95 91.
void AppendUtf8(std::string& out, char32_t glyph) {
  if (glyph < 0x80) {
    out += static_cast<char>(glyph);
  } else if (glyph < 0x800) {
    out += static_cast<char>(0xC0 | (glyph >> 6));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (glyph >> 12));
    out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  }
}

}  // namespace

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

void MemoryScreen::MoveCursor(int column, int row) {
  grid_.MoveCursor(column, row);
}

int MemoryScreen::Write(std::string_view cp437) {
  // Comes before the count, so a write cut off by a break is neither counted nor drawn.
  CheckBreak();
  ++writes_;
  // A fail_from_ of 0 means no failure is planned. A failing write is still counted but leaves the
  // grid untouched.
  if (fail_from_ > 0 && writes_ >= fail_from_) return fail_error_;
  grid_.Write(cp437);
  return 0;
}

void MemoryScreen::SetActiveWindow(int left, int top, int right, int bottom) {
  grid_.SetActiveWindow(left, top, right, bottom);
}

void MemoryScreen::ClearActiveWindow() {
  grid_.ClearActiveWindow();
}

unsigned char MemoryScreen::ReadKeyChar() {
  // Compared before the next character is taken: with 2 set, two reads succeed and the third
  // breaks, even if the script is empty by then.
  if (next_key_ == break_after_) break_requested_ = true;
  CheckBreak();
  if (next_key_ >= keys_.size()) throw KeysExhausted{};
  return keys_[next_key_++];
}

bool MemoryScreen::HasKeyWaiting() {
  return next_key_ < keys_.size();
}

void MemoryScreen::EndProgram(int exit_code, std::string_view report) {
  throw ScreenHalt{exit_code, std::string(report)};
}

void MemoryScreen::PressExtended(unsigned char scan_code) {
  keys_.push_back(0);
  keys_.push_back(scan_code);
}

void MemoryScreen::PressKeyCode(unsigned char key_code) {
  // A code of 187 becomes two characters, 0 and then 59, so it takes two reads.
  if (key_code >= 128) {
    PressExtended(static_cast<unsigned char>(key_code - 128));
  } else {
    TypeChar(key_code);
  }
}

void MemoryScreen::FailWritesFrom(long write_number, int error_number) {
  // Counts from the writes already made: after 5 writes, 1 makes the sixth fail.
  fail_from_ = writes_ + write_number;
  fail_error_ = error_number;
}

std::string MemoryScreen::Text(int row, int first, int last) const {
  std::string bytes;
  for (int column = first; column <= last; ++column) {
    bytes += static_cast<char>(grid_.At(column, row));
  }
  // Non-ASCII glyphs take several bytes, so byte offsets in the result can differ from columns.
  return Cp437ToUtf8(bytes);
}

std::string MemoryScreen::Dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) out += Text(row) + "\n";
  return out;
}

// The break acts as the PC's does: typed-ahead keys are dropped, "^C" and a line break are
// echoed at the cursor, and the program ends with exit code 255; the screen stays as it is.
void MemoryScreen::CheckBreak() {
  if (!break_requested_) return;
  break_requested_ = false;
  next_key_ = keys_.size();
  grid_.Write("^C");
  grid_.LineBreak();
  throw ScreenHalt{255, ""};
}

}  // namespace mdx
