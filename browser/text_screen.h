// The text-screen service the browser draws on and reads keys from: an 80 x 25 screen of
// code page 437 cells with a cursor and an active window, and a PC-style keyboard.
// Two implementations: the terminal (terminal_screen.h) and an in-memory grid for tests
// (memory_screen.h).
#pragma once

#include <string>
#include <string_view>

namespace mdx {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

class TextScreen {
 public:
  virtual ~TextScreen() = default;

  // Moves the cursor to (column, row) of the active window, counted from 1; a position
  // outside the active window is ignored.
  virtual void MoveCursor(int column, int row) = 0;

  // Writes code page 437 bytes at the cursor, which moves one column per character. Returns 0,
  // or the error number of a failed write.
  virtual int Write(std::string_view cp437) = 0;

  // Makes the rectangle the active window and moves the cursor to its top-left cell; a
  // rectangle not on the screen is ignored.
  virtual void SetActiveWindow(int left, int top, int right, int bottom) = 0;

  // Clears the active window to blanks; the cursor goes to its top-left cell.
  virtual void ClearActiveWindow() = 0;

  // Waits for the next character of keyboard input, without echo. An extended key arrives as
  // a zero character followed, at the next read, by its scan code.
  virtual unsigned char ReadKeyChar() = 0;

  // Whether ReadKeyChar would return at once (a pending scan code or a typed key).
  virtual bool HasKeyWaiting() = 0;

  // Ends the program with the exit code. A non-empty report is written to the error stream
  // once the terminal is restored.
  [[noreturn]] virtual void EndProgram(int exit_code, std::string_view report) = 0;
};

// The run-time error report for a failed write at (column, row): "Runtime error ", the error
// number in three digits, " at " and the location, "." and a line break. The number is also
// the exit code, so one outside 1 to 254 is reported as 5 (an input/output error).
int RuntimeErrorNumber(int error);
std::string RuntimeErrorReport(int error, int column, int row);

}  // namespace mdx
