// All terminal handling of the browser: curses set-up and restore, drawing the cell grid,
// key decoding, resize, the keyboard break and the signals that stand for it.
#include "browser/terminal_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <span>
#include <string>
#include <string_view>

#include "browser/cp437.h"
#include "browser/key_map.h"
#include "browser/terminal_caps.h"
#include "posix/ending_signals.h"
#include "posix/run_time_failure.h"

namespace mdx {
namespace {

constexpr int kMinColumns = 80;
constexpr int kMinRows = 24;  // row 25 holds only blanks, so a 24-row terminal will do
constexpr int kPollMilliseconds = 100;
constexpr int kEsc = 27;
constexpr int kQuitKey = 28;  // Ctrl-\, read as a byte in raw mode: the keyboard break
// Esc answers this soon, as a key must; on a slow link, where a function key's bytes come
// further apart, the user raises it with ESCDELAY.
constexpr int kEscDelayMilliseconds = 25;
constexpr int kMaxEscDelayMilliseconds = 10000;
constexpr char kEnlargeNote[] = "Enlarge the terminal to at least 80x24";

volatile std::sig_atomic_t break_signalled = 0;
volatile std::sig_atomic_t continue_signalled = 0;
volatile std::sig_atomic_t curses_active = 0;
struct termios saved_termios;
bool have_saved_termios = false;

void OnBreakSignal(int) {
  break_signalled = 1;
}

void OnContinueSignal(int) {
  continue_signalled = 1;
}

// Restores the terminal from any state; safe to call more than once.
void RestoreTerminal() {
  if (curses_active) {
    curses_active = 0;
    endwin();
  }
}

// A signal that ends the program cannot run curses safely: put back the saved line settings
// and keypad mode with async-signal-safe calls.
void RestoreTerminalFromHandler() {
  if (curses_active && have_saved_termios) {
    RestoreKeypad(STDOUT_FILENO);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
  }
}

[[noreturn]] void Refuse(const char* message) {
  std::fprintf(stderr, "mdxhelp: %s\n", message);
  std::exit(1);
}

void InstallSignalHandlers() {
  // Ctrl-C and the signals that ask the program to end stand for the keyboard break.
  const std::span<const int> ending(kEndingSignals);
  HandleUnlessIgnored(SIGINT, OnBreakSignal);
  for (const int signal_number : ending.first(kAskToEndCount)) {
    HandleUnlessIgnored(signal_number, OnBreakSignal);
  }
  GiveTerminalBackOnEnding(RestoreTerminalFromHandler, ending.subspan(kAskToEndCount));
  HandleUnlessIgnored(SIGCONT, OnContinueSignal);
  std::signal(SIGPIPE, SIG_IGN);
}

// The environment's locale, which says what the terminal can show: whether the glyphs can be
// written as UTF-8.
bool ChooseLocale() {
  std::setlocale(LC_ALL, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// Where the locale is not UTF-8, the line-drawing and shading glyphs come from the terminal's
// own alternate character set (the double lines as single ones), which curses writes as the
// terminal wants it or, where the terminal has no such glyph, as an ASCII look-alike.
struct AcsGlyph {
  std::u32string_view glyphs;
  char acs;  // the alternate set's name for its glyph (terminfo acsc): 'q' a horizontal line
};
constexpr AcsGlyph kAcsGlyphs[] = {
    {U"\u2500\u2550", 'q'},
    {U"\u2502\u2551", 'x'},
    {U"\u250C\u2554\u2552\u2553", 'l'},
    {U"\u2510\u2557\u2555\u2556", 'k'},
    {U"\u2514\u255A\u2558\u2559", 'm'},
    {U"\u2518\u255D\u255B\u255C", 'j'},
    {U"\u2524\u2561\u2562\u2563", 'u'},
    {U"\u251C\u255E\u255F\u2560", 't'},
    {U"\u252C\u2564\u2565\u2566", 'w'},
    {U"\u2534\u2567\u2568\u2569", 'v'},
    {U"\u253C\u256A\u256B\u256C", 'n'},
    {U"\u2591\u2592\u2593", 'a'},
    {U"\u2588\u25A0", '0'},
    {U"\u00B0", 'f'},
    {U"\u00B1", 'g'},
    {U"\u2264", 'y'},
    {U"\u2265", 'z'},
    {U"\u03C0", '{'},
    {U"\u00B7\u2219", '~'},
    {U"\u00A3", '}'},
    {U"\u2666", '`'},
    {U"\u2191", '-'},
    {U"\u2193", '.'},
    {U"\u2192", '+'},
    {U"\u2190", ','},
};

// The cell for a glyph outside ASCII in a locale that is not UTF-8: its alternate-set look-alike,
// else the glyph where the locale can write it, else "?".
cchar_t NonUtf8Cell(char32_t glyph) {
  for (const AcsGlyph& entry : kAcsGlyphs) {
    if (entry.glyphs.find(glyph) != std::u32string_view::npos) return *NCURSES_WACS(entry.acs);
  }
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const bool writable = std::wcrtomb(bytes, static_cast<wchar_t>(glyph), &state) != size_t(-1);
  const wchar_t text[2] = {writable ? static_cast<wchar_t>(glyph) : L'?', 0};
  cchar_t cell;
  setcchar(&cell, text, A_NORMAL, 0, nullptr);
  return cell;
}

void CheckSize(int columns, int rows) {
  if (columns >= kMinColumns && rows >= kMinRows) return;
  char message[112];
  std::snprintf(message, sizeof message,
                "the terminal has %d %s and %d %s; at least 80 columns and 24 rows are needed",
                columns, columns == 1 ? "column" : "columns", rows, rows == 1 ? "row" : "rows");
  RestoreTerminal();
  Refuse(message);
}

// A whole decimal number from the environment within [lowest, highest], else `otherwise`.
int NumberFromEnvironment(const char* name, long lowest, long highest, int otherwise) {
  const char* value = std::getenv(name);
  if (value == nullptr) return otherwise;
  char* end = nullptr;
  const long parsed = std::strtol(value, &end, 10);
  return end != value && *end == '\0' && parsed >= lowest && parsed <= highest
             ? static_cast<int>(parsed)
             : otherwise;
}

int SizeFromEnvironment(const char* name, int otherwise) {
  return NumberFromEnvironment(name, 1, 99999, otherwise);
}

// How long curses waits for the rest of a key sequence after Esc. A user on a slow link, where
// a function key's bytes arrive further apart, raises it with ESCDELAY.
int EscDelay() {
  return NumberFromEnvironment("ESCDELAY", 0, kMaxEscDelayMilliseconds, kEscDelayMilliseconds);
}

}  // namespace

void EndBrowserOnRunTimeFailure() {
  mdx::EndOnRunTimeFailure({.give_back_terminal = RestoreTerminal,
                            .out_of_memory = "mdxhelp: out of memory\n",
                            .internal_error = "mdxhelp: internal error\n"});
}

TerminalScreen& TerminalScreen::Open() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    Refuse("standard input and output must be a terminal");
  }
  // The size curses will use: LINES and COLUMNS when set, else the terminal's own.
  struct winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = {};
  const int columns = SizeFromEnvironment("COLUMNS", size.ws_col);
  const int rows = SizeFromEnvironment("LINES", size.ws_row);
  if (columns > 0 && rows > 0) CheckSize(columns, rows);
  const bool utf8 = ChooseLocale();
  have_saved_termios = tcgetattr(STDIN_FILENO, &saved_termios) == 0;
  InstallSignalHandlers();
  if (newterm(nullptr, stdout, stdin) == nullptr) Refuse("unknown terminal type (see TERM)");
  curses_active = 1;
  set_escdelay(EscDelay());
  if (!CanAddressCursor()) {
    RestoreTerminal();
    Refuse("the terminal cannot place the cursor (see TERM)");
  }
  CheckSize(COLS, LINES);  // LINES and COLUMNS in the environment may say otherwise
  UseNormalScreen();
  RememberKeypadReset();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  AddCommonKeySequences();
  intrflush(stdscr, FALSE);
  wtimeout(stdscr, kPollMilliseconds);
  static TerminalScreen screen;
  screen.utf8_ = utf8;
  return screen;
}

void TerminalScreen::MoveCursor(int column, int row) {
  grid_.MoveCursor(column, row);
}

// Writes go to the grid; the terminal shows them when the browser next waits for a key, so a
// screen appears whole. A terminal that can no longer be written to fails the write at once.
int TerminalScreen::Write(std::string_view cp437) {
  CheckBreak();
  grid_.Write(cp437);
  return OutputBroken() ? EIO : 0;
}

void TerminalScreen::SetActiveWindow(int left, int top, int right, int bottom) {
  grid_.SetActiveWindow(left, top, right, bottom);
}

void TerminalScreen::ClearActiveWindow() {
  CheckBreak();
  grid_.ClearActiveWindow();
}

unsigned char TerminalScreen::ReadKeyChar() {
  while (queued_ == 0) {
    CheckBreak();
    CheckContinued();
    if (!Paint()) EndOnLostTerminal();
    ReadKeyEvent(true);
  }
  const unsigned char ch = queue_[0];
  --queued_;
  std::memmove(queue_, queue_ + 1, queued_);
  if (ch == kQuitKey) Break();
  return ch;
}

bool TerminalScreen::HasKeyWaiting() {
  CheckBreak();
  return queued_ > 0 || ReadKeyEvent(false);
}

void TerminalScreen::EndProgram(int exit_code, std::string_view report) {
  // Even on a terminal that has become too small, what is left is the browser's own screen.
  too_small_ = false;
  Paint();
  RestoreTerminal();
  PlaceCursorAfterEnd(grid_.CursorColumn(), grid_.CursorRow(), LINES);
  if (!report.empty()) {
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
  }
  std::exit(exit_code);
}

// Without a terminal nothing is left to end tidily, and the hang-up that took it away continues
// every process of its session: an exit-time step that must stop the process first (a leak
// check) would wait for ever for a stop that the continue has cancelled. So no exit handlers.
void TerminalScreen::EndOnLostTerminal() {
  RestoreTerminal();
  const std::string report = RuntimeErrorReport(EIO, grid_.CursorColumn(), grid_.CursorRow());
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
  std::_Exit(EIO);
}

void TerminalScreen::CheckBreak() {
  if (break_signalled) Break();
}

// Continued after a stop that the browser had no part in (SIGSTOP from outside): the shell has
// put its own modes back meanwhile. In the foreground the browser takes its modes (and the
// keypad's) back and draws the whole screen again; in the background it leaves the terminal to
// the job that owns it, and waits for the continue that brings it to the foreground.
void TerminalScreen::CheckContinued() {
  if (!continue_signalled) return;
  continue_signalled = 0;
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) return;
  reset_prog_mode();
  Resized();
}

