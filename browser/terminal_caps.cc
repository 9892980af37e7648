// Terminal capabilities used outside of curses' own drawing, looked up by name.
#include "browser/terminal_caps.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace mdx {
namespace {

struct KeySequence {
  const char* bytes;
  int key_code;
};

constexpr KeySequence kCommonKeySequences[] = {
    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE}, {"\033OP", KEY_F(1)},   {"\033OQ", KEY_F(2)},
    {"\033OR", KEY_F(3)},   {"\033OS", KEY_F(4)},   {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)}, {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)}, {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)},
};

char keypad_reset[64];
size_t keypad_reset_length = 0;

// The capability's string, or nullptr when the terminal has none.
char* Capability(const char* name) {
  char* value = tigetstr(name);
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

int PutToStdout(int ch) {
  return std::putchar(ch);
}

void WriteAll(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

}  // namespace

bool CanAddressCursor() {
  return Capability("cup") != nullptr;
}

void UseNormalScreen() {
  char* enter = Capability("smcup");
  char* leave = Capability("rmcup");
  if (enter == nullptr || leave == nullptr || *enter == '\0') return;
  // curses has queued the switch to the alternate screen; let it out, switch back at once,
  // and empty both strings in place so that neither endwin nor a later refresh switches
  // again. The normal screen's old contents are then unknown to curses: redraw all.
  wrefresh(stdscr);
  WriteAll(leave);
  *enter = '\0';
  *leave = '\0';
  clearok(curscr, TRUE);
}

void PlaceCursorAfterEnd(int column, int row, int rows) {
  const char* address = Capability("cup");
  if (address == nullptr) return;
  std::fflush(stdout);
  if (row <= rows) {
    tputs(tiparm(address, row - 1, column - 1), 1, PutToStdout);
  } else {
    tputs(tiparm(address, rows - 1, 0), 1, PutToStdout);
    for (int below = rows; below < row; ++below) std::fputs("\r\n", stdout);
  }
  std::fflush(stdout);
}

void AddCommonKeySequences() {
  for (const KeySequence& key : kCommonKeySequences) {
    // 0: no key has this sequence, and it is no part of another key's.
    if (key_defined(key.bytes) == 0) define_key(key.bytes, key.key_code);
  }
}

void RememberKeypadReset() {
  const char* reset = Capability("rmkx");
  if (reset == nullptr) return;
  keypad_reset_length = std::min(std::strlen(reset), sizeof keypad_reset);
  std::memcpy(keypad_reset, reset, keypad_reset_length);
}

void RestoreKeypad(int fd) {
  if (keypad_reset_length > 0) {
    const ssize_t ignored = write(fd, keypad_reset, keypad_reset_length);
    (void)ignored;
  }
}

}  // namespace mdx
