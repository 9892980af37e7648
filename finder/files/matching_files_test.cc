#include "finder/files/matching_files.h"

#include <gtest/gtest.h>

#include "finder/testing/test_platform.h"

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

// A name without wildcards is matched like a pattern, case-blind against the listing; only a
// folder that can be entered but not read has its name looked up exactly as typed.
TEST(FileSearch, NameWithoutWildcards) {
  FakeFileSystem files;
  files.files = {{"open/a.txt", ""},   {"open/B.TXT", ""},  {"open/b.txt", ""},
                 {"open/.hid", ""},    {"open/data", ""},   {"locked/f", ""},
                 {"locked/F.TXT", ""}, {"locked/.hid", ""}, {"top.txt", ""}};
  files.special = {"open/sub", "locked/sub"};
  files.unreachable = {"far/x"};
  files.unlistable = {"locked/", "far/"};
  struct Case {
    const char* argument;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"open/a.txt", {"a.txt"}},           // exact
      {"open/A.TXT", {"a.txt"}},           // case-blind: the name as the directory gives it
      {"open/b.txt", {"B.TXT", "b.txt"}},  // every name that differs only in case
      {"open/.hid", {".hid"}},             // hidden
      {"open/.HID", {".hid"}},
      {"open/data", {"data"}},
      {"open/dat", {}},
      {"open/data.txt", {}},
      {"open/sub", {}},  // only a regular file is searched
      {"open/.", {}},
      {"open/..", {}},
      {"TOP.TXT", {"top.txt"}},  // the current directory
      {"locked/f", {"f"}},       // unlistable: looked up as typed
      {"locked/F.TXT", {"F.TXT"}},
      {"locked/.hid", {".hid"}},
      {"locked/f.txt", {}},  // no listing to compare names case-blind
      {"locked/sub", {}},
      {"locked/none", {}},
      {"locked/.", {}},
      {"locked/..", {}},
      {"locked/*", {}},  // a pattern needs the listing
      {"far/x", {"x"}},  // cannot be told: the open decides
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindMatchingFiles(c.argument, files), c.expected) << c.argument;
  }
}

TEST(FileSearch, NamesThatCannotBeToldAreKeptForTheOpen) {
  FakeFileSystem files;
  files.files = {{"d/a.txt", ""}};
  files.unreachable = {"d/b.txt"};
  files.special = {"d/c.txt"};
  EXPECT_EQ(FindMatchingFiles("d/*.txt", files), (std::vector<std::string>{"a.txt", "b.txt"}));
}

}  // namespace
}  // namespace sft
