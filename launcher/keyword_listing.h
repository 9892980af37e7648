// `mdx --keywords`: every event key word that the database holds, with its designators, the
// Games it was held at and its number of records, and where the help browser lists it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "vocabulary/vocabulary_tables.h"

namespace mdx {

// The listing of a database's text (records in fixed columns, lines ended by CR LF or LF),
// one line per key word and designator in byte order of the key words:
//   * 100-M*DASH     -W-     66  MEN_S6  (S) 1928-1984
// "*" and the page label mark a key word that the pages list. The years are runs of Games of
// one season at which the event was held without a break ("1908-1920" is every Games from
// 1908 to 1920 that the database has records of). Lines that are not records are skipped; a
// text without any record gets one line that says so.
std::string ListKeywords(std::string_view database, std::span<const KeywordPage> pages);

}  // namespace mdx
