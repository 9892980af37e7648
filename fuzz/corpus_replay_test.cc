// Runs every file of a fuzz target's seed corpus through the target once.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"

// Feeds the one fuzz target linked in with each regular file lying directly in CORPUS_DIR, then
// with an empty input, as an ordinary test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

TEST(CorpusReplay, EverySeedRunsCleanly) {
  std::vector<std::filesystem::path> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(CORPUS_DIR)) {
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  }
  // Without this stop, a directory with no seeds would pass with no seed run.
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << CORPUS_DIR;
  for (const auto& seed : seeds) {
    std::ifstream in(seed, std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
      EXPECT_EQ(
          LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()),
          0)
          << seed.filename();
    } catch (const FuzzCheckFailure& failure) {
      // Caught per seed, so that one failed check is reported under its file name and the
      // remaining seeds still run.
      ADD_FAILURE() << "seed " << seed.filename() << ": " << failure.what;
    }
  }
  // An empty input is always a possible input.
  const std::uint8_t none = 0;
  EXPECT_EQ(LLVMFuzzerTestOneInput(&none, 0), 0);
}

}  // namespace
