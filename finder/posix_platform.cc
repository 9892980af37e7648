#include "posix_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace sft {

namespace {

// The terminal as found, for the signal handlers: they may only use these plain values.
int g_tty_fd = -1;
struct termios g_saved_modes;
struct termios g_run_modes;
volatile std::sig_atomic_t g_modes_changed = 0;

// Set by the Ctrl-C handler.
volatile std::sig_atomic_t g_interrupt_requested = 0;

bool InterruptRequested() {
  return g_interrupt_requested != 0;
}

void RestoreModes() {
  if (g_modes_changed) tcsetattr(g_tty_fd, TCSAFLUSH, &g_saved_modes);
}

void OnInterrupt(int) {
  g_interrupt_requested = 1;
}

void Handle(int signal_number, void (*handler)(int));

// Delivers the signal again with its default action, at once: it is blocked while its own
// handler runs.
void RaiseDefault(int signal_number) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
}

void OnFatalSignal(int signal_number) {
  RestoreModes();
  RaiseDefault(signal_number);
}

void OnStop(int signal_number) {
  const int saved_errno = errno;
  RestoreModes();
  RaiseDefault(signal_number);
  // Continued: take the terminal again.
  Handle(SIGTSTP, OnStop);
  if (g_modes_changed) tcsetattr(g_tty_fd, TCSANOW, &g_run_modes);
  errno = saved_errno;
}

void Handle(int signal_number, void (*handler)(int)) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocked write returns so the flag is seen
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

FdSink::FdSink(int fd) : fd_(fd), terminal_(isatty(fd) == 1) {}

bool FdSink::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd_, data, size);
    if (n < 0 && errno == EINTR && !InterruptRequested()) continue;
    if (n <= 0) {
      reader_gone_ = n < 0 && errno == EPIPE;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool PosixFileSystem::ListDirectory(const std::string& directory, std::vector<std::string>& names) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  return true;
}

bool PosixFileSystem::IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int PosixFileSystem::Open(const std::string& path) {
  // Non-blocking, so that a name that became a FIFO since the directory search cannot hang
  // the open; anything but a regular file counts as an open failure.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

long PosixFileSystem::Read(int handle, unsigned char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(handle, buffer, size);
    if (n < 0 && errno == EINTR && !InterruptRequested()) continue;
    return n;
  }
}

void PosixFileSystem::Close(int handle) {
  close(handle);
}

TtyKeyboard::TtyKeyboard() {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  // A run in the background must not touch the terminal (it would be stopped for it).
  if (tcgetpgrp(fd) != getpgrp() || tcgetattr(fd, &g_saved_modes) != 0) {
    close(fd);
    return;
  }
  g_run_modes = g_saved_modes;
  g_run_modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  g_run_modes.c_cc[VMIN] = 1;
  g_run_modes.c_cc[VTIME] = 0;
  g_tty_fd = fd;
  if (tcsetattr(fd, TCSANOW, &g_run_modes) == 0) g_modes_changed = 1;
  fd_ = fd;
}

TtyKeyboard::~TtyKeyboard() {
  Restore();
  if (fd_ >= 0) close(fd_);
}

void TtyKeyboard::Restore() {
  RestoreModes();
  g_modes_changed = 0;
}

void TtyKeyboard::Fill() {
  if (fd_ < 0) return;
  unsigned char bytes[64];
  for (;;) {
    const ssize_t n = read(fd_, bytes, sizeof bytes);
    if (n <= 0) return;
    queue_.insert(queue_.end(), bytes, bytes + n);
    // Keys beyond what a person can type ahead are not worth keeping.
    if (queue_.size() > 4096) queue_.erase(queue_.begin(), queue_.end() - 4096);
  }
}

int TtyKeyboard::PeekKey() {
  if (queue_.empty()) Fill();
  return queue_.empty() ? -1 : queue_.front();
}

int TtyKeyboard::TakeKey() {
  const int key = PeekKey();
  if (key != -1) queue_.pop_front();
  return key;
}

void TtyKeyboard::WaitForKey() {
  while (PeekKey() == -1 && !InterruptRequested()) {
    struct pollfd wait_for {
      fd_, POLLIN, 0
    };
    if (poll(&wait_for, 1, 100) < 0 && errno != EINTR) return;
    if (wait_for.revents & (POLLHUP | POLLERR | POLLNVAL)) return;
  }
}

void InstallSignalHandlers() {
  Handle(SIGINT, OnInterrupt);
  Handle(SIGTERM, OnFatalSignal);
  Handle(SIGHUP, OnFatalSignal);
  Handle(SIGQUIT, OnFatalSignal);
  Handle(SIGTSTP, OnStop);
  std::signal(SIGPIPE, SIG_IGN);
}

Interrupt CtrlC() {
  return Interrupt(g_interrupt_requested);
}

bool OutputGoesToFile() {
  struct stat info;
  if (fstat(STDOUT_FILENO, &info) != 0) return true;
  return !S_ISCHR(info.st_mode);
}

}  // namespace sft
