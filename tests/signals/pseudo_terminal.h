// A program on a pseudo-terminal of its own, which is its controlling terminal and all three
// standard streams. The terminal's modes are read before the program starts, so that what it
// leaves behind can be compared with exactly what it found.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <vector>

namespace signals {

struct Ending {
  bool ended = false;  // false: still running when the time ran out (it is then killed)
  bool exited = false;
  int status = -1;  // exit status, when exited
  int signal = 0;   // the signal that ended it, when not exited
};

class PseudoTerminal {
 public:
  // Starts argv[0] on an 80 x 25 terminal with the extra environment ("NAME=value").
  PseudoTerminal(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& working_directory = "");
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  pid_t pid() const { return pid_; }
  // Reads what the program writes until `text` has appeared after `from` (an offset into
  // output()); false when the time runs out first.
  bool ReadUntil(const std::string& text, std::chrono::milliseconds timeout, std::size_t from = 0);
  void ReadFor(std::chrono::milliseconds time);
  void Type(const std::string& bytes);
  void Signal(int signal_number) const;
  // Closes the terminal's master side, as a terminal window that is closed does: the program
  // gets a hangup.
  void HangUp();
  Ending Wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  const std::string& output() const { return output_; }
  // The modes before the program started, and now.
  const termios& modes_before() const { return before_; }
  termios Modes() const;

 private:
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  termios before_{};
  std::string output_;
};

// The modes as "stty -g" shows them: every flag word, the line discipline, every control
// character and both speeds.
std::string ModesText(const termios& modes);

// What the terminal is left doing by the escape sequences in `output`: "" when every private
// mode and the keypad are back where a terminal starts (cursor shown, keypad and application
// cursor keys off, normal screen, no mouse reporting, no bracketed paste); else what is left.
std::string ModesLeftOn(const std::string& output);

}  // namespace signals
