// The tests that pick out the bytes the scanner must stop at, in a form the vector searches
// read directly: every test value is laid out once for each lane of the widest vectors.
//
// This header is shared by translation units built for different instruction sets, so it
// holds plain data and declarations only: no inline code that the linker could take from
// the wrong one.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>

namespace sft {

inline constexpr std::size_t kWidestLanes = 64;

// A byte test on the byte `offset` places on: ((byte & keep) | fold) == value, where keep is
// used with option h only. With fold and value both 0xFF the test always holds.
struct alignas(kWidestLanes) LaneTest {
  std::uint8_t keep[kWidestLanes];
  std::uint8_t fold[kWidestLanes];
  std::uint8_t value[kWidestLanes];
  std::uint32_t offset;
};

struct PatternStopTest {
  LaneTest first;
  LaneTest others[2];  // the two rarest later characters of the pattern, if it has them
  bool first_is_any;   // a leading period: wherever any pattern may start
};

struct StopTests {
  static constexpr int kMaxTests = 16;
  static constexpr std::size_t kBlock = 64;
  // How far past its block one search may read: the offset of a pattern's later character.
  static constexpr std::size_t kReadsPast = 32;

  int count = 0;
  // Option h: trying a match changes the text, so every possible match start is a stop (see
  // starts), tested with the eighth bit masked off.
  bool strip_high = false;
  bool any_leading_period = false;
  // Option l: line numbers are shown, so quiet blocks count their lines. Without it no line
  // number is ever shown and they are left uncounted.
  bool count_lines = false;
  const std::uint8_t* char_class = nullptr;  // the query's char class table
  // Without option h the fold of every first character's test (bit 5 unless option c).
  alignas(kWidestLanes) std::uint8_t first_fold[kWidestLanes] = {};
  PatternStopTest tests[kMaxTests];
  // The first character of every pattern in the table, those after an empty one included:
  // the char class table marks them all as possible match starts.
  int start_count = 0;
  LaneTest starts[kMaxTests];
};

// Bit i of line_ends is set where at[i] is a carriage return or line feed; bit i of others
// where it is a NUL or some pattern's tests hold.
struct StopMasks {
  std::uint64_t line_ends;
  std::uint64_t others;
};

// The part of the scan state that a run of quiet blocks moves. Where recent_starts is given
// (window mode, where the ring of lines must follow), the start of every line the run begins
// is written to recent_starts[recorded % kRecentLines] and counted in recorded.
struct QuietScan {
  static constexpr std::size_t kRecentLines = 16;
  std::size_t pos;
  std::size_t break_limit;
  std::size_t line_start;
  std::uint64_t line_number;
  std::size_t* recent_starts;
  std::size_t recorded;
};

// Where a run of quiet blocks ended: at a block that needs more (its masks then), or at the
// scan end or the break limit.
struct QuietEnd {
  StopMasks masks;
  bool at_block;
};

// The searches of each instruction set; each reads at[0] to at[kBlock + kReadsPast - 1].
StopMasks SearchStopsSse2(const StopTests& tests, const unsigned char* at);
StopMasks SearchStopsAvx2(const StopTests& tests, const unsigned char* at);
StopMasks SearchStopsAvx512(const StopTests& tests, const unsigned char* at);

// Moves the scan from state.pos over the blocks that hold no stops but line ends: it counts
// their lines where count_lines or recent_starts asks for it (a run of one or two line-end
// bytes is one line end),
// moves the break limit and the line start on, and breaks long lines as the plain scan
// does. Returns at `end`, or at a block that needs more: one with other stops or a run of
// three or more line-end bytes, or any block once *interrupt is set.
QuietEnd SkipQuietBlocksSse2(const StopTests& tests, unsigned char* buffer, std::size_t end,
                             QuietScan& state, const volatile std::sig_atomic_t* interrupt);
QuietEnd SkipQuietBlocksAvx2(const StopTests& tests, unsigned char* buffer, std::size_t end,
                             QuietScan& state, const volatile std::sig_atomic_t* interrupt);
QuietEnd SkipQuietBlocksAvx512(const StopTests& tests, unsigned char* buffer, std::size_t end,
                               QuietScan& state, const volatile std::sig_atomic_t* interrupt);

}  // namespace sft
