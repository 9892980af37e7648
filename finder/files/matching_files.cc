#include "finder/files/matching_files.h"

#include "finder/files/sorted_names.h"
#include "finder/files/wildcard.h"

namespace sft {

namespace {

bool HasWildcard(std::string_view pattern) {
  return pattern.find_first_of("?*") != std::string_view::npos;
}

// A name is searched when it is a regular file, and handed to the open when that cannot be
// told, so that a file that cannot be reached gets the open failure rather than silence.
bool MaySearch(FileSystem& files, const std::string& path) {
  return files.Look(path) != Entry::kNotAFile;
}

}  // namespace

std::string_view PathPrefix(std::string_view argument) {
  const auto slash = argument.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : argument.substr(0, slash + 1);
}

std::vector<std::string> FindMatchingFiles(std::string_view argument, FileSystem& files) {
  const std::string prefix(PathPrefix(argument));
  const std::string_view pattern = argument.substr(prefix.size());
  if (pattern.empty()) return {};
  std::vector<DirectoryEntry> entries;
  if (!files.ListDirectory(prefix.empty() ? "." : prefix, entries)) {
    // A folder that can be entered but not read still serves a name typed exactly.
    const std::string name(pattern);
    if (HasWildcard(pattern) || name == "." || name == ".." || !MaySearch(files, prefix + name)) {
      return {};
    }
    return {name};
  }
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (auto& listed : entries) {
    if (listed.name == "." || listed.name == ".." || !MatchesWildcard(pattern, listed.name)) {
      continue;
    }
    const bool search =
        listed.told ? listed.entry != Entry::kNotAFile : MaySearch(files, prefix + listed.name);
    if (search) names.push_back(std::move(listed.name));
  }
  SortByByteValue(names);
  return names;
}

}  // namespace sft
