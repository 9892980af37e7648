// term.h defines a macro for every capability name, so it is kept to this one file.
#include "terminal_caps.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace mdx {
namespace {

char keypad_reset[64];
size_t keypad_reset_length = 0;

int PutToStdout(int ch) {
  return std::putchar(ch);
}

}  // namespace

void UseNormalScreen() {
  // curses has queued enter_ca_mode already; leaving it at once keeps the net effect nil, and
  // clearing both strings keeps endwin and later refreshes from switching screens.
  if (exit_ca_mode != nullptr) putp(exit_ca_mode);
  enter_ca_mode = nullptr;
  exit_ca_mode = nullptr;
}

void PlaceCursorAfterEnd(int column, int row) {
  if (cursor_address == nullptr) return;
  std::fflush(stdout);
  tputs(tiparm(cursor_address, row - 1, column - 1), 1, PutToStdout);
  std::fflush(stdout);
}

void RememberKeypadReset() {
  const char* reset = keypad_local;
  if (reset == nullptr) return;
  keypad_reset_length = std::min(std::strlen(reset), sizeof keypad_reset);
  std::memcpy(keypad_reset, reset, keypad_reset_length);
}

void RestoreKeypad(int fd) {
  if (keypad_reset_length > 0) {
    ssize_t ignored = write(fd, keypad_reset, keypad_reset_length);
    (void)ignored;
  }
}

}  // namespace mdx
