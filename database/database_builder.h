// Builds the MEDALDEX database from the medal-winners tables: one record per source row of
// the Games 1896 to a chosen last year (1984 unless asked), each filed under its event's key
// word, in the order year, Summer
// before Winter, event, medal. Nothing is dropped or merged; a row that cannot be read, or an
// event the map does not know, fails the build with its file and line. The tables are read
// row by row and the records kept as their lines, so a build needs little more memory than
// the database it makes.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csv_reader.h"
#include "event_map.h"
#include "vocabulary.h"

namespace mdx {

inline constexpr int kFirstYear = 1896;
// The last Games of the database unless the build names later ones.
inline constexpr int kDefaultLastGames = 1984;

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
  std::vector<std::string> without_country;   // "2012 1500-M*RUN GOLD PENDING": no code given
  std::vector<DesignatorDecision> designator_decisions;  // by key word
};

class DatabaseBuilder {
 public:
  // Writes the Games up to `last_games`, which Finish refuses if the source ends earlier.
  explicit DatabaseBuilder(const Vocabulary& vocabulary, int last_games = kDefaultLastGames);
  ~DatabaseBuilder();
  DatabaseBuilder(const DatabaseBuilder&) = delete;
  DatabaseBuilder& operator=(const DatabaseBuilder&) = delete;

  // Reads one source table, `name` being what messages call it; false (then error() says
  // why, with the file and line) at the first fault.
  bool ReadTable(const std::string& name, char season, CsvReader& reader);
  // Puts the records in order and completes the report; false when a table failed or the
  // map does not know some event.
  bool Finish();
  const std::string& error() const;

  // After Finish: the database, every line ended by CR LF, handed to `write` in pieces of
  // about a megabyte; stops with false as soon as `write` returns false.
  bool WriteDatabase(const std::function<bool(std::string_view)>& write) const;
  const BuildReport& report() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

struct BuildResult {
  bool ok = false;
  std::string error;     // "summer.csv:12: ...", when !ok
  std::string database;  // the records, each ended by CR LF
  BuildReport report;
};

// The whole build on tables in memory.
BuildResult BuildDatabase(std::span<const SourceFile> sources, const Vocabulary& vocabulary,
                          int last_games = kDefaultLastGames);

// The report as lines of text for the person running the build; `event_lists` adds the
// source events given new key words and the designator decisions, one line each.
std::string FormatReport(const BuildReport& report, bool event_lists = true);

// Why a key word cannot be new: "" when it keeps the pages' rules (at most 14 printable
// characters, no blank, no "/", no listed key word, designator or Olympic year inside it, not
// beginning with "-" or a quote).
std::string NewKeywordFault(std::string_view keyword, const Vocabulary& vocabulary);

}  // namespace mdx
