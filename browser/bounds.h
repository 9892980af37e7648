// Every fixed size of the help browser's reading of a database, in one place: what each
// bounds, and why it has its value. The screens themselves have fixed geometry (screen_kit.h).
#pragma once

#include <cstddef>

namespace mdx {

// The largest database file read: a database of every Games to 2014 is under 3 MiB, so a file
// of more than 64 MiB is no MEDALDEX database, and the browser shows its own pages only.
inline constexpr std::size_t kMaxDatabaseBytes = std::size_t{64} << 20;

// The years page holds five rows of eleven years between its heading and the medalist's name;
// the pages' own years take two of them, the Games after them at most the other 34.
inline constexpr std::size_t kMaxYearRows = 5;
inline constexpr std::size_t kYearsPerRow = 11;

// Distinct event key words taken from one database: a database of every Games to 2014 has
// fewer than 600; the records of further ones are left out, so that a file of nothing but
// distinct key words cannot make the browser hold one entry per line.
inline constexpr std::size_t kMaxDatabaseKeywords = 4096;

// Pages of one group of key words on no other page; the key words that would come after the
// last of them are not shown (the database of every Games to 2014 needs six).
inline constexpr int kMaxHeldPages = 16;
// Key-word cells of one such page: three in each of twelve rows.
inline constexpr int kHeldCellsPerRow = 3;
inline constexpr int kHeldRowsPerPage = 12;
inline constexpr int kHeldCellsPerPage = kHeldCellsPerRow * kHeldRowsPerPage;
inline constexpr std::size_t kMaxHeldCells = kMaxHeldPages * kHeldCellsPerPage;

}  // namespace mdx
