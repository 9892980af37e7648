#include "finder/scan/read_ahead.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "finder/base/bounds.h"
#include "finder/testing/test_platform.h"

namespace sft {
namespace {

constexpr std::size_t kBlock = 131072;

// The bytes a read-ahead hands out, asked for in pieces of random sizes after a first one of
// `first` bytes, and whether the last read failed.
std::string HandedOut(FakeFileSystem& files, ReadAhead& reads, std::mt19937& random,
                      std::size_t first, bool* failed = nullptr) {
  const int handle = files.Open("f");
  reads.Start(handle, 0);
  std::string out;
  unsigned char piece[70000];
  for (std::size_t want = first;; want = 1 + random() % sizeof piece) {
    const ReadResult got = reads.Read(piece, want);
    out.append(reinterpret_cast<const char*>(piece), got.bytes);
    if (got.bytes < want) {
      if (failed != nullptr) *failed = got.failed;
      break;
    }
  }
  reads.End();
  files.Close(handle);
  return out;
}

// Whatever the sizes of the file's reads and of the pieces asked for: the file's bytes, each
// once, in order; one reader serves file after file. The first piece is read straight into
// the caller's buffer; only a file whose first read of a block after it filled the block is
// told to the system as one read through to its end, and only once.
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
      const std::size_t first = 1 + random() % 70000;
      EXPECT_EQ(HandedOut(files, reads, random, first), data) << size << ", reads of " << max_read;
      const bool a_full_block = size >= first + kBlock && max_read >= kBlock;
      EXPECT_EQ(files.read_through_calls() - hints_before, a_full_block ? 1u : 0u)
          << size << ", reads of " << max_read;
    }
  }
  EXPECT_EQ(files.open_count(), 0);
}

// Where the file system tells that a short read came to the end, the read that would find
// nothing is not made; where it does not, or the file has grown or shrunk since its open, the
// file is read until a read finds nothing. The bytes are the file's either way. The first
// piece asked for is a scan buffer's.
TEST(ReadAhead, EndToldByTheFileSystemSavesTheLastRead) {
  struct Case {
    const char* what;
    std::size_t size;
    std::size_t max_read;
    bool tells_end;
    std::int64_t told_size;  // -1: the file's own
    std::size_t reads;
  };
  const std::size_t kWhole = static_cast<std::size_t>(-1);
  const Case cases[] = {
      {"empty", 0, kWhole, true, -1, 1},
      {"shorter than a block", 10000, kWhole, true, -1, 1},
      {"shorter than a block, end not told", 10000, kWhole, false, -1, 2},
      {"short reads on the way", 10000, 4096, true, -1, 3},
      {"short reads on the way, end not told", 10000, 4096, false, -1, 4},
      {"grown since its open", 10000, kWhole, true, 5000, 2},
      {"shrunk since its open", 10000, kWhole, true, 20000, 2},
      {"a block and a byte", 131073, kWhole, true, -1, 2},
      {"a first piece and a block", kScanBufferSize + kBlock, kWhole, true, -1, 3},
      {"exactly the first piece: a full read tells nothing", kScanBufferSize, kWhole, true, -1, 2},
  };
  std::mt19937 random(1896);
  for (const Case& c : cases) {
    FakeFileSystem files;
    std::string data(c.size, '\0');
    for (auto& ch : data) ch = static_cast<char>(random());
    files.files["f"] = data;
    files.max_read = c.max_read;
    files.tells_end = c.tells_end;
    if (c.told_size >= 0) files.told_size["f"] = c.told_size;
    ReadAhead reads(files);
    EXPECT_EQ(HandedOut(files, reads, random, kScanBufferSize), data) << c.what;
    EXPECT_EQ(files.read_calls(), c.reads) << c.what;
  }
}

