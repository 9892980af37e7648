// The stop search of each instruction set, against what its tests say byte by byte. Each set
// is a test of its own, skipped (and reported so) where the processor or the build lacks it.
#include "finder/simd/stop_search.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace sft {
namespace {

struct VectorSet {
  VectorIsa isa;
  const char* name;
};

void PrintTo(const VectorSet& set, std::ostream* out) {
  *out << set.name;
}

class StopSearchOn : public ::testing::TestWithParam<VectorSet> {
 protected:
  void SetUp() override {
    const VectorIsa isa = GetParam().isa;
    const bool built =
        isa == VectorIsa::kBaseline ||
        (isa == VectorIsa::kAvx2 ? avx2::kStopSearch : avx512::kStopSearch) != nullptr;
    if (!built) GTEST_SKIP() << "this build has no " << GetParam().name << " stop search";
    if (static_cast<int>(isa) > static_cast<int>(BestVectorIsa())) {
      GTEST_SKIP() << "this processor has no " << GetParam().name;
    }
  }
  const StopSearch& search() const { return StopSearchOf(GetParam().isa); }
};

// Whether `test` holds for the byte `offset` places on from `at`, as stop_search.h says.
bool Holds(const LaneTest& test, const unsigned char* at) {
  return ((at[test.offset] & test.keep[0]) | test.fold[0]) == test.value[0];
}

// A pattern's tests: its first character, and up to two later ones (or tests that always
// hold), case folded or not; with option h every start of a pattern instead, the eighth bit
// masked off.
struct RandomTests {
  StopTests tests;
  std::string description;
};

RandomTests MakeTests(std::mt19937& random) {
  static const char kLetters[] = "abcxyz.";
  RandomTests made;
  StopTests& tests = made.tests;
  const bool fold = random() % 2 == 0;
  tests.strip_high = random() % 5 == 0;
  tests.count = 1 + static_cast<int>(random() % 3);
  std::memset(tests.first_fold, fold ? 0x20 : 0, sizeof tests.first_fold);
  const auto character = [&](LaneTest& test, char ch, std::uint32_t offset) {
    const std::uint8_t f = fold ? 0x20 : 0;
    test.Set(0xFF, f, static_cast<std::uint8_t>(ch | f), offset);
  };
  for (int k = 0; k < tests.count; ++k) {
    PatternStopTest& test = tests.tests[k];
    const char first = kLetters[random() % (sizeof kLetters - 1)];
    made.description += std::string(1, first);
    character(test.first, first, 0);
    test.first_is_any = first == '.';
    tests.any_leading_period |= test.first_is_any;
    for (LaneTest& other : test.others) {
      if (random() % 3 == 0) {
        other.Set(0xFF, 0xFF, 0xFF, 0);  // always holds
        made.description += "*";
      } else {
        const char ch = kLetters[random() % (sizeof kLetters - 2)];
        const auto offset = static_cast<std::uint32_t>(1 + random() % StopTests::kReadsPast);
        character(other, ch, offset);
        made.description += std::string(1, ch) + std::to_string(offset);
      }
    }
    made.description += " ";
    LaneTest& start = tests.starts[tests.start_count++];
    if (tests.strip_high) {
      start.Set(0x7F, fold ? 0x20 : 0, static_cast<std::uint8_t>(first | (fold ? 0x20 : 0)), 0);
    } else {
      character(start, first, 0);
    }
  }
  if (tests.strip_high) made.description += "(option h)";
  return made;
}

// The masks of the block at `at` byte by byte.
StopMasks Expected(const StopTests& tests, const unsigned char* at) {
  StopMasks masks{0, 0};
  for (std::size_t i = 0; i < StopTests::kBlock; ++i) {
    const unsigned char* place = at + i;
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (*place == '\r' || *place == '\n') masks.line_ends |= bit;
    bool stop = *place == 0;
    if (tests.strip_high) {
      for (int s = 0; s < tests.start_count; ++s) stop = stop || Holds(tests.starts[s], place);
    } else {
      for (int k = 0; k < tests.count; ++k) {
        const PatternStopTest& test = tests.tests[k];
        bool first = false;
        if (test.first_is_any) {
          for (int s = 0; s < tests.start_count; ++s)
            first = first || Holds(tests.starts[s], place);
        } else {
          first = ((*place | tests.first_fold[0]) == test.first.value[0]);
        }
        stop = stop || (first && Holds(test.others[0], place) && Holds(test.others[1], place));
      }
    }
    if (stop) masks.others |= bit;
  }
  return masks;
}

TEST_P(StopSearchOn, BlockMasksAreWhatTheTestsSayOfEachByte) {
  static const unsigned char kBytes[] = {'a', 'b', 'c', 'x', 'y',  'z',  'A', 'B',  'C',  'X',
                                         'Y', '.', ' ', 'q', '\r', '\n', 0,   0xE1, 0xC1, 0xFA};
  std::mt19937 random(2027);
  for (int round = 0; round < 3000; ++round) {
    const RandomTests made = MakeTests(random);
    unsigned char block[StopTests::kBlock + StopTests::kReadsPast] = {};
    for (unsigned char& byte : block) byte = kBytes[random() % sizeof kBytes];
    const StopMasks got = search().search(made.tests, block);
    const StopMasks want = Expected(made.tests, block);
    ASSERT_EQ(got.line_ends, want.line_ends) << made.description;
    ASSERT_EQ(got.others, want.others)
        << made.description << ": "
        << std::string(reinterpret_cast<const char*>(block), StopTests::kBlock);
  }
}

// Short lines with nothing to stop at: a run of quiet blocks goes to its end in one call,
// counting every line end, one or a pair, and leaves the cursor in the last line.
TEST_P(StopSearchOn, QuietBlocksCountTheirLines) {
  std::mt19937 random(7);
  StopTests tests;
  tests.count = 1;
  tests.tests[0].first.Set(0xFF, 0x20, 'z' | 0x20, 0);
  for (LaneTest& other : tests.tests[0].others) other.Set(0xFF, 0xFF, 0xFF, 0);
  std::uint8_t char_class[256] = {};
  char_class['\r'] = char_class['\n'] = 1;
  tests.char_class = char_class;
  for (int round = 0; round < 200; ++round) {
    tests.count_lines = round % 2 == 0;
    std::string text;
    std::uint64_t lines = 1;
    std::size_t last_end = 0;
    while (text.size() < 4000) {
      text += std::string(1 + random() % 90, "abc def"[random() % 7]);
      text += random() % 2 == 0 ? "\n" : "\r\n";
      last_end = text.size() - 1;
      ++lines;
    }
    text += "x";
    std::vector<unsigned char> buffer(text.begin(), text.end());
    buffer.resize(text.size() + 256);
    ScanCursor cursor;
    static const volatile std::sig_atomic_t kNoInterrupt = 0;
    const QuietEnd end = search().skip_quiet_blocks(tests, buffer.data(), text.size(), cursor,
                                                    nullptr, Interrupt(kNoInterrupt));
    ASSERT_FALSE(end.at_block) << "round " << round;
    EXPECT_EQ(cursor.pos, text.size());
    EXPECT_EQ(cursor.line_start, last_end + 1);
    EXPECT_EQ(cursor.break_limit, last_end + kBreakDistance);
    if (tests.count_lines) {
      EXPECT_EQ(cursor.line_number, lines);
    }
  }
}

// The lazy run, called as the fast pass calls it: from each block it stops at, the next call
// starts a block further on. Every block it stops at has the masks the tests say, and every
// other stop it passes lies in such a block; it ends where a block's bytes or fewer are left.
// The text starts at every place of a 64-byte line, so that its blocks meet the cache lines
// in every way, and holds few stops, in runs of quiet blocks of every length.
TEST_P(StopSearchOn, LazyRunStopsAtEveryBlockWithOtherStops) {
  static const unsigned char kBytes[] = {'a', 'b', 'c', 'x',  'y',  'z', 'A',
                                         'X', '.', ' ', '\r', '\n', 0};
  std::mt19937 random(2031);
  for (int round = 0; round < 2000; ++round) {
    RandomTests made = MakeTests(random);
    StopTests& tests = made.tests;
    tests.strip_high = false;
    tests.any_leading_period = false;
    for (int k = 0; k < tests.count; ++k) tests.tests[k].first_is_any = false;
    const std::size_t size = 64 + random() % 1500;
    alignas(64) unsigned char buffer[64 + 1600 + StopTests::kReadsPast] = {};
    const std::size_t start = random() % 64;
    const int rarity = 2 + static_cast<int>(random() % 400);
    for (std::size_t i = start; i < start + size; ++i) {
      buffer[i] = random() % rarity == 0 ? kBytes[random() % sizeof kBytes] : 'q';
    }
    const std::size_t end = start + size;
    ScanCursor cursor;
    cursor.pos = start;
    std::vector<bool> covered(end, false);
    for (;;) {
      const std::size_t from = cursor.pos;
      const QuietEnd at = search().skip_lazily(tests, buffer, end, cursor);
      ASSERT_GE(cursor.pos, from) << made.description;
      if (!at.at_block) {
        ASSERT_LE(end - cursor.pos, StopTests::kBlock) << made.description;
        break;
      }
      ASSERT_GT(end - cursor.pos, StopTests::kBlock) << made.description;
      ASSERT_EQ(at.masks.others, Expected(tests, buffer + cursor.pos).others)
          << made.description << " round " << round;
      for (std::size_t i = 0; i < StopTests::kBlock; ++i) covered[cursor.pos + i] = true;
      cursor.pos += StopTests::kBlock;
    }
    for (std::size_t i = start; i < cursor.pos; ++i) {
      ASSERT_TRUE(covered[i] || (Expected(tests, buffer + i).others & 1) == 0)
          << made.description << " round " << round << ": a stop passed at " << i - start;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachSet, StopSearchOn,
                         ::testing::Values(VectorSet{VectorIsa::kBaseline, "Baseline"},
                                           VectorSet{VectorIsa::kAvx2, "AVX2"},
                                           VectorSet{VectorIsa::kAvx512, "AVX512"}),
                         [](const ::testing::TestParamInfo<VectorSet>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sft
