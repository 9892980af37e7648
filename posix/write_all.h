// Writing a whole text with write(2) alone: no buffer and no allocation, so that it serves
// where nothing else can be relied on (a run-time that has given up, a closing message).
#pragma once

#include <string_view>

namespace mdx {

// Writes all of `text` to `fd`, going on after a write cut short by a signal: 0, or the errno
// of the write that failed (EIO where a write wrote nothing).
int WriteAll(int fd, std::string_view text);

}  // namespace mdx
