// Running a built program as a child process on pipes; pseudo_terminal.h runs one on a
// terminal. Both start it in a session of its own, with the test's environment plus the
// launch's variables, and report a start that failed apart from the program's own status.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace mdx_test {

struct Launch {
  std::vector<std::string> argv{};     // argv[0] is the program's path
  std::string working_directory{};     // empty: the test's own
  std::vector<std::string> env{};      // "NAME=value", replacing a variable of that name
  uid_t uid = static_cast<uid_t>(-1);  // run as this user (needs root); -1: unchanged
  int stdout_fd = -1;                  // on pipes only: standard output; -1: a pipe Finish reads
  long file_size_limit = -1;           // bytes any file it writes may reach; -1: no limit
};

// How a child ended.
struct Ending {
  int exec_error = 0;      // errno of a start that failed (user, folder or execve); 0: it ran
  bool timed_out = false;  // still running when the time ran out: it was killed then
  bool exited = false;
  int status = -1;  // exit status, when exited
  int signal = 0;   // the signal that ended it, when not exited
};

struct Outcome : Ending {
  std::string out;
  std::string err;
};

// A child whose standard input is /dev/null and whose standard output and error are pipes
// (or standard output the launch's descriptor); it has no controlling terminal.
class Child {
 public:
  explicit Child(const Launch& launch);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  void Signal(int signal_number) const;

  // Reads both streams until the child ends; kills it once the time has run out.
  Outcome Finish(std::chrono::milliseconds timeout = std::chrono::seconds(20));

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  int exec_error_ = 0;
};

// Waits until one of the child's threads has `path` open (each thread may have a table of open
// files of its own); false when none has within `timeout`.
bool AwaitOpen(const Child& child, const std::string& path,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The processes of session `session` still alive (zombies left out), each as "pid name".
std::vector<std::string> SessionMembers(pid_t session);

// Waits until session `session` has no live process left; kills those that remain when the
// time runs out and returns them, so that a test can fail on a program that outlived its
// terminal instead of leaving it behind.
std::vector<std::string> AwaitSessionEnd(pid_t session, std::chrono::milliseconds timeout);

// Runs the program to its end with both streams captured.
Outcome RunProgram(const Launch& launch,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20));

// What a test prints when a run did not end as expected.
std::string Describe(const Ending& ending);
std::string Describe(const Outcome& outcome);

}  // namespace mdx_test
