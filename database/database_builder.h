// Builds the MEDALDEX database from the medal-winners tables: one record per source row of
// the Games 1896 to a chosen last year (1984 unless asked), each filed under its event's key
// word, in the order year, Summer before Winter, event, medal. Nothing is dropped or merged;
// a row that cannot be read, or an event the map does not know, fails the build with its
// file and line. The tables are read row by row and the records kept as their lines, so a
// build needs little more memory than the database it makes. What the build did goes into
// its report (build_report.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "database/build_report.h"
#include "database/csv_reader.h"
#include "database/vocabulary.h"
#include "vocabulary/event_map.h"

namespace mdx {

struct SourceFile {
  std::string name;  // for messages: "summer.csv"
  char season;       // 'S' or 'W'
  std::string text;  // the whole file
};

class DatabaseBuilder {
 public:
  // Writes the Games up to `last_games`, which Finish refuses if the source ends earlier.
  explicit DatabaseBuilder(const Vocabulary& vocabulary, int last_games = kDefaultLastGames);
  DatabaseBuilder(const DatabaseBuilder&) = delete;
  DatabaseBuilder& operator=(const DatabaseBuilder&) = delete;

  // Reads one source table, `name` being what messages call it; false (then error() says
  // why, with the file and line) at the first fault.
  bool ReadTable(const std::string& name, char season, CsvReader& reader);
  // Puts the records in order and completes the report; false when a table failed or the
  // map does not know some event.
  bool Finish();
  const std::string& error() const { return error_; }

  // After Finish: the database, every line ended by CR LF, handed to `write` in pieces of
  // about a megabyte; stops with false as soon as `write` returns false.
  bool WriteDatabase(const std::function<bool(std::string_view)>& write) const;
  const BuildReport& report() const { return report_; }

 private:
  // The columns the builder reads; others (City, Sport) may be there too.
  struct Columns {
    size_t count = 0;
    size_t year, discipline, athlete, country, gender, event, medal;
  };

  // What the builder knows of one source event once it has been mapped.
  struct MappedEvent {
    SourceEvent source;
    EventMapping mapping;
    const ListedKeyword* listed = nullptr;
    Designator designator = Designator::kMen;
    int section = 0;
    int first_year = 0;
    int last_year = 0;
    int records = 0;
    uint32_t rank = 0;                      // its place in the order of events, set by Finish
    std::vector<std::string> other_gender;  // records of an open event's other gender, each once
  };

  // One record as the builder keeps it: its line in the text store and what orders it. The
  // line's place in the store is also the source order, which breaks ties.
  struct StoredRecord {
    uint32_t offset;
    uint16_t event;  // index into the mapped events
    uint16_t year;
    uint8_t length;
    uint8_t medal;
  };

  static std::optional<Columns> FindColumns(const std::vector<std::string>& header,
                                            std::string* missing);
  bool ReadRow(const std::string& file, char season, const Columns& columns, const CsvRow& row);
  MappedEvent* Map(const SourceEvent& event, int year);
  bool CheckOneEventPerKeyword(int year, const MappedEvent& mapped);
  void NoteLaterEvent(const SourceEvent& event, int year);
  void RankEvents();
  std::string WhyUnused(const std::string& designator, const std::string& keyword) const;
  void FillReport();
  bool Fail(const std::string& file, int line, const std::string& message);

  const Vocabulary& vocabulary_;
  std::string error_;
  std::map<std::pair<SourceEvent, std::string>, MappedEvent> mapped_;  // by event, key word
  std::map<std::pair<SourceEvent, int>, MappedEvent*> mapped_in_year_;
  std::vector<MappedEvent*> events_;  // in the order first met
  std::map<const MappedEvent*, uint16_t> mapped_index_;
  std::map<SourceEvent, std::string> unmapped_;  // with the first place it occurs
  std::set<SourceEvent> later_events_;
  std::set<std::pair<int, const MappedEvent*>> checked_;
  std::map<std::tuple<int, char, Designator, std::string>, std::string> event_of_slot_;
  // (designator text, key word), and ("", key word) for the key word as a whole
  std::set<std::pair<std::string, std::string>> used_listings_;
  std::set<std::pair<std::string, std::string>> later_listings_;
  std::set<std::string> used_countries_;
  std::set<std::string> shortened_names_;
  std::set<std::string> rewritten_names_;
  const int last_games_;  // the last year asked for
  int source_last_year_ = 0;
  int written_last_year_ = 0;  // of the records written
  std::string lines_;          // every record's line, without line ends, in source order
  std::vector<StoredRecord> records_;
  BuildReport report_;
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

// Why a key word cannot be new: "" when it keeps the pages' rules (at most 14 printable
// characters, no blank, no "/", no listed key word, designator or Olympic year inside it, not
// beginning with "-" or a quote).
std::string NewKeywordFault(std::string_view keyword, const Vocabulary& vocabulary);

}  // namespace mdx
