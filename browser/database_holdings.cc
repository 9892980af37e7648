#include "browser/database_holdings.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "browser/bounds.h"
#include "vocabulary/database_text.h"
#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

// The designators in the order a cell shows them.
constexpr std::string_view kDesignators[] = {"-M-", "-W-", "-P-", "-B-"};
constexpr int kDesignatorCount = static_cast<int>(std::size(kDesignators));

// The designator's bit, or 0 for one that is not a designator.
unsigned DesignatorBit(std::string_view designator) {
  for (int i = 0; i < kDesignatorCount; ++i) {
    if (designator == kDesignators[i]) return 1u << i;
  }
  return 0;
}

bool PrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// One key word of one season: the designators it is held with, and whether at later Games.
struct KeywordUse {
  unsigned designators = 0;
  bool later = false;
};
using SeasonKeyword = std::pair<char, std::string>;  // 'S' or 'W', the key word

bool OnSomePage(const std::string& keyword) {
  for (const KeywordPage& page : EventPages()) {
    for (const KeywordSection& section : page.sections) {
      for (const KeywordCell& cell : section.cells) {
        if (keyword == cell.keyword) return true;
      }
    }
  }
  return false;
}

HeldGroup GroupOf(char season, bool later) {
  if (season == 'W') return later ? HeldGroup::kLaterWinter : HeldGroup::kOtherWinter;
  return later ? HeldGroup::kLaterSummer : HeldGroup::kOtherSummer;
}

// Cells of the key word: its designators two to a cell, in the order of kDesignators.
void AddCells(const std::string& keyword, unsigned designators, std::vector<HeldCell>* cells) {
  assert(keyword.size() < sizeof HeldCell{}.keyword);
  HeldCell cell{};
  std::copy(keyword.begin(), keyword.end(), cell.keyword);
  size_t used = 0;
  for (int i = 0; i < kDesignatorCount; ++i) {
    if ((designators & (1u << i)) == 0) continue;
    if (used > 0) cell.designator[used++] = '/';
    std::copy(kDesignators[i].begin(), kDesignators[i].end(), cell.designator + used);
    used += kDesignators[i].size();
    if (used == 7) {  // two designators fill the field
      cells->push_back(cell);
      std::memset(cell.designator, 0, sizeof cell.designator);
      used = 0;
    }
  }
  if (used > 0) cells->push_back(cell);
}

}  // namespace

DatabaseHoldings ReadHoldings(std::string_view database) {
  const int last_page_year = OlympicYears().back();
  const size_t room_for_years = kMaxYearRows * kYearsPerRow - OlympicYears().size();
  std::set<int> later_years;
  DatabaseHoldings holdings;
  std::map<SeasonKeyword, KeywordUse> uses;
  ForEachRecord(database, [&](const RecordColumns& record) {
    const unsigned designator = DesignatorBit(record.designator);
    if (designator == 0 || !PrintableAscii(record.keyword)) return;
    const bool later = record.year > last_page_year;
    if (later) {
      later_years.insert(record.year);
      if (later_years.size() > room_for_years) later_years.erase(std::prev(later_years.end()));
      GamesSpan& span = holdings.later_spans[record.season == 'W'];
      span.first = span.first == 0 ? record.year : std::min(span.first, record.year);
      span.last = std::max(span.last, record.year);
    }
    SeasonKeyword key(record.season, std::string(record.keyword));
    auto use = uses.find(key);
    if (use == uses.end()) {
      if (uses.size() == kMaxDatabaseKeywords) return;
      use = uses.emplace(std::move(key), KeywordUse{}).first;
    }
    use->second.designators |= designator;
    use->second.later = use->second.later || later;
  });

  if (later_years.empty()) return {};
  holdings.later_years.assign(later_years.begin(), later_years.end());
  for (const auto& [key, use] : uses) {
    const auto& [season, keyword] = key;
    if (OnSomePage(keyword)) continue;
    std::vector<HeldCell>& cells = holdings.groups[static_cast<int>(GroupOf(season, use.later))];
    if (cells.size() >= kMaxHeldCells) continue;
    AddCells(keyword, use.designators, &cells);
  }
  // A key word of two cells may have passed the bound by one.
  for (std::vector<HeldCell>& cells : holdings.groups) {
    cells.resize(std::min(cells.size(), kMaxHeldCells));
  }
  return holdings;
}

}  // namespace mdx
