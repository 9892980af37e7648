/*
 * Calls write(2) until no text is left or a write fails.
 */
#include "posix/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace mdx {

int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = write(fd, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    // Going on after 0 bytes could loop forever.
    if (wrote <= 0) return wrote < 0 ? errno : EIO;
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return 0;
}

}  // namespace mdx
