// Runs a program and tells the most memory it held resident at once: the kernel's count for
// that process alone (ru_maxrss of wait4). Run from this small program, the count holds next
// to nothing of the process that forked it. The figure goes to the error stream as the last
// line, "peak resident KiB: N"; the exit status is the program's (128 + the signal that ended
// it).
//
//   peak_resident PROGRAM [ARGUMENT]...
#include <errno.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: peak_resident PROGRAM [ARGUMENT]...\n", stderr);
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(argv[1], argv + 1);
    std::fprintf(stderr, "peak_resident: %s: %s\n", argv[1], strerror(errno));
    _exit(127);
  }
  // A Ctrl-C on the terminal meant for the program reaches this one too: it waits on, to tell.
  signal(SIGINT, SIG_IGN);
  int status = 0;
  struct rusage usage = {};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return 2;
  }
  std::fprintf(stderr, "peak resident KiB: %ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