// The break: typed-ahead keys are dropped, "^C" and a line break are echoed at the cursor,
// and the program ends with exit status 255, leaving the screen as it is.
void TerminalScreen::Break() {
  break_signalled = 0;
  flushinp();
  queued_ = 0;
  grid_.Write("^C");
  grid_.LineBreak();
  EndProgram(255, "");
  std::abort();  // EndProgram does not return
}

// Shows the changed rows and the cursor; false when the terminal can no longer be written to.
bool TerminalScreen::Paint() {
  if (too_small_) return !OutputBroken();
  const unsigned dirty = grid_.TakeDirtyRows();
  const int rows = std::min(kScreenRows, LINES);
  const int columns = std::min(kScreenColumns, COLS);
  for (int row = 1; row <= rows; ++row) {
    if ((dirty & (1u << (row - 1))) == 0) continue;
    cchar_t cells[kScreenColumns];
    for (int column = 1; column <= columns; ++column) {
      cells[column - 1] = CellFor(grid_.At(column, row));
    }
    mvwadd_wchnstr(stdscr, row - 1, 0, cells, columns);
  }
  wmove(stdscr, std::min(grid_.CursorRow(), rows) - 1, std::min(grid_.CursorColumn(), columns) - 1);
  return wrefresh(stdscr) != ERR && !OutputBroken();
}

