/*
 * Flattens the keyword pages into lists of sections and key words, merging the cells of one key
 * word, and then answers lookups on them. FromPages works in page order and gives up at the first
 * designator it cannot parse, so ok() has to be checked before a lookup means anything. Lookups
 * are linear scans for an exact, case-sensitive match, and the pointers they return lead into the
 * vocabulary's own vectors.
 */
#include "database/vocabulary.h"

#include <algorithm>

namespace mdx {
namespace {

// The categories a designator field shows; false for a text the legend does not define.
// "-M-/-W" is the one six-column form of "-M-/-W-" (the luge singles cell).
bool ParseDesignatorField(std::string_view text, std::vector<Designator>* categories) {
  if (text == "-M-") {
    *categories = {Designator::kMen};
  } else if (text == "-W-") {
    *categories = {Designator::kWomen};
  } else if (text == "-M-/-W-" || text == "-M-/-W") {
    *categories = {Designator::kMen, Designator::kWomen};
  } else if (text == "-P-") {
    *categories = {Designator::kPairs};
  } else if (text == "-B-") {
    *categories = {Designator::kBoth};
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool ListedKeyword::Lists(Designator designator) const {
  return std::find(categories.begin(), categories.end(), designator) != categories.end();
}

Vocabulary Vocabulary::FromPages(std::span<const KeywordPage> pages,
                                 std::span<const CountryCell> countries) {
  Vocabulary vocabulary;
  int order = 0;
  for (const KeywordPage& page : pages) {
    for (const KeywordSection& section : page.sections) {
      // Taken before the heading is added, so it is the new entry's index. A heading that occurs
      // twice gets two entries, of which SectionIndex returns the first.
      int section_index = static_cast<int>(vocabulary.sections_.size());
      vocabulary.sections_.emplace_back(section.heading);
      for (const KeywordCell& cell : section.cells) {
        std::vector<Designator> categories;
        if (!ParseDesignatorField(cell.designator, &categories)) {
          // The result keeps the cells read before this one but has no countries yet.
          vocabulary.error_ = std::string("page ") + page.label + ": unknown designator \"" +
                              cell.designator + "\" beside " + cell.keyword;
          return vocabulary;
        }
        // SHOT-PUT has a cell for women and one for men: one key word, both categories.
        auto listed =
            std::find_if(vocabulary.keywords_.begin(), vocabulary.keywords_.end(),
                         [&](const ListedKeyword& k) { return k.keyword == cell.keyword; });
        if (listed == vocabulary.keywords_.end()) {
          vocabulary.keywords_.push_back({cell.keyword, section_index, order, categories});
        } else {
          // The first cell's section and order stay. A women's cell followed by a men's gives
          // {kWomen, kMen}.
          for (Designator d : categories) {
            if (!listed->Lists(d)) listed->categories.push_back(d);
          }
        }
        // Counts merged cells too: cells A, B, B, C give A 0, B 1 and C 3.
        ++order;
      }
    }
  }
  for (const CountryCell& cell : countries) vocabulary.countries_.push_back({cell.name, cell.code});
  return vocabulary;
}

const ListedKeyword* Vocabulary::Find(std::string_view keyword) const {
  for (const ListedKeyword& listed : keywords_) {
    if (listed.keyword == keyword) return &listed;
  }
  return nullptr;
}

int Vocabulary::SectionIndex(std::string_view heading) const {
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (sections_[i] == heading) return static_cast<int>(i);
  }
  return -1;
}

const char* Vocabulary::CountryCode(std::string_view name) const {
  for (const ListedCountry& country : countries_) {
    if (country.name == name) return country.code.c_str();
  }
  return nullptr;
}

}  // namespace mdx
