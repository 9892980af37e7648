// What both child runners share: the child's arguments and environment, made before fork so
// that the child calls only async-signal-safe functions; the start itself, which sends a
// failure back on a pipe; and the wait for the child's end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace mdx_test {

// The test's own environment, with each "NAME=value" of `extra` replacing the variable of
// that name or added after the others.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra);

class Start {
 public:
  explicit Start(const Launch& launch);
  ~Start();
  Start(const Start&) = delete;
  Start& operator=(const Start&) = delete;

  // In the child after fork, once its standard streams are in place: the user, the working
  // folder, SIGPIPE back to its default, the file size limit, then the program. A failure is
  // sent to the parent.
  [[noreturn]] void Exec() const;
  // In the parent after fork: the errno of a start that failed, 0 once the program runs.
  int Error();

 private:
  std::vector<std::string> environment_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
  std::string working_directory_;
  uid_t uid_;
  long file_size_limit_;
  int report_[2] = {-1, -1};
};

// Waits for the child to end, calling `meanwhile` between looks; once the deadline has passed
// it is killed, and the ending says so.
Ending AwaitEnd(pid_t pid, std::chrono::steady_clock::time_point deadline,
                const std::function<void()>& meanwhile);

}  // namespace mdx_test
