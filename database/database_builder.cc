#include "database_builder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "countries.h"
#include "csv_reader.h"
#include "transliterate.h"

namespace mdx {
namespace {

// The columns the builder reads; others (City, Sport) may be there too.
struct Columns {
  size_t count = 0;
  size_t year, discipline, athlete, country, gender, event, medal;
};

std::optional<Columns> FindColumns(const std::vector<std::string>& header, std::string* missing) {
  Columns columns;
  columns.count = header.size();
  struct Wanted {
    const char* name;
    size_t* index;
  };
  const Wanted wanted[] = {{"Year", &columns.year},       {"Discipline", &columns.discipline},
                           {"Athlete", &columns.athlete}, {"Country", &columns.country},
                           {"Gender", &columns.gender},   {"Event", &columns.event},
                           {"Medal", &columns.medal}};
  for (const Wanted& w : wanted) {
    auto found = std::find(header.begin(), header.end(), w.name);
    if (found == header.end()) {
      *missing = w.name;
      return std::nullopt;
    }
    *w.index = static_cast<size_t>(found - header.begin());
  }
  return columns;
}

std::optional<int> ParseYear(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  int year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  return year;
}

bool IsCountryCode(std::string_view code) {
  if (code.size() != 3) return false;
  for (char c : code) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::string Describe(const SourceEvent& e) {
  return std::string("(") + e.season + ") " + e.discipline + " / " + e.gender + " / " + e.event;
}

std::string YearSpan(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

Designator DesignatorOf(const ListedKeyword* listed, Pairing pairing, std::string_view gender) {
  if (listed != nullptr && listed->Lists(Designator::kPairs)) return Designator::kPairs;
  if (listed != nullptr && listed->Lists(Designator::kBoth)) return Designator::kBoth;
  if (pairing == Pairing::kPairs) return Designator::kPairs;
  if (pairing == Pairing::kBoth) return Designator::kBoth;
  return gender == "Women" ? Designator::kWomen : Designator::kMen;
}

// The order of records: year, Summer before Winter, the event (its page section, then the
// listed key words in page order and the new ones after them by name, then the designator),
// the medal, and the source's own order.
using SortKey = std::tuple<int, char, int, int, int, std::string, Designator, Medal, size_t>;

// What the builder knows of one source event once it has been mapped.
struct MappedEvent {
  EventMapping mapping;
  const ListedKeyword* listed = nullptr;
  Designator designator = Designator::kMen;
  int section = 0;
  int first_year = 0;
  int last_year = 0;
};

class Builder {
 public:
  explicit Builder(const Vocabulary& vocabulary) : vocabulary_(vocabulary) {}

  bool Read(const SourceFile& file) {
    CsvResult csv = ParseCsv(file.text);
    if (!csv.ok) return Fail(file.name, csv.error_line, csv.error_message);
    if (csv.rows.empty()) return Fail(file.name, 1, "no header row");
    std::string missing;
    std::optional<Columns> columns = FindColumns(csv.rows[0].fields, &missing);
    if (!columns) return Fail(file.name, 1, "no column \"" + missing + "\" in the header");
    for (size_t i = 1; i < csv.rows.size(); ++i) {
      if (!ReadRow(file, *columns, csv.rows[i])) return false;
    }
    return true;
  }

  BuildResult Finish() {
    BuildResult result;
    if (!error_.empty()) {
      result.error = error_;
      return result;
    }
    if (!unmapped_.empty()) {
      result.error = "no key word for " + std::to_string(unmapped_.size()) + " source event" +
                     (unmapped_.size() == 1 ? "" : "s") + ":";
      for (const auto& [event, where] : unmapped_)
        result.error += "\n  " + where + ": " + Describe(event);
      return result;
    }
    std::stable_sort(records_.begin(), records_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, line] : records_) {
      result.database += line;
      result.database += "\r\n";
    }
    report_.records = static_cast<int>(records_.size());
    FillReport();
    result.report = std::move(report_);
    result.ok = true;
    return result;
  }

 private:
  bool ReadRow(const SourceFile& file, const Columns& columns, const CsvRow& row) {
    const std::vector<std::string>& f = row.fields;
    if (f.size() != columns.count) {
      return Fail(file.name, row.line,
                  std::to_string(f.size()) + " fields, expected " + std::to_string(columns.count));
    }
    std::optional<int> year = ParseYear(f[columns.year]);
    if (!year || *year < kFirstYear)
      return Fail(file.name, row.line, "bad year \"" + f[columns.year] + "\"");
    const std::string& gender = f[columns.gender];
    if (gender != "Men" && gender != "Women") {
      return Fail(file.name, row.line, "bad gender \"" + gender + "\"");
    }
    SourceEvent event{file.season, f[columns.discipline], gender, f[columns.event]};
    if (*year > kLastYear) {
      NoteLaterEvent(event);
      ++report_.later_rows;
      return true;
    }

    std::optional<Medal> medal = ParseSourceMedal(f[columns.medal]);
    if (!medal) return Fail(file.name, row.line, "bad medal \"" + f[columns.medal] + "\"");
    std::string country = f[columns.country];
    if (!IsCountryCode(country))
      return Fail(file.name, row.line, "bad country code \"" + country + "\"");
    if (const char* name = PageCountryName(country)) {
      const char* code = vocabulary_.CountryCode(name);
      if (code == nullptr)
        return Fail(file.name, row.line, std::string("the country pages have no ") + name);
      country = code;
    }
    used_countries_.insert(country);

    Transliteration athlete = TransliterateToAsciiCapitals(f[columns.athlete]);
    if (!athlete.ok) {
      return Fail(file.name, row.line, "athlete \"" + f[columns.athlete] + "\": " + athlete.error);
    }
    if (athlete.text.empty()) return Fail(file.name, row.line, "no athlete name");

    MappedEvent* mapped = Map(event);
    if (mapped == nullptr) {
      if (!error_.empty()) return Fail(file.name, row.line, error_);
      unmapped_.emplace(event, file.name + ":" + std::to_string(row.line));
      return true;
    }
    if (!CheckOneEventPerKeyword(*year, event, *mapped)) return Fail(file.name, row.line, error_);
    mapped->first_year = mapped->first_year == 0 ? *year : std::min(mapped->first_year, *year);
    mapped->last_year = std::max(mapped->last_year, *year);

    Record record{*year,
                  file.season,
                  mapped->designator,
                  mapped->mapping.keyword,
                  *medal,
                  country,
                  FitName(athlete.text, kNameWidth)};
    if (record.athlete != athlete.text) {
      report_.shortened_names.push_back(athlete.text + " -> " + record.athlete);
    }
    used_listings_.insert({std::string(DesignatorText(record.designator)), record.keyword});
    used_listings_.insert({"", record.keyword});
    bool listed = mapped->listed != nullptr;
    SortKey key{*year,
                file.season,
                mapped->section,
                listed ? 0 : 1,
                listed ? mapped->listed->order : 0,
                record.keyword,
                record.designator,
                *medal,
                records_.size()};
    records_.emplace_back(key, FormatRecord(record));
    return true;
  }

  // The mapping of a source event, worked out once; nullptr when the map does not know it,
  // or (with error_ set) when its key word breaks the pages' rules.
  MappedEvent* Map(const SourceEvent& event) {
    auto known = mapped_.find(event);
    if (known != mapped_.end()) return &known->second;
    std::optional<EventMapping> mapping = MapSourceEvent(event);
    if (!mapping) return nullptr;
    MappedEvent mapped;
    mapped.mapping = *mapping;
    mapped.listed = vocabulary_.Find(mapping->keyword);
    mapped.designator = DesignatorOf(mapped.listed, mapping->pairing, event.gender);
    if (mapped.listed != nullptr) {
      mapped.section = mapped.listed->section;
    } else {
      std::string fault = NewKeywordFault(mapping->keyword, vocabulary_);
      if (!fault.empty()) {
        error_ = "new key word \"" + mapping->keyword + "\" " + fault;
        return nullptr;
      }
      const char* heading = SectionHeadingFor(event.season, event.discipline);
      int section = heading == nullptr ? -1 : vocabulary_.SectionIndex(heading);
      if (heading != nullptr && section < 0) {
        error_ = std::string("the pages have no section \"") + heading + "\"";
        return nullptr;
      }
      // A sport without a section of its own comes after all the pages' sections.
      mapped.section = section < 0 ? static_cast<int>(vocabulary_.sections().size()) : section;
    }
    return &mapped_.emplace(event, mapped).first->second;
  }

  // Two different events of one Games under one key word and designator would be one event
  // to a user; events of men and women together (-P-, -B-) may come from both genders.
  bool CheckOneEventPerKeyword(int year, const SourceEvent& event, const MappedEvent& mapped) {
    auto slot = std::make_tuple(year, event.season, mapped.designator, mapped.mapping.keyword);
    std::string identity = event.discipline + " / " + event.event;
    auto [it, inserted] = event_of_slot_.emplace(slot, identity);
    if (inserted || it->second == identity) return true;
    error_ = mapped.mapping.keyword + " of " + std::to_string(year) +
             " would hold two events: " + it->second + " and " + identity;
    return false;
  }

  void NoteLaterEvent(const SourceEvent& event) {
    std::optional<EventMapping> mapping = MapSourceEvent(event);
    if (!mapping) return;
    const ListedKeyword* listed = vocabulary_.Find(mapping->keyword);
    Designator designator = DesignatorOf(listed, mapping->pairing, event.gender);
    later_listings_.insert({std::string(DesignatorText(designator)), mapping->keyword});
    later_listings_.insert({"", mapping->keyword});
  }

  std::string WhyUnused(const std::string& designator, const std::string& keyword) const {
    if (later_listings_.count({designator, keyword})) {
      return "the source holds this event only after 1984";
    }
    return "the source holds no such event";
  }

  void FillReport() {
    for (const auto& [event, mapped] : mapped_) {
      ReportedEvent reported{event, mapped.mapping.keyword, mapped.designator, mapped.first_year,
                             mapped.last_year};
      (mapped.listed ? report_.listed_events : report_.new_events).push_back(reported);
    }
    std::stable_sort(
        report_.new_events.begin(), report_.new_events.end(),
        [](const ReportedEvent& a, const ReportedEvent& b) { return a.keyword < b.keyword; });
    for (const ListedKeyword& listed : vocabulary_.keywords()) {
      if (!used_listings_.count({"", listed.keyword})) {
        report_.unused_keywords.push_back({"", listed.keyword, WhyUnused("", listed.keyword)});
        continue;
      }
      for (Designator d : listed.categories) {
        std::string text(DesignatorText(d));
        if (!used_listings_.count({text, listed.keyword})) {
          report_.unused_categories.push_back(
              {text, listed.keyword, WhyUnused(text, listed.keyword)});
        }
      }
    }
    std::set<std::string> reported_codes;
    for (const ListedCountry& country : vocabulary_.countries()) {
      if (!used_countries_.count(country.code) && reported_codes.insert(country.code).second) {
        report_.unused_countries.push_back(country.code + " (" + country.name + ")");
      }
    }
  }

  bool Fail(const std::string& file, int line, const std::string& message) {
    error_ = file + ":" + std::to_string(line) + ": " + message;
    return false;
  }

  const Vocabulary& vocabulary_;
  std::string error_;
  std::map<SourceEvent, MappedEvent> mapped_;
  std::map<SourceEvent, std::string> unmapped_;  // with the first place it occurs
  std::map<std::tuple<int, char, Designator, std::string>, std::string> event_of_slot_;
  // (designator text, key word), and ("", key word) for the key word as a whole
  std::set<std::pair<std::string, std::string>> used_listings_;
  std::set<std::pair<std::string, std::string>> later_listings_;
  std::set<std::string> used_countries_;
  std::vector<std::pair<SortKey, std::string>> records_;
  BuildReport report_;
};

}  // namespace

std::string NewKeywordFault(std::string_view keyword, const Vocabulary& vocabulary) {
  if (keyword.empty() || keyword.size() > kKeywordWidth) return "is not 1 to 14 characters long";
  for (char c : keyword) {
    if (c <= ' ' || c > '~') return "holds a blank or a character that is not printable ASCII";
    if (c == '/') return "holds a \"/\", which the finder reads as a choice of words";
  }
  if (keyword.front() == '-' || keyword.front() == '"') return "begins with \"-\" or a quote";
  for (const ListedKeyword& listed : vocabulary.keywords()) {
    if (keyword.find(listed.keyword) != std::string_view::npos) {
      return "holds the listed key word " + listed.keyword;
    }
  }
  for (const DesignatorWord& designator : Designators()) {
    if (keyword.find(designator.text) != std::string_view::npos) {
      return "holds the designator " + std::string(designator.text);
    }
  }
  for (int year : OlympicYears()) {
    if (keyword.find(std::to_string(year)) != std::string_view::npos) {
      return "holds the year " + std::to_string(year);
    }
  }
  return "";
}

BuildResult BuildDatabase(std::span<const SourceFile> sources, const Vocabulary& vocabulary) {
  Builder builder(vocabulary);
  for (const SourceFile& file : sources) {
    if (!builder.Read(file)) break;
  }
  return builder.Finish();
}

std::string FormatReport(const BuildReport& report, bool event_lists) {
  std::string text;
  auto line = [&text](const std::string& s) { text += s + "\n"; };
  line("Records written: " + std::to_string(report.records) + " (Games " +
       std::to_string(kFirstYear) + "-" + std::to_string(kLastYear) + "; " +
       std::to_string(report.later_rows) + " rows of later Games not written)");
  line("Source events mapped to listed key words: " + std::to_string(report.listed_events.size()));
  std::set<std::string> new_keywords;
  for (const ReportedEvent& e : report.new_events) new_keywords.insert(e.keyword);
  line("Source events given new key words: " + std::to_string(report.new_events.size()) + " (" +
       std::to_string(new_keywords.size()) + " new key words)");
  for (const ReportedEvent& e : event_lists ? report.new_events : std::vector<ReportedEvent>{}) {
    std::string keyword = e.keyword;
    keyword.resize(kKeywordWidth, ' ');
    line("  " + keyword + " " + std::string(DesignatorText(e.designator)) + " " +
         YearSpan(e.first_year, e.last_year) + "  " + Describe(e.event));
  }
  line("Listed key words without records: " + std::to_string(report.unused_keywords.size()));
  for (const UnusedListing& u : report.unused_keywords) line("  " + u.keyword + ": " + u.reason);
  line("Listed categories without records: " + std::to_string(report.unused_categories.size()));
  for (const UnusedListing& u : report.unused_categories) {
    line("  " + u.designator + " " + u.keyword + ": " + u.reason);
  }
  line("Listed country codes without records: " + std::to_string(report.unused_countries.size()));
  for (const std::string& c : report.unused_countries) line("  " + c);
  line("Names shortened to fit 79 columns: " + std::to_string(report.shortened_names.size()));
  for (const std::string& n : report.shortened_names) line("  " + n);
  return text;
}

}  // namespace mdx
