// What a build of the database reports to the person running it: the figures, the events
// given new key words, the listed key words without records, and the designators that are not
// the athletes' gender. The builder fills it in; FormatReport writes it as text.
#pragma once

#include <string>
#include <vector>

#include "database/record.h"
#include "vocabulary/event_map.h"

namespace mdx {

inline constexpr int kFirstYear = 1896;
// The last Games of the database unless the build names later ones.
inline constexpr int kDefaultLastGames = 1984;

// A source event and the years in which it gave records.
struct ReportedEvent {
  SourceEvent event;
  std::string keyword;
  Designator designator = Designator::kMen;
  int first_year = 0;
  int last_year = 0;
};

// A listed key word (or one of the categories its cells show) that no record carries.
struct UnusedListing {
  std::string designator;  // "" for the key word as a whole
  std::string keyword;
  std::string reason;
};

// An event whose records carry a designator that is not their athletes' own gender: a woman
// and a man together (-P-), men and women together (-B-), or an open event where women won
// medals in the men's field (-M-).
struct DesignatorDecision {
  char season = 'S';
  std::string discipline;
  std::string event;  // the source's event name
  std::string keyword;
  Designator designator = Designator::kMen;
  int first_year = 0;
  int last_year = 0;
  int men_records = 0;  // by the gender the source gives each row
  int women_records = 0;
  // For an open event, each record whose athlete's gender differs from the designator:
  // "1928 GOLD FRA HERIOT, VIRGINIE".
  std::vector<std::string> other_gender;
};

struct BuildReport {
  int last_games = kDefaultLastGames;  // the last year whose Games were written
  int records = 0;
  int later_rows = 0;  // rows of Games after last_games, not written
  std::vector<ReportedEvent> listed_events;
  std::vector<ReportedEvent> new_events;  // sorted by key word
  std::vector<UnusedListing> unused_keywords;
  std::vector<UnusedListing> unused_categories;
  std::vector<std::string> unused_countries;  // "PER (Peru)"
  std::vector<std::string> shortened_names;   // "FULL NAME -> SHORT NAME", each once
  // "YANG (S), YANG -> YANG (S.), YANG", each once: names that held another field's text
  std::vector<std::string> rewritten_names;
  std::vector<std::string> without_country;  // "2012 1500-M*RUN GOLD PENDING": no code given
  std::vector<DesignatorDecision> designator_decisions;  // by key word
};

// The report as lines of text for the person running the build: one line for each figure,
// and in the `full` report each event, key word, country and name it counts, one line each.
std::string FormatReport(const BuildReport& report, bool full = true);

// "(S) Athletics / Men / Marathon", as the report and the builder's messages name an event.
std::string DescribeSourceEvent(const SourceEvent& event);

}  // namespace mdx
