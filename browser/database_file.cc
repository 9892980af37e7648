#include "browser/database_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "browser/bounds.h"

namespace mdx {
namespace {

// Closes the descriptor on every way out.
class OpenFile {
 public:
  explicit OpenFile(const char* path)
      // Without blocking: a FIFO named as the database must not wait for a writer.
      : fd_(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> ReadDatabaseFile(const char* path) {
  OpenFile file(path);
  struct stat info;
  if (file.fd() < 0 || fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<unsigned long long>(info.st_size) > kMaxDatabaseBytes) {
    return std::nullopt;
  }
  // Read up to one byte past the bound, so that a file grown since fstat is still refused.
  std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t used = 0;
  for (;;) {
    if (used == text.size()) {
      if (text.size() > kMaxDatabaseBytes) return std::nullopt;
      text.resize(std::min(text.size() * 2, kMaxDatabaseBytes + 1));
    }
    const ssize_t got = read(file.fd(), text.data() + used, text.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  text.resize(used);
  return text;
}

}  // namespace mdx
