// The database file as the help browser reads it: a regular file of at most kMaxDatabaseBytes
// (bounds.h), read whole. Anything else (a missing or unreadable file, a directory, a FIFO or
// device, a file too large) gives nothing, and the browser shows its own pages only.
#pragma once

#include <optional>
#include <string>

namespace mdx {

std::optional<std::string> ReadDatabaseFile(const char* path);

}  // namespace mdx
