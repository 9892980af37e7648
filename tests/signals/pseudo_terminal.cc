/*
 * Runs a program on a new pseudo-terminal, plays its user, and reports how it ended and what state
 * the terminal is in. The constructor opens the pair and forks; after that, output is gathered in
 * ReadUntil, which ReadFor and Wait also go through, so output_ grows in one place. A pid_ of -1
 * means the program has been reaped and a master_ of -1 that the terminal was hung up; the methods
 * that kill, read or type check these first. The parent keeps slave_ open, so the modes can still
 * be read after the program has ended.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "process.h"

namespace signals {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

PseudoTerminal::PseudoTerminal(const std::vector<std::string>& argv,
                               const std::vector<std::string>& env,
                               const std::string& working_directory) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  tcgetattr(slave_, &before_);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    // The name keeps its '=', so an inherited "TERM=xterm" is replaced by an extra "TERM=dumb" but
    // not by "TERMINFO=x".
    const std::string name = variable.substr(0, variable.find('=') + 1);
    bool replaced = false;
    for (const auto& extra : env) replaced = replaced || extra.starts_with(name);
    if (!replaced) environment.push_back(variable);
  }
  environment.insert(environment.end(), env.begin(), env.end());
  // These arrays point into argv and environment, so neither may change before execve. Building
  // them ahead of the fork spares the child the allocation.
  std::vector<char*> arguments, variables;
  for (const auto& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  for (auto& variable : environment) variables.push_back(variable.data());
  variables.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    mdx_test::TakeTerminal(master_, slave_);
    // An ignored signal stays ignored across execve, so the program must not inherit that from the
    // test process.
    signal(SIGPIPE, SIG_DFL);
    if (!working_directory.empty() && chdir(working_directory.c_str()) != 0) _exit(126);
    // There is no PATH search: argv[0] must be a path. A failure here or in chdir shows up in Wait
    // as exit status 127 or 126.
    execve(arguments[0], arguments.data(), variables.data());
    _exit(127);
  }
  // Keeps a write from blocking the test when the program does not read its input.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

// Only a program that Wait has not reaped is killed. SIGKILL cannot be caught, so the waitpid
// after it comes back.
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
  // The search restarts at `from` on every pass, so text split over two reads is found, and text
  // already there succeeds even with no time left.
  while (output_.find(text, from) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || master_ < 0) return false;
    pollfd fd{master_, POLLIN, 0};
    // Waits in slices of at most 50 ms: with 120 ms left and no output, 50, 50, then about 20.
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
  // The explicit length keeps the leading NUL; without it the string would be empty and found at
  // once, and nothing would be read.
  ReadUntil(std::string("\0never written", 14), time);
}

// Bytes pass through the terminal's line discipline, so "\x03" raises SIGINT while the modes allow
// it.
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
  Ending ending;
  const auto deadline = Clock::now() + timeout;
  while (pid_ > 0) {
    int wait_status = 0;
    if (waitpid(pid_, &wait_status, WNOHANG) == pid_) {
      // Stops Signal and the destructor from hitting a process that has since been given the same
      // pid.
      pid_ = -1;
      ending.ended = true;
      ending.exited = WIFEXITED(wait_status);
      ending.status = ending.exited ? WEXITSTATUS(wait_status) : -1;
      ending.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
      break;
    }
    if (Clock::now() > deadline) break;
    if (master_ >= 0) {
      // Reading doubles as the delay between checks, and keeps the program from blocking on a full
      // terminal.
      ReadFor(std::chrono::milliseconds(10));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // What the program wrote last is still in the terminal.
  if (master_ >= 0) ReadFor(std::chrono::milliseconds(50));
  return ending;
}

termios PseudoTerminal::Modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

std::string ModesText(const termios& modes) {
  std::ostringstream text;
  text << std::hex << modes.c_iflag << ':' << modes.c_oflag << ':' << modes.c_cflag << ':'
       << modes.c_lflag << ':' << static_cast<int>(modes.c_line);
  // The control characters are a character type and would be streamed as raw bytes without the
  // cast.
  for (const auto cc : modes.c_cc) text << ':' << static_cast<int>(cc);
  text << ':' << cfgetispeed(&modes) << ':' << cfgetospeed(&modes);
  return text.str();
}

std::string ModesLeftOn(const std::string& output) {
  // Private modes, by number: whether "h" (set) is the state a fresh terminal is in.
  const std::map<int, std::pair<const char*, bool>> watched = {
      {1, {"application cursor keys", false}}, {25, {"cursor shown", true}},
      {47, {"alternate screen", false}},       {1047, {"alternate screen", false}},
      {1049, {"alternate screen", false}},     {1000, {"mouse reporting", false}},
      {1002, {"mouse reporting", false}},      {1003, {"mouse reporting", false}},
      {1006, {"mouse reporting", false}},      {2004, {"bracketed paste", false}},
  };
  // Holds the last setting seen for a mode; one that never appears counts as unchanged.
  std::map<int, bool> state;
  bool keypad = false;
  for (std::size_t i = 0; i + 1 < output.size(); ++i) {
    if (output[i] != '\x1b') continue;
    if (output[i + 1] == '=') keypad = true;
    if (output[i + 1] == '>') keypad = false;
    if (output[i + 1] != '[' || i + 2 >= output.size() || output[i + 2] != '?') continue;
    // ESC [ ? n ; n ... h|l
    std::size_t j = i + 3;
    // "ESC [ ? 1049 ; 25 l" gives {1049, 25}, both switched off. Mode 1049 is then as a fresh
    // terminal has it, but 25 is not, so the result is "cursor shown (mode 25) is off; ".
    std::vector<int> numbers{0};
    while (j < output.size() &&
           (std::isdigit(static_cast<unsigned char>(output[j])) || output[j] == ';')) {
      if (output[j] == ';') {
        numbers.push_back(0);
      } else {
        numbers.back() = numbers.back() * 10 + (output[j] - '0');
      }
      ++j;
    }
    // A sequence cut short by the end of the output, or ending in another letter, changes nothing.
    if (j < output.size() && (output[j] == 'h' || output[j] == 'l')) {
      for (const int number : numbers) state[number] = output[j] == 'h';
    }
  }
  std::string left;
  if (keypad) left += "keypad in application mode; ";
  for (const auto& [number, set] : state) {
    const auto it = watched.find(number);
    if (it != watched.end() && set != it->second.second) {
      left += std::string(it->second.first) + " (mode " + std::to_string(number) + ") is " +
              (set ? "on" : "off") + "; ";
    }
  }
  return left;
}

}  // namespace signals
