#include "keyword_listing.h"

#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace mdx {
namespace {

// The fixed columns of a record: "1972 (S) -M- MARATHON       GOLD   USA SHORTER, FRANK".
constexpr size_t kSeasonColumn = 5;
constexpr size_t kDesignatorColumn = 9;
constexpr size_t kKeywordColumn = 13;
constexpr size_t kKeywordWidth = 14;
constexpr size_t kMinimumRecord = kKeywordColumn + kKeywordWidth + 1;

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

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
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
  while (!database.empty()) {
    size_t end = database.find('\n');
    std::string_view line = database.substr(0, end);
    database.remove_prefix(end == std::string_view::npos ? database.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < kMinimumRecord) continue;
    std::string_view season = line.substr(kSeasonColumn, 3);
    if (season != "(S)" && season != "(W)") continue;
    int year = 0;
    bool digits = true;
    for (char c : line.substr(0, 4)) {
      digits = digits && c >= '0' && c <= '9';
      year = year * 10 + (c - '0');
    }
    if (!digits) continue;
    std::string designator(line.substr(kDesignatorColumn, 3));
    std::string keyword = Trimmed(line.substr(kKeywordColumn, kKeywordWidth));
    if (keyword.empty()) continue;
    int s = season == "(W)" ? 1 : 0;
    Entry& entry = entries[{keyword, DesignatorRank(designator), designator}];
    ++entry.records;
    entry.years[s].insert(year);
    games[s].insert(year);
    ++records;
  }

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
  std::string text = std::to_string(keywords.size()) + " event key words in " +
                     std::to_string(records) + " records; the " + std::to_string(on_pages.size()) +
                     " marked * are on the help browser's pages (mdxhelp),\n"
                     "the others are found all the same. One line for each key word and "
                     "designator.\n"
                     "  KEY WORD       DES RECORDS  PAGE    YEARS\n";
  return text + body;
}

}  // namespace mdx