// A file the system maps is copied from its map once the reads come to where it pays, and gives
// the bytes and the failure that reading it gives, wherever the pieces fall: of a file as large
// as its open found it, one grown since (read on past the map's end) or cut short since (ending
// where it now ends), one whose bytes cannot all be read, and one whose map stops paying on the
// way (read on from there, and copied from the map again where it pays again). With the map from
// the file's start, the first read and one read that finds the end past the map are all that is
// read; the map is let go of at the end.
TEST(ReadAhead, MappedFileGivesWhatItsReadsGive) {
  constexpr std::uint64_t kNever = static_cast<std::uint64_t>(-1);
  struct Case {
    const char* what;
    std::size_t size;
    std::int64_t told_size = -1;               // -1: the file's own
    std::size_t fails_at = std::string::npos;  // npos: never
    std::uint64_t map_from = 0;
    std::uint64_t pays_until = kNever;
    std::uint64_t pays_again_at = kNever;
  };
  const Case cases[] = {
      {"held by the first read but a byte", kScanBufferSize + 1},
      {"the first read and a pass", kScanBufferSize + kRefillBytes},
      {"the first read, a pass and a byte", kScanBufferSize + kRefillBytes + 1},
      {"many passes, the last partial", 3000001},
      {"grown since its open", 3000001, 1000000},
      {"cut short since its open", 1000000, 3000001},
      {"cut short to within the first read", 20000, 3000001},
      {"a read fails on the way", 3000001, -1, 2000000},
      {"a read fails where a pass begins", 3000001, -1, kScanBufferSize + 5 * kRefillBytes},
      {"mapped from within a block", 3000001, -1, std::string::npos, 1000001},
      {"mapped from past the end", 3000001, -1, std::string::npos, 4000000},
      {"stops paying on the way", 3000001, -1, std::string::npos, 0, 1500007},
      {"stops paying, then a read fails", 3000001, -1, 2000000, 1000000, 1500007},
      {"mapped from within a block, cut short", 2000000, 3000001, std::string::npos, 1000001},
      {"stops paying, then pays again", 3000001, -1, std::string::npos, 0, 500000, 1700001},
      {"pays again past the end", 3000001, -1, std::string::npos, 0, 500000, 3000001},
      {"pays again, then is cut short", 2000000, 3000001, std::string::npos, 0, 500000, 1000000},
      {"pays again, then a read fails", 3000001, -1, 2500000, 0, 500000, 1700001},
  };
  std::mt19937 random(1952);
  for (const Case& c : cases) {
    std::string data(c.size, '\0');
    for (auto& ch : data) ch = static_cast<char>(random() % 4 == 0 ? 0 : random());
    const unsigned seed = random();
    std::string out[2];
    bool failed[2] = {false, false};
    for (const bool maps : {false, true}) {
      FakeFileSystem files;
      files.files["f"] = data;
      files.maps = maps;
      files.map_from = c.map_from;
      files.map_pays_until = c.pays_until;
      files.map_pays_again_at = c.pays_again_at;
      if (c.told_size >= 0) files.told_size["f"] = c.told_size;
      if (c.fails_at != std::string::npos) files.read_fails_at["f"] = c.fails_at;
      ReadAhead reads(files);
      std::mt19937 pieces(seed);
      out[maps] = HandedOut(files, reads, pieces, kScanBufferSize, &failed[maps]);
      EXPECT_EQ(files.maps_held(), 0) << c.what;
      if (maps && c.told_size < 0 && c.fails_at == std::string::npos && c.map_from == 0 &&
          c.pays_until == kNever) {
        EXPECT_EQ(files.read_calls(), 2u) << c.what << ": the first read and the one at the end";
      }
    }
    EXPECT_EQ(out[1].size(), out[0].size()) << c.what;
    EXPECT_TRUE(out[1] == out[0]) << c.what;
    EXPECT_EQ(failed[1], failed[0]) << c.what;
    EXPECT_EQ(out[0], data.substr(0, c.fails_at)) << c.what;
  }
}

}  // namespace
}  // namespace sft
