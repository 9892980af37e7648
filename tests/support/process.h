// Running a built program as a child process, on pipes or on a pseudo-terminal.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace mdx_test {

struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal number when killed by a signal
  bool timed_out = false;
  std::string out;
  std::string err;
};

struct ProcessOptions {
  std::string working_directory;     // empty: the test's own
  std::string stdin_text;            // fed to standard input, then closed
  std::vector<std::string> env;      // "NAME=value" added to the environment
  std::chrono::seconds timeout{20};  // killed after this
};

// Reads a child's standard output and error stream until both are closed or the deadline
// passes (then false). The descriptors are left open for the caller to close.
bool CollectStreams(int out_fd, int err_fd, std::chrono::steady_clock::time_point deadline,
                    std::string& out, std::string& err);

// In a child just forked: makes the pseudo-terminal's slave side the controlling terminal of a
// new session and all three standard streams, and closes both original descriptors.
void TakeTerminal(int master, int slave);

// Runs program with the arguments (argument 0 is the program), capturing both streams.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options = {});

// A child on a new pseudo-terminal that is its controlling terminal and all three streams.
class PtyProcess {
 public:
  PtyProcess(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& working_directory = "", int rows = 25, int columns = 80);
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // Reads what the child writes until `text` has appeared (true) or the timeout passes.
  bool ReadUntil(const std::string& text, std::chrono::milliseconds timeout);
  // Reads for the given time, or until the child closes the terminal.
  void ReadFor(std::chrono::milliseconds time);
  void Type(const std::string& keys);
  // Waits for the child to end: its status as in ProcessResult.
  int Wait(std::chrono::seconds timeout = std::chrono::seconds(10));
  pid_t pid() const { return pid_; }
  // All that the child has written so far.
  const std::string& screen() const { return output_; }
  // The terminal settings as the parent sees them: "stty -g"-like text for comparing.
  std::string Modes() const;
  // The settings the terminal had before the child was started.
  const std::string& modes_before() const { return modes_before_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  std::string output_;
  std::string modes_before_;
};

}  // namespace mdx_test
