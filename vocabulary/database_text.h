// The records of a MEDALDEX database as mdx and the help browser read them: the fixed
// columns of
//   1972 (S) -M- MARATHON       GOLD   USA SHORTER, FRANK CHARLES
// (year, season, designator, event key word in 14 columns, medal in 6, country code), lines
// ended by CR LF or LF.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mdx {

struct RecordColumns {
  int year = 0;
  char season = 'S';            // 'S' or 'W'
  std::string_view designator;  // "-M-"
  std::string_view keyword;     // without the blanks that fill its column
  std::string_view medal;       // "GOLD", "SILVER", "BRONZE"; without the blanks that fill it
  std::string_view country;     // "USA"; empty where the record gives none
  std::string_view line;        // the whole record, without its line end
};

// Calls `visit` for every line of `database` that is a record, in file order; other lines are
// skipped.
void ForEachRecord(std::string_view database,
                   const std::function<void(const RecordColumns&)>& visit);

// The years of the database's first and last records, "1896-1984" ("" without records).
std::string GamesHeld(std::string_view database);

}  // namespace mdx
