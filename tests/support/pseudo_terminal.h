// A program on a pseudo-terminal of its own, which is its controlling terminal and all three
// standard streams. The terminal's modes are read before the program starts, so that what it
// leaves behind can be compared with exactly what it found.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>

#include "tests/support/process.h"

namespace mdx_test {

// The program as a job of a stand-in job-control shell, which leads the terminal's session
// and gives the job, in a process group of its own, the terminal. When the job stops, the
// shell takes the terminal back, writes "[stopped]" and waits for Continue; it ends with the
// job's status. The shell never changes the terminal's modes.
struct AsJob {
  std::string stdout_path{};  // the job's standard output, opened for writing; empty: the terminal
};

class PseudoTerminal {
 public:
  // Starts the launch (its stdout_fd unset) on a terminal of `rows` x `columns`.
  explicit PseudoTerminal(const Launch& launch, int rows = 25, int columns = 80);
  PseudoTerminal(const Launch& launch, const AsJob& job);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  pid_t pid() const { return pid_; }
  // Reads what the program writes until `text` has appeared after `from` (an offset into
  // output()); false when the time runs out first or the program has closed the terminal.
  bool ReadUntil(const std::string& text, std::chrono::milliseconds timeout, std::size_t from = 0);
  // Reads for the given time, or until the program closes the terminal.
  void ReadFor(std::chrono::milliseconds time);
  void Type(const std::string& bytes);
  // Sends the signal to the program (a job: to its process group).
  void Signal(int signal_number) const;
  // A stopped job goes on, given the terminal first ("fg") or not ("bg"); the shell writes
  // "[foreground]" or "[background]" as it continues the job.
  void Continue(bool foreground);
  // Closes the terminal's master side, as a terminal window that is closed does: the program
  // gets a hangup.
  void HangUp();
  // Waits for the program to end, reading the terminal meanwhile; kills it once the time has
  // run out.
  Ending Wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // All that the program has written so far.
  const std::string& output() const { return output_; }
  // The terminal's modes now, as "stty -g" shows them: every flag word, the line discipline,
  // every control character and both speeds.
  std::string Modes() const;
  // The modes before the program started, in the same form.
  const std::string& modes_before() const { return modes_before_; }
  // Sets those modes again, as a shell does when it takes the terminal back from a job that
  // was stopped without giving it back.
  void PutModesBack() const;

 private:
  int master_ = -1;
  int slave_ = -1;
  void StartOn(const Launch& launch, int rows, int columns, const AsJob* job);

  pid_t pid_ = -1;
  pid_t job_ = -1;     // a job's process group
  int commands_ = -1;  // to the stand-in shell
  int exec_error_ = 0;
  std::string modes_before_;
  termios termios_before_{};
  std::string output_;
};

}  // namespace mdx_test
