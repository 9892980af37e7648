/*
 * Starts a program with fork and execve, collects its output and reports how it ended. The
 * constructor prepares arguments, environment and pipes, forks, and waits on a report pipe until
 * the exec has succeeded or failed. Finish then gathers the streams and reaps the process, and the
 * destructor kills and reaps a child that was never finished. The process id is the shared state:
 * above zero it means a child still to be reaped.
 */
#include "child.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "process.h"

namespace hostile {

namespace {

using Clock = std::chrono::steady_clock;

void Pipe(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

// In the child after fork: only async-signal-safe calls until execve.
[[noreturn]] void Exec(const Launch& launch, char* const* argv, char* const* envp, int out, int err,
                       int report) {
  setsid();
  const int null = open("/dev/null", O_RDONLY);
  dup2(null, 0);
  dup2(out, 1);
  dup2(err, 2);
  signal(SIGPIPE, SIG_DFL);
  // Groups go first and the user last, since setuid gives up the root rights the other two calls
  // need. The uid serves as the group id too.
  if (launch.uid != static_cast<uid_t>(-1) &&
      (setgroups(0, nullptr) != 0 || setgid(launch.uid) != 0 || setuid(launch.uid) != 0)) {
    const int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(127);
  }
  if (!launch.working_directory.empty() && chdir(launch.working_directory.c_str()) != 0) {
    const int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(127);
  }
  execve(argv[0], argv, envp);
  const int error = errno;
  (void)!write(report, &error, sizeof error);
  // _exit skips the exit handlers and stdio buffers copied from the parent, which exit would run
  // and flush a second time.
  _exit(127);
}

}  // namespace

Child::Child(const Launch& launch) {
  // Everything the child needs is made before fork.
  std::vector<char*> argv;
  for (const auto& argument : launch.argv) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const auto& added : launch.env) {
      // Names are compared with their equals sign, so an added "PATH=/x" replaces "PATH=/bin" but
      // not "PATHS=/bin".
      if (text.substr(0, text.find('=') + 1) == added.substr(0, added.find('=') + 1))
        replaced = true;
    }
    if (!replaced) environment.push_back(text);
  }
  environment.insert(environment.end(), launch.env.begin(), launch.env.end());
  std::vector<char*> envp;
  // Pointers are taken only once the vector is complete, as later growth would move the strings.
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int out[2] = {-1, -1}, err[2], report[2];
  if (launch.stdout_fd < 0) Pipe(out);
  Pipe(err);
  Pipe(report);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    Exec(launch, argv.data(), envp.data(), launch.stdout_fd < 0 ? out[1] : launch.stdout_fd, err[1],
         report[1]);
  }
  // The parent must drop its write ends, or its reads would never see end of file. A descriptor
  // passed in by the caller stays the caller's to close.
  if (launch.stdout_fd < 0) close(out[1]);
  close(err[1]);
  close(report[1]);
  out_ = out[0];
  err_ = err[0];
  // The report pipe closes at a successful exec; a failed one sends its errno first.
  int error = 0;
  if (read(report[0], &error, sizeof error) == static_cast<ssize_t>(sizeof error))
    exec_error_ = error;
  close(report[0]);
}

Child::~Child() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
  if (err_ >= 0) close(err_);
}

void Child::Signal(int signal_number) const {
  if (pid_ > 0) kill(pid_, signal_number);
}

Outcome Child::Finish(std::chrono::milliseconds timeout) {
  Outcome outcome;
  outcome.exec_error = exec_error_;
  const auto deadline = Clock::now() + timeout;
  if (!mdx_test::CollectStreams(out_, err_, deadline, outcome.out, outcome.err)) {
    outcome.timed_out = true;
    kill(pid_, SIGKILL);
  }
  // The streams may stay open in a grandchild; the child itself is what ends the run.
  int wait_status = 0;
  // Before a timeout this polls every 5 ms; after SIGKILL it blocks until the child is reaped.
  while (waitpid(pid_, &wait_status, outcome.timed_out ? 0 : WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      outcome.timed_out = true;
      kill(pid_, SIGKILL);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Once reaped, the id may be reused by the system, so Signal and the destructor must no longer
  // act on it.
  pid_ = -1;
  outcome.exited = WIFEXITED(wait_status);
  outcome.status = outcome.exited ? WEXITSTATUS(wait_status) : -1;
  outcome.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return outcome;
}

Outcome Run(const Launch& launch, std::chrono::milliseconds timeout) {
  Child child(launch);
  return child.Finish(timeout);
}

std::string Describe(const Outcome& outcome) {
  std::ostringstream text;
  if (outcome.exec_error != 0) text << "exec failed: " << std::strerror(outcome.exec_error) << "; ";
  if (outcome.timed_out) text << "timed out; ";
  if (outcome.exited) {
    text << "exit status " << outcome.status;
  } else {
    text << "killed by signal " << outcome.signal;
  }
  // A stream of 401 bytes shows its first 400 and "...", while the count printed beside it stays
  // 401.
  auto head = [](const std::string& stream) {
    return stream.size() > 400 ? stream.substr(0, 400) + "..." : stream;
  };
  text << "\nstdout (" << outcome.out.size() << " bytes): " << head(outcome.out) << "\nstderr ("
       << outcome.err.size() << " bytes): " << head(outcome.err);
  return text.str();
}

}  // namespace hostile
