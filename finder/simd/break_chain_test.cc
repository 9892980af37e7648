// The break chain worked out where the scan stops (break_chain.h), against the scan's own steps
// byte by byte: from a place whose state is known, over text that holds only line ends, blanks,
// ordinary bytes and possible match starts where nothing matches, to a later place.
#include "finder/simd/break_chain.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "finder/simd/baseline_lanes.h"

namespace sft {
namespace {

// Byte classes as the query tables give them: 0 ordinary, 1 line end, 2 a possible match start.
struct Classes {
  std::uint8_t of[256] = {};
  Classes() {
    of[static_cast<unsigned char>('\r')] = 1;
    of[static_cast<unsigned char>('\n')] = 1;
    for (const char ch : std::string("mM1")) of[static_cast<unsigned char>(ch)] = 2;
  }
};

// The scan's steps from `cursor` up to `to`, as the byte-by-byte pass takes them where nothing
// matches: an ordinary byte from the break limit on looks ahead, a line end starts the next
// line (taking a second line-end byte into it).
void StepByByte(std::vector<unsigned char>& text, ScanCursor& cursor, std::size_t to,
                const Classes& classes) {
  while (cursor.pos < to) {
    const unsigned char ch = text[cursor.pos];
    if (classes.of[ch] == 1) {
      cursor.PassLineEnd(classes.of[text[cursor.pos + 1]] == 1);
    } else {
      if (classes.of[ch] == 0 && cursor.pos >= cursor.break_limit) {
        BreakLongLine(text.data(), cursor.pos);
      }
      ++cursor.pos;
    }
  }
}

// Words of every length about the break limit and the look-ahead's reach, blanks one or two at
// a time, match starts, and line ends of every kind, in lines of a few bytes to many limits,
// now and then a line of one word.
std::vector<unsigned char> RandomText(std::mt19937& random, std::size_t size) {
  static const char* const kEnds[] = {"\n", "\n", "\n", "\r\n", "\r", "\n\n", "\n\r", "\n\n\n"};
  const std::size_t longest = std::vector<std::size_t>{60, 200, 1000, 5000}[random() % 4];
  std::string text;
  while (text.size() < size) {
    const std::size_t line = random() % longest;
    std::string part;
    while (part.size() < line) {
      std::size_t word = 1 + random() % 9;
      if (random() % 30 == 0) word = 50 + random() % 60;
      for (std::size_t i = 0; i < word; ++i) part += "kqvxjm1w"[random() % 8];
      part += random() % 12 == 0 ? "  " : " ";
    }
    if (random() % 6 == 0) text += ' ';  // a blank right after the line end
    part.resize(line);
    text += part;
    text += kEnds[random() % std::size(kEnds)];
    if (random() % 6 == 0) {
      // A line without a blank, which a look-ahead from the line before may cross.
      text += std::string(1 + random() % 40, 'q');
      text += '\n';
    }
  }
  text.resize(size);
  std::vector<unsigned char> bytes(text.begin(), text.end());
  bytes.resize(size + kScanGuardBytes, 0);
  return bytes;
}

TEST(BreakChain, StateWhereTheScanStopsIsTheByteByByteScans) {
  const Classes classes;
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    std::mt19937 random(seed);
    const std::size_t size = 2000 + random() % 20000;
    const std::vector<unsigned char> text = RandomText(random, size);
    // The known state: the byte-by-byte scan's, up to a place where it stood.
    std::vector<unsigned char> stepped = text;
    ScanCursor exact;
    StepByByte(stepped, exact, random() % (size / 2), classes);
    for (int place = 0; place < 8; ++place) {
      const std::size_t to = exact.pos + random() % (size - exact.pos);
      if (to <= exact.pos || classes.of[stepped[to]] == 1) continue;
      // The lazy run passes the text as the known state left it, breaking nothing.
      std::size_t line_start = exact.line_start;
      for (std::size_t i = exact.pos; i < to; ++i) {
        if (classes.of[stepped[i]] == 1) line_start = i + 1;
      }
      const ChainState got =
          ChainStateAt<BaselineLanes>(stepped.data(), exact, line_start, to, classes.of);
      std::vector<unsigned char> want_text = stepped;
      ScanCursor want = exact;
      StepByByte(want_text, want, to, classes);
      const std::string where = "seed " + std::to_string(seed) + ", from " +
                                std::to_string(exact.pos) + " to " + std::to_string(to);
      ASSERT_EQ(got.pos, want.pos) << where;
      ASSERT_EQ(got.line_start, want.line_start) << where;
      ASSERT_EQ(got.break_limit, want.break_limit) << where;
      // The one carriage return ahead of the place that a look-ahead wrote, if any.
      std::size_t pending = ChainState::kNone;
      for (std::size_t i = want.pos; i < want.pos + kLookAheadBytes && i < size; ++i) {
        if (want_text[i] != stepped[i]) pending = i;
      }
      ASSERT_EQ(got.pending, pending) << where;
    }
  }
}

}  // namespace
}  // namespace sft
