// The text-screen service on a real terminal, through ncursesw: the cell grid is shown at the
// terminal's top-left corner, keys arrive in the PC keyboard's form, and the terminal is
// restored on every way out.
#pragma once

#include <curses.h>

#include <string_view>

#include "browser/cell_grid.h"
#include "browser/text_screen.h"

namespace mdx {

// Makes any end the C++ run-time gives up on (std::terminate: an exception nothing catches, or
// memory so short that a bad_alloc cannot even be made) give the terminal back, if it is
// taken, and end the program with a one-line message and status 1. Called first in main.
void EndBrowserOnRunTimeFailure();

class TerminalScreen : public TextScreen {
 public:
  // Takes over the terminal. On failure (no terminal, too small, unknown type) writes a
  // one-line message to the error stream and ends the program with exit status 1, before
  // anything is drawn.
  static TerminalScreen& Open();

  void MoveCursor(int column, int row) override;
  int Write(std::string_view cp437) override;
  void SetActiveWindow(int left, int top, int right, int bottom) override;
  void ClearActiveWindow() override;
  unsigned char ReadKeyChar() override;
  bool HasKeyWaiting() override;
  [[noreturn]] void EndProgram(int exit_code, std::string_view report) override;

 private:
  TerminalScreen() = default;

  void CheckBreak();
  void CheckContinued();
  [[noreturn]] void Break();
  // The terminal is gone (a write to it failed): the report goes to the error stream, if that
  // still leads anywhere, and the program ends at once with the error number.
  [[noreturn]] void EndOnLostTerminal();
  bool Paint();
  cchar_t CellFor(unsigned char code) const;
  static bool OutputBroken();
  void Resized();
  static void ShowEnlargeNote();
  bool ReadKeyEvent(bool wait);
  void Push(const struct PcKey& key);

  CellGrid grid_;
  unsigned char queue_[4] = {};
  int queued_ = 0;
  bool utf8_ = true;        // the locale writes UTF-8: every glyph as itself
  bool too_small_ = false;  // the terminal shows the note to enlarge it instead of the grid
};

}  // namespace mdx
