#include "pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <thread>

#include "start.h"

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

}  // namespace

PseudoTerminal::PseudoTerminal(const Launch& launch, int rows, int columns) {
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
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    TakeTerminal(master_, slave_);
    start.Exec();
  }
  exec_error_ = start.Error();
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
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
  if (pid_ > 0) kill(pid_, signal_number);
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
