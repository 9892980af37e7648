/*
 * Makes a uniquely named directory under the system's temporary directory, and deletes the whole
 * tree when the object goes.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace mdx_test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mdx-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real name only after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
  const std::filesystem::path file = std::filesystem::path(path_) / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  return file.string();
}

}  // namespace mdx_test
