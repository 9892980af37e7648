// Builds the MEDALDEX database from the medal-winners tables: one record per source row of
// the Games 1896 to 1984, each filed under its event's key word, in the order year, Summer
// before Winter, event, medal. Nothing is dropped or merged; a row that cannot be read, or an
// event the map does not know, fails the build with its file and line.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "event_map.h"
#include "vocabulary.h"

namespace mdx {

inline constexpr int kFirstYear = 1896;
inline constexpr int kLastYear = 1984;

struct SourceFile {
  std::string name;  // for messages: "summer.csv"
  char season;       // 'S' or 'W'
  std::string text;  // the whole file
};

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

struct BuildReport {
  int records = 0;
  int later_rows = 0;  // rows of Games after 1984, not written
  std::vector<ReportedEvent> listed_events;
  std::vector<ReportedEvent> new_events;  // sorted by key word
  std::vector<UnusedListing> unused_keywords;
  std::vector<UnusedListing> unused_categories;
  std::vector<std::string> unused_countries;  // "PER (Peru)"
  std::vector<std::string> shortened_names;   // "FULL NAME -> SHORT NAME"
};

struct BuildResult {
  bool ok = false;
  std::string error;     // "summer.csv:12: ...", when !ok
  std::string database;  // the records, each ended by CR LF
  BuildReport report;
};

BuildResult BuildDatabase(std::span<const SourceFile> sources, const Vocabulary& vocabulary);

// The report as lines of text for the person running the build; `event_lists` adds the
// source events given new key words, one line each.
std::string FormatReport(const BuildReport& report, bool event_lists = true);

// Why a key word cannot be new: "" when it keeps the pages' rules (at most 14 printable
// characters, no blank, no "/", no listed key word, designator or Olympic year inside it, not
// beginning with "-" or a quote).
std::string NewKeywordFault(std::string_view keyword, const Vocabulary& vocabulary);

}  // namespace mdx
