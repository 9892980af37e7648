// The few terminal capabilities used outside of curses' own drawing.
#pragma once

namespace mdx {

// Whether the terminal can put the cursor at any position, which every screen needs.
bool CanAddressCursor();

// Keeps curses on the terminal's normal screen rather than the alternate one, so that what
// the browser leaves behind (a cleared screen, or the "^C" of a break) stays visible.
void UseNormalScreen();

// After endwin: puts the terminal's cursor at (column, row), counted from 1. A row below the
// terminal's last (of `rows`) is reached by line ends from the last row, which scroll what is
// there up into sight rather than leave it to be overwritten.
void PlaceCursorAfterEnd(int column, int row, int rows);

// Teaches curses the common xterm sequences of PgUp, PgDn and F1 to F10 that the terminal's
// description does not bind to any key (vt100 and vt220 lack some), since most terminals
// send them whatever TERM says.
void AddCommonKeySequences();

// Remembers the strings that take the keypad out of application mode, for RestoreKeypad.
void RememberKeypadReset();
// Async-signal-safe: writes the remembered keypad reset to the terminal.
void RestoreKeypad(int fd);

}  // namespace mdx
