/*
 * Cuts a database held in memory into lines and hands those that fit the fixed columns to a
 * callback. ForEachRecord drives the scan, ReadColumns accepts or rejects one line, and GamesHeld
 * folds the accepted years into a range. The views in a record point into the caller's text, so
 * they last only as long as that text does.
 */
#include "vocabulary/database_text.h"

#include <algorithm>

namespace mdx {
namespace {

constexpr size_t kSeasonColumn = 5;
constexpr size_t kDesignatorColumn = 9;
constexpr size_t kKeywordColumn = 13;
constexpr size_t kKeywordWidth = 14;
// 13 + 14 + 1 = 28, the blank after the key word included. ReadColumns refuses shorter lines, so
// its substr calls cannot start past the end; medal and country lie beyond and may be missing,
// which Field turns into empty views.
constexpr size_t kMinimumRecord = kKeywordColumn + kKeywordWidth + 1;
constexpr size_t kMedalColumn = kMinimumRecord;
constexpr size_t kMedalWidth = 6;
constexpr size_t kCountryColumn = kMedalColumn + kMedalWidth + 1;
constexpr size_t kCountryWidth = 3;

// The field of `width` columns at `column`, without the blanks that fill it.
std::string_view Field(std::string_view line, size_t column, size_t width) {
  if (line.size() <= column) return {};
  std::string_view field = line.substr(column, width);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

bool ReadColumns(std::string_view line, RecordColumns* record) {
  if (line.size() < kMinimumRecord) return false;
  std::string_view season = line.substr(kSeasonColumn, 3);
  if (season != "(S)" && season != "(W)") return false;
  int year = 0;
  for (char c : line.substr(0, 4)) {
    if (c < '0' || c > '9') return false;
    year = year * 10 + (c - '0');
  }
  std::string_view keyword = line.substr(kKeywordColumn, kKeywordWidth);
  while (!keyword.empty() && keyword.back() == ' ') keyword.remove_suffix(1);
  if (keyword.empty()) return false;
  record->year = year;
  record->season = season[1];
  record->designator = line.substr(kDesignatorColumn, 3);
  record->keyword = keyword;
  record->medal = Field(line, kMedalColumn, kMedalWidth);
  record->country = Field(line, kCountryColumn, kCountryWidth);
  record->line = line;
  return true;
}

}  // namespace

void ForEachRecord(std::string_view database,
                   const std::function<void(const RecordColumns&)>& visit) {
  while (!database.empty()) {
    size_t end = database.find('\n');
    std::string_view line = database.substr(0, end);
    // Without a last newline `end` is npos, and end + 1 would wrap to 0 and loop for ever.
    database.remove_prefix(end == std::string_view::npos ? database.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    RecordColumns record;
    if (ReadColumns(line, &record)) visit(record);
  }
}

std::string GamesHeld(std::string_view database) {
  int first = 0, last = 0;
  ForEachRecord(database, [&](const RecordColumns& record) {
    // 0 means no year yet; the minimum is taken only from the second record on.
    first = first == 0 ? record.year : std::min(first, record.year);
    last = std::max(last, record.year);
  });
  if (first == 0) return "";
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace mdx
