// Finding the files that match the file-name argument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "finder/base/platform.h"

namespace sft {

// The part of the argument up to and including its last '/', or empty.
std::string_view PathPrefix(std::string_view argument);

// Names of the regular files in the argument's directory that match its last component,
// compared without regard to ASCII case, with or without wildcards, and sorted by byte value
// so that runs repeat exactly. Only where the directory cannot be listed is a last component
// without '?' or '*' looked up as it stands. Names that cannot be told to be files or not
// (Entry::kUnreachable) are kept: opening them reports the failure.
std::vector<std::string> FindMatchingFiles(std::string_view argument, FileSystem& files);

}  // namespace sft
