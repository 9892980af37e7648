#include "finder/read_ahead.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "finder/test_platform.h"

namespace sft {
namespace {

// The bytes a read-ahead hands out, asked for in pieces of random sizes.
std::string HandedOut(FakeFileSystem& files, ReadAhead& reads, std::mt19937& random) {
  const int handle = files.Open("f");
  reads.Start(handle);
  std::string out;
  unsigned char piece[70000];
  for (;;) {
    const std::size_t want = 1 + random() % sizeof piece;
    const std::size_t got = reads.Read(piece, want).bytes;
    out.append(reinterpret_cast<const char*>(piece), got);
    if (got < want) break;
  }
  reads.End();
  files.Close(handle);
  return out;
}

// Whatever the sizes of the file's reads and of the pieces asked for: the file's bytes, each
// once, in order; one reader serves file after file. Only a file of more than a block is told
// to the system as one read through to its end, and only once.
TEST(ReadAhead, SameBytesWhateverTheReads) {
  std::mt19937 random(7);
  FakeFileSystem files;
  ReadAhead reads(files);
  for (const std::size_t size : {0, 1, 131071, 131072, 131073, 655360, 3000001}) {
    for (const std::size_t max_read :
         {std::size_t{4096}, std::size_t{131072}, std::size_t{1} << 30}) {
      std::string data(size, '\0');
      for (auto& ch : data) ch = static_cast<char>(random());
      files.files["f"] = data;
      files.max_read = max_read;
      const std::size_t hints_before = files.read_through_calls();
      EXPECT_EQ(HandedOut(files, reads, random), data) << size << ", reads of " << max_read;
      const bool full_block = size >= 131072 && max_read >= 131072;
      EXPECT_EQ(files.read_through_calls() - hints_before, full_block ? 1u : 0u)
          << size << ", reads of " << max_read;
    }
  }
  EXPECT_EQ(files.open_count(), 0);
}

}  // namespace
}  // namespace sft
