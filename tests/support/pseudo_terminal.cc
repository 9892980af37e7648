#include "tests/support/pseudo_terminal.h"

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

#include "tests/support/start.h"

namespace mdx_test {

namespace {

using Clock = std::chrono::steady_clock;

// In the child just forked: the terminal's slave side becomes the controlling terminal of a
// new session and all three standard streams.
void TakeTerminal(int master, int slave) {
  close(master);
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, 0);
  dup2(slave, 1);
  dup2(slave, 2);
  if (slave > 2) close(slave);
}

void Say(const char* text) {
  (void)!write(STDOUT_FILENO, text, std::strlen(text));
}

// The stand-in job-control shell, in the child that leads the terminal's session: starts the
// job in a process group of its own, in the foreground, and on each stop takes the terminal
// back and continues the job as the test says. Tells the test the job's process id first.
[[noreturn]] void RunAsJob(const Start& start, const char* stdout_path, int commands, int report) {
  // A shell ignores the job-control signals, so that it may hand the terminal over and back.
  signal(SIGTTOU, SIG_IGN);
  signal(SIGTTIN, SIG_IGN);
  signal(SIGTSTP, SIG_IGN);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    for (const int signal_number : {SIGTTOU, SIGTTIN, SIGTSTP}) signal(signal_number, SIG_DFL);
    if (*stdout_path != '\0') {
      const int fd = open(stdout_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) _exit(126);
      dup2(fd, STDOUT_FILENO);
    }
    start.Exec();
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  (void)!write(report, &job, sizeof job);
  // Only the job may hold the start's report pipe, which its start closes.
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != commands) close(fd);
  }
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      _exit(125);
    }
    if (!WIFSTOPPED(status)) {
      _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    tcsetpgrp(STDIN_FILENO, getpgrp());
    Say("[stopped]\r\n");
    char command = 0;
    if (read(commands, &command, 1) != 1) {
      kill(-job, SIGKILL);
      _exit(124);
    }
    if (command == 'f') tcsetpgrp(STDIN_FILENO, job);
    Say(command == 'f' ? "[foreground]\r\n" : "[background]\r\n");
    kill(-job, SIGCONT);
  }
}

}  // namespace

PseudoTerminal::PseudoTerminal(const Launch& launch, int rows, int columns) {
  StartOn(launch, rows, columns, nullptr);
}

PseudoTerminal::PseudoTerminal(const Launch& launch, const AsJob& job) {
  StartOn(launch, 25, 80, &job);
}

void PseudoTerminal::StartOn(const Launch& launch, int rows, int columns, const AsJob* job) {
  if (launch.stdout_fd >= 0) throw std::invalid_argument("the terminal is standard output");
  Start start(launch);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // Kept from other children the test starts while this one runs.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // Read now: once the program runs it may change them at any moment.
  modes_before_ = Modes();
  tcgetattr(slave_, &termios_before_);
  int commands[2] = {-1, -1}, report[2] = {-1, -1};
  if (job != nullptr && (pipe2(commands, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0)) {
    throw std::runtime_error("pipe failed");
  }
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    TakeTerminal(master_, slave_);
    if (job != nullptr) {
      close(commands[1]);
      close(report[0]);
      RunAsJob(start, job->stdout_path.c_str(), commands[0], report[1]);
    }
    start.Exec();
  }
  if (job != nullptr) {
    close(commands[0]);
    close(report[1]);
    commands_ = commands[1];
    if (read(report[0], &job_, sizeof job_) != static_cast<ssize_t>(sizeof job_)) job_ = -1;
    close(report[0]);
  }
  exec_error_ = start.Error();
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

void PseudoTerminal::Continue(bool foreground) {
  if (commands_ >= 0) (void)!write(commands_, foreground ? "f" : "b", 1);
}

PseudoTerminal::~PseudoTerminal() {
  if (job_ > 0) kill(-job_, SIGKILL);
  if (commands_ >= 0) close(commands_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  close(slave_);
}

bool PseudoTerminal::ReadUntil(const std::string& text, std::chrono::milliseconds timeout,
                               std::size_t from) {
  const auto deadline = Clock::now() + timeout;
  while (output_.find(text, from) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || master_ < 0) return false;
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left < 50 ? left : 50)) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    // The program has gone and closed the terminal: nothing more will come.
    if (n <= 0) return output_.find(text, from) != std::string::npos;
    output_.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

void PseudoTerminal::ReadFor(std::chrono::milliseconds time) {
  ReadUntil(std::string("\0never written", 14), time);
}

void PseudoTerminal::Type(const std::string& bytes) {
  if (master_ >= 0) (void)!write(master_, bytes.data(), bytes.size());
}

void PseudoTerminal::Signal(int signal_number) const {
  if (job_ > 0) {
    kill(-job_, signal_number);
  } else if (pid_ > 0) {
    kill(pid_, signal_number);
  }
}

void PseudoTerminal::HangUp() {
  close(master_);
  master_ = -1;
}

Ending PseudoTerminal::Wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) throw std::logic_error("the program has already been waited for");
  Ending ending = AwaitEnd(pid_, Clock::now() + timeout, [this] {
    if (master_ >= 0) {
      ReadFor(std::chrono::milliseconds(10));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  pid_ = -1;
  ending.exec_error = exec_error_;
  // What the program wrote last is still in the terminal.
  if (master_ >= 0) ReadFor(std::chrono::milliseconds(50));
  return ending;
}

void PseudoTerminal::PutModesBack() const {
  tcsetattr(slave_, TCSANOW, &termios_before_);
}

std::string PseudoTerminal::Modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  std::ostringstream text;
  text << std::hex << modes.c_iflag << ':' << modes.c_oflag << ':' << modes.c_cflag << ':'
       << modes.c_lflag << ':' << static_cast<int>(modes.c_line);
  for (const auto cc : modes.c_cc) text << ':' << static_cast<int>(cc);
  text << ':' << cfgetispeed(&modes) << ':' << cfgetospeed(&modes);
  return text.str();
}

}  // namespace mdx_test