cchar_t TerminalScreen::CellFor(unsigned char code) const {
  const char32_t glyph = Cp437ToUnicode(code);
  if (!utf8_ && glyph >= 0x80) return NonUtf8Cell(glyph);
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), 0};
  cchar_t cell;
  setcchar(&cell, text, A_NORMAL, 0, nullptr);
  return cell;
}

// curses does not report failed output, so the terminal is asked directly: a hung-up or
// closed terminal shows as an error or hang-up condition on standard output.
bool TerminalScreen::OutputBroken() {
  struct pollfd out = {STDOUT_FILENO, POLLOUT, 0};
  return poll(&out, 1, 0) > 0 && (out.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
}

// After a resize the terminal's contents are unknown: draw everything again. A terminal now
// smaller than the screen shows only a note, and keys wait until it is large enough again.
void TerminalScreen::Resized() {
  werase(stdscr);
  clearok(curscr, TRUE);
  too_small_ = COLS < kMinColumns || LINES < kMinRows;
  if (too_small_) {
    ShowEnlargeNote();
    wrefresh(stdscr);
    return;
  }
  grid_.MarkAllDirty();
  Paint();
}

// The note to enlarge the terminal, broken at blanks into lines as wide as the terminal (a
// word wider than that is cut), as many lines as it has rows.
void TerminalScreen::ShowEnlargeNote() {
  const std::string_view note = kEnlargeNote;
  std::size_t at = 0;
  const auto width = static_cast<std::size_t>(std::max(COLS, 1));
  for (int row = 0; row < LINES && at < note.size(); ++row) {
    std::size_t length = std::min(width, note.size() - at);
    if (at + length < note.size()) {
      const std::size_t blank = note.substr(at, length + 1).rfind(' ');
      if (blank != std::string_view::npos && blank > 0) length = blank;
    }
    mvwaddnstr(stdscr, row, 0, note.data() + at, static_cast<int>(length));
    at += length;
    while (at < note.size() && note[at] == ' ') ++at;
  }
}

// While the terminal is too small the prompts cannot be seen, so keys are dropped; only the
// keyboard break still works.
void TerminalScreen::Push(const PcKey& key) {
  if (too_small_) {
    if (key.count == 1 && key.bytes[0] == kQuitKey) Break();
    return;
  }
  for (int i = 0; i < key.count && queued_ < static_cast<int>(sizeof queue_); ++i) {
    queue_[queued_++] = key.bytes[i];
  }
}

// Reads one key from the terminal into the queue; returns whether one was queued. Waits
// (while polling for the break) only when asked to.
bool TerminalScreen::ReadKeyEvent(bool wait) {
  const int queued_before = queued_;
  wtimeout(stdscr, wait ? kPollMilliseconds : 0);
  wint_t ch = 0;
  const int kind = wget_wch(stdscr, &ch);
  if (kind == ERR) return false;
  if (kind == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      Resized();
      return false;
    }
    Push(PcKeyForCursesKey(static_cast<int>(ch)));
    return queued_ > queued_before;
  }
  if (ch != kEsc) {
    Push(PcKeyForChar(ch));
    return queued_ > queued_before;
  }
  // Esc with nothing right behind it is the Esc key. Anything right behind it is a key pressed
  // with Alt, which terminals send as Esc and the key's own bytes in one write: a character, Esc
  // itself, or a key's sequence (one that curses does not know is skipped up to its end). No
  // screen lists an Alt key, so it draws the screen again; it never counts as Esc.
  wtimeout(stdscr, 0);
  wint_t next = 0;
  const int next_kind = wget_wch(stdscr, &next);
  if (next_kind == ERR) {
    Push(PcKeyForChar(kEsc));
  } else if (next_kind == KEY_CODE_YES && next != KEY_RESIZE) {
    Push(PcKeyForAltCursesKey(static_cast<int>(next)));
  } else if (next_kind == KEY_CODE_YES) {
    ungetch(static_cast<int>(next));
    Push(PcKeyForChar(kEsc));
  } else {
    if (next == '[' || next == 'O') {
      // The rest of the sequence, up to its final byte, bounded; the Linux console's function
      // keys are Esc [ [ and a letter.
      for (int i = 0; i < 16 && wget_wch(stdscr, &next) != ERR; ++i) {
        if (next >= 0x40 && next <= 0x7E && !(i == 0 && next == '[')) break;
      }
    }
    Push(PcKeyForChar(kUnlistedChar));
  }
  return queued_ > queued_before;
}

}  // namespace mdx
