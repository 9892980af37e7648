/*
 * Splits an argument at its last slash, lists that directory and returns the sorted names, without
 * the prefix, of the regular files that fit the rest.
 */
#include "file_search.h"

#include <algorithm>

#include "wildcard.h"

namespace sft {

std::string_view PathPrefix(std::string_view argument) {
  const auto slash = argument.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : argument.substr(0, slash + 1);
}

std::vector<std::string> FindMatchingFiles(std::string_view argument, FileSystem& files) {
  const std::string prefix(PathPrefix(argument));
  const std::string_view pattern = argument.substr(prefix.size());
  std::vector<std::string> names;
  if (pattern.empty() || !files.ListDirectory(prefix.empty() ? "." : prefix, names)) return {};
  // "." and ".." are directories, so the regular-file test leaves them out with the others.
  std::erase_if(names, [&](const std::string& name) {
    return !MatchesWildcard(pattern, name) || !files.IsRegularFile(prefix + name);
  });
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace sft
