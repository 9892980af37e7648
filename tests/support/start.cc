/*
 * Runs a test's program in a child process and tells the parent how the start and the run ended.
 * The constructor builds the argument and environment arrays and a pipe before the fork. The child
 * then calls Exec and the parent calls Error, which blocks until the child has either replaced
 * itself or reported an errno. AwaitEnd needs only the pid, and reaps the child.
 */
#include "tests/support/start.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace mdx_test {

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
  auto name_of = [](const std::string& variable) {
    // Keeping the '=' makes "PATH=/bin" yield "PATH="; without any '=', npos + 1 wraps to 0 and
    // the name is empty.
    return variable.substr(0, variable.find('=') + 1);
  };
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    bool replaced = false;
    for (const auto& added : extra) replaced = replaced || name_of(added) == name_of(variable);
    if (!replaced) environment.push_back(variable);
  }
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

Start::Start(const Launch& launch)
    : environment_(MergedEnvironment(launch.env)),
      working_directory_(launch.working_directory),
      uid_(launch.uid),
      file_size_limit_(launch.file_size_limit) {
  if (launch.argv.empty()) throw std::invalid_argument("no program to run");
  // These pointers lead into the caller's strings, so `launch` must outlive Exec; envp_ points
  // into environment_, which this object owns.
  for (const auto& argument : launch.argv) argv_.push_back(const_cast<char*>(argument.c_str()));
  argv_.push_back(nullptr);
  for (auto& variable : environment_) envp_.push_back(variable.data());
  envp_.push_back(nullptr);
  // Closed in the child by a successful execve: the parent then reads nothing.
  if (pipe2(report_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

Start::~Start() {
  for (const int fd : report_) {
    if (fd >= 0) close(fd);
  }
}

void Start::Exec() const {
  signal(SIGPIPE, SIG_DFL);
  if (file_size_limit_ >= 0) {
    const rlimit limit{static_cast<rlim_t>(file_size_limit_),
                       static_cast<rlim_t>(file_size_limit_)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // A uid of -1 keeps the current user. Otherwise groups go first and setuid last, because giving
  // up root also gives up the right to change groups.
  if (uid_ == static_cast<uid_t>(-1) ||
      (setgroups(0, nullptr) == 0 && setgid(uid_) == 0 && setuid(uid_) == 0)) {
    if (working_directory_.empty() || chdir(working_directory_.c_str()) == 0) {
      execve(argv_[0], argv_.data(), envp_.data());
    }
  }
  // Reached only when a step failed, since a successful execve does not return; errno is saved
  // before write can change it.
  const int error = errno;
  (void)!write(report_[1], &error, sizeof error);
  _exit(127);
}

int Start::Error() {
  // The parent's own write end must go first, or read would never see the end of the pipe after a
  // successful start.
  close(report_[1]);
  report_[1] = -1;
  int error = 0;
  if (read(report_[0], &error, sizeof error) != static_cast<ssize_t>(sizeof error)) error = 0;
  return error;
}

Ending AwaitEnd(pid_t pid, std::chrono::steady_clock::time_point deadline,
                const std::function<void()>& meanwhile) {
  Ending ending;
  int wait_status = 0;
  while (waitpid(pid, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ending.timed_out = true;
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait collects the child and fills wait_status
      // for the decoding below.
      waitpid(pid, &wait_status, 0);
      break;
    }
    meanwhile();
  }
  ending.exited = WIFEXITED(wait_status);
  ending.status = ending.exited ? WEXITSTATUS(wait_status) : -1;
  ending.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return ending;
}

}  // namespace mdx_test
