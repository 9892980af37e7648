// What a MEDALDEX database holds that the browser's own pages do not show: the Games after the
// pages' years, and the event key words that no page lists, in four groups. A database without
// Games after the pages' years holds nothing here, so every screen stays as the pages are.
// Plain data read from the database's text; no file or terminal code.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mdx {

enum class HeldGroup : uint8_t {
  kLaterSummer,  // held at a Summer Games after the pages' years
  kLaterWinter,  // held at a Winter Games after the pages' years
  kOtherSummer,  // held at the earlier Summer Games only
  kOtherWinter,  // held at the earlier Winter Games only
};
inline constexpr int kHeldGroups = 4;

// A key word and one or two of its designators ("-M-", "-M-/-W-"), as a page's cell shows them;
// a key word with three or four designators takes two cells.
struct HeldCell {
  char designator[8];
  char keyword[15];
};

// The first and last of some Games' years.
struct GamesSpan {
  int first = 0;
  int last = 0;
};

struct DatabaseHoldings {
  // The years after the pages' last one that records hold, ascending; at most as many as the
  // years page has room for (bounds.h).
  std::vector<int> later_years;
  // The later Games of each season, Summer then Winter; {0, 0} for a season without.
  std::array<GamesSpan, 2> later_spans;
  // In byte order of the key words, at most kMaxHeldPages pages of cells a group; all empty
  // when later_years is.
  std::array<std::vector<HeldCell>, kHeldGroups> groups;

  const std::vector<HeldCell>& cells(HeldGroup group) const {
    return groups[static_cast<int>(group)];
  }
};

// The holdings of a database's text (records in fixed columns, lines ended by CR LF or LF).
// Lines that are not records are skipped, and so are records whose designator is not one of
// -M-, -W-, -P- and -B- or whose key word holds a byte that is not printable ASCII.
DatabaseHoldings ReadHoldings(std::string_view database);

}  // namespace mdx
