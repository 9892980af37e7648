#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace mdx_test {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<char*> Argv(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

int StatusOf(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

[[noreturn]] void ExecChild(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& working_directory,
                            const std::vector<std::string>& env) {
  if (!working_directory.empty() && chdir(working_directory.c_str()) != 0) _exit(126);
  for (const auto& entry : env) putenv(const_cast<char*>(entry.c_str()));
  signal(SIGPIPE, SIG_DFL);
  std::vector<char*> argv = Argv(arguments);
  execv(program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

void TakeTerminal(int master, int slave) {
  close(master);
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, 0);
  dup2(slave, 1);
  dup2(slave, 2);
  if (slave > 2) close(slave);
}

bool CollectStreams(int out_fd, int err_fd, Clock::time_point deadline, std::string& out,
                    std::string& err) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    if (poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR) return true;
    for (int i = 0; i < 2; ++i) {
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

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();  // no controlling terminal: the program must not reach for the tester's
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    ExecChild(program, arguments, options.working_directory, options.env);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  signal(SIGPIPE, SIG_IGN);
  if (!options.stdin_text.empty()) {
    (void)!write(in[1], options.stdin_text.data(), options.stdin_text.size());
  }
  close(in[1]);

  ProcessResult result;
  if (!CollectStreams(out[0], err[0], Clock::now() + options.timeout, result.out, result.err)) {
    result.timed_out = true;
    kill(pid, SIGKILL);
  }
  close(out[0]);
  close(err[0]);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  result.status = StatusOf(wait_status);
  return result;
}

PtyProcess::PtyProcess(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& working_directory, int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // Read now: once the child runs it may change them at any moment.
  modes_before_ = Modes();
  pid_ = fork();
  if (pid_ == 0) {
    TakeTerminal(master_, slave_);
    ExecChild(program, arguments, working_directory, {});
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProcess::~PtyProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(master_);
  close(slave_);
}

bool PtyProcess::ReadUntil(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (output_.find(text) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return output_.find(text) != std::string::npos;
    output_.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

void PtyProcess::ReadFor(std::chrono::milliseconds time) {
  ReadUntil(std::string(1, '\0') + "never written", time);
}

void PtyProcess::Type(const std::string& keys) {
  (void)!write(master_, keys.data(), keys.size());
}

int PtyProcess::Wait(std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int wait_status = 0;
    const pid_t done = waitpid(pid_, &wait_status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      // Whatever the child wrote last is still in the terminal.
      ReadFor(std::chrono::milliseconds(20));
      return StatusOf(wait_status);
    }
    if (Clock::now() > deadline) return -1;
    ReadFor(std::chrono::milliseconds(10));
  }
}

std::string PtyProcess::Modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  std::ostringstream text;
  text << std::hex << modes.c_iflag << ':' << modes.c_oflag << ':' << modes.c_cflag << ':'
       << modes.c_lflag;
  for (const auto cc : modes.c_cc) text << ':' << static_cast<int>(cc);
  return text.str();
}

}  // namespace mdx_test
