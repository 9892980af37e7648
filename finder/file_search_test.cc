#include "file_search.h"

#include <gtest/gtest.h>

#include "test_platform.h"

namespace sft {
namespace {

TEST(FileSearch, PathPrefixEndsAtLastSlash) {
  EXPECT_EQ(PathPrefix("dir/sub/*.txt"), "dir/sub/");
  EXPECT_EQ(PathPrefix("*.txt"), "");
  EXPECT_EQ(PathPrefix("/abs"), "/");
  EXPECT_EQ(PathPrefix("C:\\DATA\\*.TXT"), "") << "a backslash is an ordinary character";
}

TEST(FileSearch, SortedRegularFilesOfOneDirectory) {
  FakeFileSystem files;
  files.files = {{"d/b.txt", ""}, {"d/A.TXT", ""},   {"d/.h.txt", ""},
                 {"d/c.doc", ""}, {"d/s/x.txt", ""}, {"top.txt", ""}};
  files.special = {"d/fifo.txt"};
  EXPECT_EQ(FindMatchingFiles("d/*.txt", files),
            (std::vector<std::string>{".h.txt", "A.TXT", "b.txt"}));
  EXPECT_EQ(FindMatchingFiles("d/*", files),
            (std::vector<std::string>{".h.txt", "A.TXT", "b.txt", "c.doc"}))
      << "no directory, \".\" and \"..\" included";
  EXPECT_EQ(FindMatchingFiles("*.txt", files), (std::vector<std::string>{"top.txt"}));
  EXPECT_TRUE(FindMatchingFiles("d/", files).empty());
  EXPECT_TRUE(FindMatchingFiles("nowhere/*", files).empty());
}

}  // namespace
}  // namespace sft
