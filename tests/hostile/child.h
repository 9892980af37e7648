// A program run as a child process with its standard output wherever a test wants it: a pipe
// the test reads (or leaves unread, to hold the program at its next write), a device, or a
// closed pipe. The child has no controlling terminal.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace hostile {

struct Launch {
  std::vector<std::string> argv;       // argv[0] is the program's path
  std::string working_directory;       // empty: the test's own
  std::vector<std::string> env;        // "NAME=value" added to the environment
  int stdout_fd = -1;                  // -1: a pipe, read by Child::Finish
  uid_t uid = static_cast<uid_t>(-1);  // run as this user (needs root); -1: unchanged
};

struct Outcome {
  int exec_error = 0;  // errno of a failed execve, 0 when the program ran
  bool timed_out = false;
  bool exited = false;
  int status = -1;  // exit status when exited
  int signal = 0;   // the signal that ended it, when not exited
  std::string out;
  std::string err;
};

class Child {
 public:
  explicit Child(const Launch& launch);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  void Signal(int signal_number) const;

  // Reads both streams until the child ends; kills it once the time has run out.
  Outcome Finish(std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  int exec_error_ = 0;
};

// Runs the program to its end with the output captured.
Outcome Run(const Launch& launch, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// What a test prints when a run did not end as expected.
std::string Describe(const Outcome& outcome);

}  // namespace hostile
