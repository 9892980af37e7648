// The tests that pick out the bytes the scanner must stop at, in a form the vector searches
// read directly: every test value is laid out 32 times, once for each lane.
//
// This header is shared by translation units built for different instruction sets, so it
// holds plain data and declarations only: no inline code that the linker could take from
// the wrong one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sft {

// One byte test, ((byte & keep) | fold) == value, on the byte `offset` places on.
struct alignas(32) LaneTest {
  std::uint8_t keep[32];
  std::uint8_t fold[32];
  std::uint8_t value[32];
  std::uint32_t offset;
};

struct PatternStopTest {
  LaneTest first;
  LaneTest other;  // a second character of the pattern, unless has_other is false
  bool has_other;
  bool first_is_any;  // a leading period: wherever any pattern may start
};

struct StopTests {
  static constexpr int kMaxTests = 16;
  static constexpr std::size_t kBlock = 64;
  // How far past its block one search may read: the offset of a pattern's later character.
  static constexpr std::size_t kReadsPast = 32;

  int count = 0;
  bool strip_high = false;  // tests mask the eighth bit off first
  bool any_leading_period = false;
  bool plain = false;  // no leading period, and every pattern has an other test
  PatternStopTest tests[kMaxTests];
};

// Bit i of line_ends is set where at[i] is a carriage return or line feed; bit i of others
// where it is a NUL or some pattern's tests hold.
struct StopMasks {
  std::uint64_t line_ends;
  std::uint64_t others;
};

// Both read at[0] to at[kBlock + kReadsPast - 1].
StopMasks SearchStopsSse2(const StopTests& tests, const unsigned char* at);
StopMasks SearchStopsAvx2(const StopTests& tests, const unsigned char* at);

}  // namespace sft
