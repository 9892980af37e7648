#include "launcher/keyword_listing.h"

#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "launcher/message_lines.h"
#include "vocabulary/database_text.h"

namespace mdx {
namespace {

// Sets the order of the lines within a key word. Any other designator ranks 4, after these, and is
// then sorted by its own text.
int DesignatorRank(std::string_view designator) {
  constexpr std::string_view kOrder[] = {"-M-", "-W-", "-P-", "-B-"};
  for (int i = 0; i < 4; ++i) {
    if (designator == kOrder[i]) return i;
  }
  return 4;
}

struct Entry {
  int records = 0;
  std::set<int> years[2];  // Summer, Winter
};

// "1896-1912, 1920" over the Games of one season: a run is broken where a Games of that season
// has records of other events but none of this one.
std::string YearRuns(const std::set<int>& years, const std::set<int>& games) {
  std::string text;
  auto year = years.begin();
  while (year != years.end()) {
    int first = *year;
    int last = first;
    // Every year of an entry is also in `games`, so this finds one. With years 1908 and 1920 and
    // Games 1908, 1912 and 1920, the step after 1908 compares 1920 with 1912, and the run ends as
    // "1908".
    auto game = games.find(first);
    for (++year, ++game; year != years.end() && game != games.end() && *year == *game;
         ++year, ++game) {
      last = *year;
    }
    if (!text.empty()) text += ", ";
    text += std::to_string(first);
    if (last != first) {
      text += '-';
      text += std::to_string(last);
    }
  }
  return text;
}

}  // namespace

std::string ListKeywords(std::string_view database, std::span<const KeywordPage> pages) {
  std::map<std::string, const char*> listed;  // key word -> page label
  for (const KeywordPage& page : pages) {
    for (const KeywordSection& section : page.sections) {
      for (const KeywordCell& cell : section.cells) listed.emplace(cell.keyword, page.label);
    }
  }

  std::map<std::tuple<std::string, int, std::string>, Entry> entries;
  std::set<int> games[2];
  int records = 0;
  ForEachRecord(database, [&](const RecordColumns& record) {
    int s = record.season == 'W' ? 1 : 0;
    std::string designator(record.designator);
    Entry& entry = entries[{std::string(record.keyword), DesignatorRank(designator), designator}];
    ++entry.records;
    entry.years[s].insert(record.year);
    games[s].insert(record.year);
    ++records;
  });

  std::set<std::string> keywords, on_pages;
  std::string body;
  for (const auto& [key, entry] : entries) {
    const auto& [keyword, rank, designator] = key;
    auto page = listed.find(keyword);
    keywords.insert(keyword);
    if (page != listed.end()) on_pages.insert(keyword);
    std::string years;
    for (int s = 0; s < 2; ++s) {
      if (entry.years[s].empty()) continue;
      if (!years.empty()) years += "; ";
      years += s == 0 ? "(S) " : "(W) ";
      years += YearRuns(entry.years[s], games[s]);
    }
    char line[96];
    std::snprintf(line, sizeof line, "%c %-14s %-3s %6d  %-6s  ", page != listed.end() ? '*' : ' ',
                  keyword.c_str(), designator.c_str(), entry.records,
                  page != listed.end() ? page->second : "");
    body += line + years + "\n";
  }
  // A file that holds no record (MDX_DATABASE naming some other file) has no Games to name.
  if (records == 0) return "The database holds no records: it has no event key words.\n";
  // The counts may be of any size; the header's second line is always the same.
  std::string text =
      MessageLines()
          .Prose("Games " + GamesHeld(database) + ": " + std::to_string(keywords.size()) +
                 " event key words in " + std::to_string(records) + " records; the " +
                 std::to_string(on_pages.size()) + " marked * are on")
          .Lines(0) +
      "the pages of mdxhelp, the others are found all the same; one line each:\n"
      "  KEY WORD       DES RECORDS  PAGE    YEARS\n";
  return text + body;
}

}  // namespace mdx
