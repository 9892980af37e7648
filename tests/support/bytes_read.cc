// Runs a program and tells how many bytes it read: the kernel's count of what its read calls
// returned (rchar of /proc/PID/io), taken once it has ended and before it is reaped, so that
// every thread's reads are in it. The count goes to the error stream as the last line,
// "bytes read: N"; the exit status is the program's (128 + the signal that ended it).
//
//   bytes_read PROGRAM [ARGUMENT]...
#include <errno.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: bytes_read PROGRAM [ARGUMENT]...\n";
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(argv[1], argv + 1);
    std::cerr << "bytes_read: " << argv[1] << ": " << strerror(errno) << "\n";
    _exit(127);
  }
  siginfo_t info = {};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR) return 2;
  }
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long long value = -1;
  long long read = -1;
  while (io >> name >> value) {
    if (name == "rchar:") read = value;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::cerr << "bytes read: " << read << "\n";
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
