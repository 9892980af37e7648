/*
 * Checks how an argument is split and which names it yields. The FindMatchingFiles tests first
 * fill a FakeFileSystem with ordinary files, special entries, and paths or folders that fail, then
 * compare whole vectors. Order therefore counts as much as content.
 */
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
  // Listed out of order, with a capital and a leading dot, so that the result shows byte order:
  // '.' (0x2E), 'A' (0x41), 'b' (0x62).
  files.files = {{"d/b.txt", ""}, {"d/A.TXT", ""},   {"d/.h.txt", ""},
                 {"d/c.doc", ""}, {"d/s/x.txt", ""}, {"top.txt", ""}};
  files.special = {"d/fifo.txt"};
  EXPECT_EQ(FindMatchingFiles("d/*.txt", files),
            (std::vector<std::string>{".h.txt", "A.TXT", "b.txt"}));
  EXPECT_EQ(FindMatchingFiles("d/*", files),
            (std::vector<std::string>{".h.txt", "A.TXT", "b.txt", "c.doc"}))
      << "no directory, \".\" and \"..\" included";
  EXPECT_EQ(FindMatchingFiles("*.txt", files), (std::vector<std::string>{"top.txt"}));
  // The trailing slash leaves an empty pattern, which yields nothing although d/ holds files.
  EXPECT_TRUE(FindMatchingFiles("d/", files).empty());
  EXPECT_TRUE(FindMatchingFiles("nowhere/*", files).empty());
}

TEST(FileSearch, NameWithoutWildcardsIsLookedUpWithoutListing) {
  FakeFileSystem files;
  files.files = {{"locked/f", ""}, {"locked/F.TXT", ""}, {"open/g", ""}};
  files.special = {"locked/sub"};
  files.unreachable = {"far/x"};
  // Folders are written with their final slash, the form PathPrefix returns.
  files.unlistable = {"locked/", "far/"};
  struct Case {
    const char* argument;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"locked/f", {"f"}},  {"locked/F.TXT", {"F.TXT"}},
      {"locked/f.txt", {}},  // as typed: no listing to compare names without regard to case
      {"locked/sub", {}},    // only a regular file is searched
      {"locked/none", {}},  {"locked/.", {}},
      {"locked/..", {}},    {"locked/*", {}},  // a pattern needs the listing
      {"open/g", {"g"}},    {"far/x", {"x"}},  // cannot be told: the open decides
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindMatchingFiles(c.argument, files), c.expected) << c.argument;
  }
}

TEST(FileSearch, NamesThatCannotBeToldAreKeptForTheOpen) {
  FakeFileSystem files;
  files.files = {{"d/a.txt", ""}};
  // Neither b.txt nor c.txt is an ordinary file here; the expected result keeps the unreachable
  // one and drops the special one.
  files.unreachable = {"d/b.txt"};
  files.special = {"d/c.txt"};
  EXPECT_EQ(FindMatchingFiles("d/*.txt", files), (std::vector<std::string>{"a.txt", "b.txt"}));
}

}  // namespace
}  // namespace sft
