/*
 * Runs a program as a child process with its output captured, and looks through /proc for the
 * files and processes it holds or leaves behind. Child's constructor forks and starts the program;
 * Finish then drains the pipes before it waits for the end, since a child blocked on a full pipe
 * would never exit. Finish sets pid_ to -1, which tells Signal and the destructor that no child is
 * left to signal or reap.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/start.h"

namespace mdx_test {

namespace {

using Clock = std::chrono::steady_clock;

void Pipe(int fds[2]) {
  // Close-on-exec keeps these ends out of other programs the test starts, where a copied write end
  // would hold off end of file. Copies made by dup2 lose the flag, so the child's own streams
  // survive exec.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

// Reads standard output and error until both are closed or the deadline passes (false).
bool CollectStreams(int out_fd, int err_fd, Clock::time_point deadline, std::string& out,
                    std::string& err) {
  // poll skips negative descriptors, so -1 stands for a closed stream, including a standard output
  // that was never a pipe.
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Also keeps a negative timeout from reaching poll, which would then wait without limit.
    if (left <= 0) return false;
    if (poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) return true;
    for (int i = 0; i < 2; ++i) {
      // A closed write end may show up as POLLHUP without POLLIN; the read then returns 0 and the
      // stream is retired.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        fds[i].fd = -1;
      }
    }
  }
  return true;
}

}  // namespace

Child::Child(const Launch& launch) {
  Start start(launch);
  int out[2] = {-1, -1}, err[2];
  if (launch.stdout_fd < 0) Pipe(out);
  Pipe(err);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The new session's id equals the child's pid, so that pid can be passed to SessionMembers and
    // AwaitSessionEnd.
    setsid();  // no controlling terminal: the program must not reach for the tester's
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(launch.stdout_fd < 0 ? out[1] : launch.stdout_fd, 1);
    dup2(err[1], 2);
    start.Exec();
  }
  // While the parent held a write end, its reads would never reach end of file, even after the
  // child had exited.
  if (launch.stdout_fd < 0) close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
  exec_error_ = start.Error();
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
  const auto deadline = Clock::now() + timeout;
  const bool collected = CollectStreams(out_, err_, deadline, outcome.out, outcome.err);
  // The streams may stay open in a grandchild; the child itself is what ends the run.
  static_cast<Ending&>(outcome) = AwaitEnd(pid_, collected ? deadline : Clock::now(), [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  // The system may reuse the number once the child is reaped. Finish can therefore be called only
  // once per Child.
  pid_ = -1;
  outcome.exec_error = exec_error_;
  // The child may have exited while a grandchild still held a pipe open at the deadline; that run
  // counts as timed out although it has an exit status.
  outcome.timed_out = outcome.timed_out || !collected;
  return outcome;
}

Outcome RunProgram(const Launch& launch, std::chrono::milliseconds timeout) {
  Child child(launch);
  return child.Finish(timeout);
}

std::string Describe(const Ending& ending) {
  std::ostringstream text;
  if (ending.exec_error != 0) text << "exec failed: " << std::strerror(ending.exec_error) << "; ";
  if (ending.timed_out) text << "timed out; ";
  if (ending.exited) {
    text << "exit status " << ending.status;
  } else {
    text << "killed by signal " << ending.signal;
  }
  return text.str();
}

std::string Describe(const Outcome& outcome) {
  auto head = [](const std::string& stream) {
    return stream.size() > 400 ? stream.substr(0, 400) + "..." : stream;
  };
  std::ostringstream text;
  // The cast selects the Ending overload; without it this function would call itself without end.
  text << Describe(static_cast<const Ending&>(outcome)) << "\nstdout (" << outcome.out.size()
       << " bytes): " << head(outcome.out) << "\nstderr (" << outcome.err.size()
       << " bytes): " << head(outcome.err);
  return text.str();
}

bool AwaitOpen(const Child& child, const std::string& path, std::chrono::milliseconds timeout) {
  const std::string tasks = "/proc/" + std::to_string(child.pid()) + "/task";
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Threads and descriptors can vanish during the scan; with an error code, a folder that cannot
    // be opened gives an empty range instead of an exception.
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ignored)) {
      for (const auto& fd : std::filesystem::directory_iterator(task.path() / "fd", ignored)) {
        // The link holds the kernel's absolute path with symbolic links resolved, so `path` must
        // be given in that form to match.
        if (std::filesystem::read_symlink(fd.path(), ignored) == path) return true;
      }
    }
    // Checked after the scan, so even a zero timeout looks once.
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::vector<std::string> SessionMembers(pid_t session) {
  std::vector<std::string> members;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat)) continue;
    // pid (name) state ppid pgrp session ...; the name may hold blanks and parentheses.
    const std::size_t open = stat.find('(');
    // Searching from the end copes with a name that holds a parenthesis: "42 (a) b) S 1 42 42"
    // gives the name "a) b" and leaves " S 1 42 42" to parse.
    const std::size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    char state = 0;
    long ppid = 0, group = 0, its_session = 0;
    if (!(rest >> state >> ppid >> group >> its_session)) continue;
    if (its_session == session && state != 'Z') {
      members.push_back(pid + " " + stat.substr(open + 1, close - open - 1));
    }
  }
  return members;
}

std::vector<std::string> AwaitSessionEnd(pid_t session, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  std::vector<std::string> left = SessionMembers(session);
  while (!left.empty() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    left = SessionMembers(session);
  }
  // stoi stops at the blank, so "123 sh" gives 123.
  for (const std::string& member : left) kill(std::stoi(member), SIGKILL);
  return left;
}

}  // namespace mdx_test
