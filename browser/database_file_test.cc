#include "browser/database_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "browser/bounds.h"
#include "tests/support/temp_dir.h"

namespace mdx {
namespace {

class DatabaseFileTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.path() + "/" + name; }

  mdx_test::TempDir dir_;
};

TEST_F(DatabaseFileTest, ReadsARegularFileWhole) {
  const std::string text = std::string("1988 (S) -M- A\r\n\0\xff", 18) + std::string(100000, 'x');
  EXPECT_EQ(ReadDatabaseFile(dir_.Write("db", text).c_str()), text);
  EXPECT_EQ(ReadDatabaseFile(dir_.Write("empty", "").c_str()), "");
}

// Whatever is not a regular file of a database's size gives nothing, at once: a FIFO without
// a writer does not wait.
TEST_F(DatabaseFileTest, NothingFromWhatIsNoDatabaseFile) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  const std::string huge = dir_.Write("huge", "");
  ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(kMaxDatabaseBytes) + 1), 0);
  chmod(dir_.Write("unreadable", "1988").c_str(), 0);
  const bool root = geteuid() == 0;  // root reads it all the same
  for (const char* name : {"missing", "fifo", "huge", ".", "unreadable"}) {
    if (root && std::string(name) == "unreadable") continue;
    EXPECT_FALSE(ReadDatabaseFile(Path(name).c_str())) << name;
  }
  EXPECT_FALSE(ReadDatabaseFile("/dev/zero"));
  EXPECT_FALSE(ReadDatabaseFile(""));
}

}  // namespace
}  // namespace mdx
