/*
 * Turns source rows into database lines and a report of what was done. ReadRow checks each row,
 * has Map find its key word, and appends the formatted line to one text store, with a small
 * StoredRecord pointing at it. Finish ranks the events, sorts those small records instead of the
 * text, and fills the report. The calls must run ReadTable for each table, Finish once, then
 * WriteDatabase and report(). The first fault stays in error_ and makes later ReadTable and Finish
 * calls fail, while events unknown to the map are gathered so that Finish can name them together.
 */
#include "database/database_builder.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "database/csv_reader.h"
#include "vocabulary/source_countries.h"
#include "vocabulary/transliterate.h"

namespace mdx {
namespace {

// Takes exactly four digits, so signs and blanks are refused and the value cannot overflow: "1896"
// grows as 1, 18, 189, 1896. The largest result, 9999, fits the 16-bit year of StoredRecord.
std::optional<int> ParseYear(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  int year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  return year;
}

// An empty code fails here too, so ReadRow tests for the blank country before calling this.
bool IsCountryCode(std::string_view code) {
  if (code.size() != 3) return false;
  for (char c : code) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Everything but "Women" counts as men; ReadRow relies on having refused other gender texts first.
Designator GenderDesignator(std::string_view gender) {
  return gender == "Women" ? Designator::kWomen : Designator::kMen;
}

// The pages' listing outranks the map's pairing: a key word listed for pairs gives -P- even when
// the map says kByGender, and pairs are tried before both. Only when neither is listed does the
// pairing decide, and then an open event gives -M- for women's rows as well.
Designator DesignatorOf(const ListedKeyword* listed, Pairing pairing, std::string_view gender) {
  if (listed != nullptr && listed->Lists(Designator::kPairs)) return Designator::kPairs;
  if (listed != nullptr && listed->Lists(Designator::kBoth)) return Designator::kBoth;
  switch (pairing) {
    case Pairing::kPairs:
      return Designator::kPairs;
    case Pairing::kBoth:
      return Designator::kBoth;
    case Pairing::kOpen:
      return Designator::kMen;
    case Pairing::kByGender:
      break;
  }
  return GenderDesignator(gender);
}

}  // namespace

// Finds columns by exact header name, so their order and any extra columns do not matter. The
// first name not found goes into *missing.
std::optional<DatabaseBuilder::Columns> DatabaseBuilder::FindColumns(
    const std::vector<std::string>& header, std::string* missing) {
  Columns columns;
  columns.count = header.size();
  struct Wanted {
    const char* name;
    size_t* index;
  };
  // Each entry points into columns, so the loop fills the struct in place. The indexes have no
  // initial values and may be used only when every name was found.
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

DatabaseBuilder::DatabaseBuilder(const Vocabulary& vocabulary, int last_games)
    : vocabulary_(vocabulary), last_games_(last_games) {}

bool DatabaseBuilder::ReadTable(const std::string& name, char season, CsvReader& reader) {
  // After a fault in one table no further table is read, which keeps the first message.
  if (!error_.empty()) return false;
  CsvRow row;
  if (!reader.Next(row)) {
    if (!reader.ok()) return Fail(name, reader.error_line(), reader.error_message());
    return Fail(name, 1, "no header row");
  }
  std::string missing;
  std::optional<Columns> columns = FindColumns(row.fields, &missing);
  if (!columns) return Fail(name, 1, "no column \"" + missing + "\" in the header");
  while (reader.Next(row)) {
    if (!ReadRow(name, season, *columns, row)) return false;
  }
  // Next returns false both at the end of the text and at a fault. Without this check a table
  // damaged halfway would pass as a shorter one.
  if (!reader.ok()) return Fail(name, reader.error_line(), reader.error_message());
  return true;
}

bool DatabaseBuilder::Finish() {
  if (!error_.empty()) return false;
  // Games later than the default must be in the source.
  if (last_games_ > kDefaultLastGames && last_games_ > source_last_year_) {
    // Asking for 2012 when the tables end in 2008 fails here, whereas a limit of 1984 or earlier
    // is accepted even if the tables stop before it.
    error_ = "the source's last Games are of " + std::to_string(source_last_year_) +
             ": it has no Games up to " + std::to_string(last_games_);
    return false;
  }
  if (!unmapped_.empty()) {
    // unmapped_ is keyed by event, so an event with fifty rows is named once, with the first place
    // it was met.
    error_ = "no key word for " + std::to_string(unmapped_.size()) + " source event" +
             (unmapped_.size() == 1 ? "" : "s") + ":";
    for (const auto& [event, where] : unmapped_)
      error_ += "\n  " + where + ": " + DescribeSourceEvent(event);
    return false;
  }
  // Must run before the sort, whose comparison reads the ranks.
  RankEvents();
  // The offset grows in source order, so rows equal in year, event and medal keep that order
  // although std::sort itself is not stable.
  std::sort(records_.begin(), records_.end(), [this](const StoredRecord& a, const StoredRecord& b) {
    return std::tuple(a.year, events_[a.event]->rank, a.medal, a.offset) <
           std::tuple(b.year, events_[b.event]->rank, b.medal, b.offset);
  });
  report_.records = static_cast<int>(records_.size());
  // The Games written are those the source holds up to the year asked for.
  report_.last_games = written_last_year_ > 0 ? written_last_year_ : last_games_;
  FillReport();
  return true;
}

// Collects lines until a piece reaches 1 MiB (1 << 20 bytes), then hands it on. A piece may pass
// that size by less than one line with its CR LF. The view given to write points into a buffer
// that is reused, so write must take what it needs before it returns.
bool DatabaseBuilder::WriteDatabase(const std::function<bool(std::string_view)>& write) const {
  constexpr size_t kPiece = 1 << 20;
  std::string piece;
  piece.reserve(kPiece + 128);
  for (const StoredRecord& record : records_) {
    piece.append(lines_, record.offset, record.length);
    piece += "\r\n";
    if (piece.size() >= kPiece) {
      if (!write(piece)) return false;
      piece.clear();
    }
  }
  // Hands over the remainder. With no records write is not called at all and the result is true.
  return piece.empty() || write(piece);
}

// False means a fault that ends the build. True also covers two kinds of row that give no record:
// those of later Games and those whose event the map does not know.
bool DatabaseBuilder::ReadRow(const std::string& file, char season, const Columns& columns,
                              const CsvRow& row) {
  const std::vector<std::string>& f = row.fields;
  // Has to come before any field is read: the column indexes are below columns.count, so a row of
  // that width can be indexed without further tests. A blank line, being one empty field, ends
  // here.
  if (f.size() != columns.count) {
    return Fail(file, row.line,
                std::to_string(f.size()) + " fields, expected " + std::to_string(columns.count));
  }
  std::optional<int> year = ParseYear(f[columns.year]);
  if (!year || *year < kFirstYear)
    return Fail(file, row.line, "bad year \"" + f[columns.year] + "\"");
  const std::string& gender = f[columns.gender];
  if (gender != "Men" && gender != "Women") {
    return Fail(file, row.line, "bad gender \"" + gender + "\"");
  }
  SourceEvent event{season, f[columns.discipline], gender, f[columns.event]};
  // Noted before later Games are set aside, because Finish compares the limit with the last year
  // of the whole source.
  source_last_year_ = std::max(source_last_year_, *year);
  // These rows have passed the year and gender checks only; their medal, country and athlete are
  // not looked at.
  if (*year > last_games_) {
    NoteLaterEvent(event, *year);
    ++report_.later_rows;
    return true;
  }

  std::optional<Medal> medal = ParseSourceMedal(f[columns.medal]);
  if (!medal) return Fail(file, row.line, "bad medal \"" + f[columns.medal] + "\"");
  std::string country = f[columns.country];
  // A medal the source gives without a country (pending, or taken from a team) keeps
  // blanks in the country's column.
  if (!country.empty() && !IsCountryCode(country))
    return Fail(file, row.line, "bad country code \"" + country + "\"");
  // The code is found in two steps, source code to page name to page code: NED gives
  // "Netherlands", and the pages' code for that name is HOL. A country the pages do not name gets
  // its usual code if there is one, and otherwise keeps the source's.
  if (const char* name = PageCountryName(country)) {
    const char* code = vocabulary_.CountryCode(name);
    if (code == nullptr)
      return Fail(file, row.line, std::string("the country pages have no ") + name);
    country = code;
  } else if (const char* usual = UsualSourceCode(country)) {
    country = usual;
  }
  if (!country.empty()) used_countries_.insert(country);

  Transliteration athlete = TransliterateToAsciiCapitals(f[columns.athlete]);
  if (!athlete.ok) {
    return Fail(file, row.line, "athlete \"" + f[columns.athlete] + "\": " + athlete.error);
  }
  if (athlete.text.empty()) return Fail(file, row.line, "no athlete name");
  const std::string name = KeptToItsField(athlete.text);
  // Compared after transliteration, so a change of accents or case alone does not count as a
  // rewritten name.
  if (name != athlete.text) rewritten_names_.insert(athlete.text + " -> " + name);

  MappedEvent* mapped = Map(event, *year);
  if (mapped == nullptr) {
    // Map returns nullptr for two reasons, and error_ tells them apart: set means a broken rule,
    // empty means an unknown event. Reading goes on after an unknown one so that the others are
    // found in the same run.
    if (!error_.empty()) return Fail(file, row.line, error_);
    unmapped_.emplace(event, file + ":" + std::to_string(row.line));
    return true;
  }
  if (!CheckOneEventPerKeyword(*year, *mapped)) return Fail(file, row.line, error_);
  // Zero marks an event without records yet; a plain min would leave first_year at 0 for good.
  mapped->first_year = mapped->first_year == 0 ? *year : std::min(mapped->first_year, *year);
  mapped->last_year = std::max(mapped->last_year, *year);
  ++mapped->records;
  // May stay below the limit: if the last record written is of 1980, a limit of 1983 is reported
  // as 1980.
  written_last_year_ = std::max(written_last_year_, *year);

  Record record{*year,  season,  mapped->designator,       mapped->mapping.keyword,
                *medal, country, FitName(name, kNameWidth)};
  if (country.empty()) {
    report_.without_country.push_back(std::to_string(*year) + " " + mapped->mapping.keyword + " " +
                                      std::string(MedalText(*medal)) + " " + record.athlete);
  }
  if (record.athlete != name) {
    shortened_names_.insert(name + " -> " + record.athlete);
  }
  // Picks out the women's rows of an open event filed under -M-. The search before the push keeps
  // each text once, so several equal rows give one entry.
  if (mapped->mapping.pairing == Pairing::kOpen && GenderDesignator(gender) != record.designator) {
    std::string what = std::to_string(*year) + " " + std::string(MedalText(*medal)) + " " +
                       country + " " + record.athlete;
    if (std::find(mapped->other_gender.begin(), mapped->other_gender.end(), what) ==
        mapped->other_gender.end()) {
      mapped->other_gender.push_back(what);
    }
  }
  std::string line = FormatRecord(record);
  // Offsets are 32 bits wide, so this test before the append keeps the cast below from losing
  // digits.
  if (lines_.size() + line.size() > UINT32_MAX) {
    return Fail(file, row.line, "too many records for one database");
  }
  // The offset is the store's size before the line is added, so this push must come before the
  // append to lines_.
  records_.push_back({static_cast<uint32_t>(lines_.size()), mapped_index_[mapped],
                      static_cast<uint16_t>(*year), static_cast<uint8_t>(line.size()),
                      static_cast<uint8_t>(*medal)});
  lines_ += line;
  return true;
}

// The mapping of a source event in one year, worked out once; nullptr when the map does not
// know it, or (with error_ set) when its key word breaks the pages' rules. A source event
// filed under two key words in different years is two events of the database.
DatabaseBuilder::MappedEvent* DatabaseBuilder::Map(const SourceEvent& event, int year) {
  // The nullptr placeholder goes in before the mapping is tried, so an unknown event is remembered
  // too and its next row of that year returns at once.
  auto [seen, first] = mapped_in_year_.emplace(std::make_pair(event, year), nullptr);
  if (!first) return seen->second;
  std::optional<EventMapping> mapping = MapSourceEvent(event, year);
  if (!mapping) return nullptr;
  // Years that lead to the same key word share one MappedEvent, which is how its year span and
  // record count build up across Games.
  auto known = mapped_.find({event, mapping->keyword});
  if (known != mapped_.end()) return seen->second = &known->second;
  MappedEvent mapped;
  mapped.source = event;
  mapped.mapping = *mapping;
  mapped.listed = vocabulary_.Find(mapping->keyword);
  mapped.designator = DesignatorOf(mapped.listed, mapping->pairing, event.gender);
  if (mapped.listed != nullptr) {
    if (mapping->pairing == Pairing::kOpen && !mapped.listed->Lists(Designator::kMen)) {
      error_ = "the open event " + mapping->keyword + " is not listed for -M-";
      return nullptr;
    }
    mapped.section = mapped.listed->section;
  } else {
    std::string fault = NewKeywordFault(mapping->keyword, vocabulary_);
    if (!fault.empty()) {
      error_ = "new key word \"" + mapping->keyword + "\" " + fault;
      return nullptr;
    }
    const char* heading = SectionHeadingFor(event.season, event.discipline);
    // Section -1 can mean that the sport has no heading or that the pages lack the heading. Only
    // the second is a fault, hence the test on heading below.
    int section = heading == nullptr ? -1 : vocabulary_.SectionIndex(heading);
    if (heading != nullptr && section < 0) {
      error_ = std::string("the pages have no section \"") + heading + "\"";
      return nullptr;
    }
    // A sport without a section of its own comes after all the pages' sections.
    mapped.section = section < 0 ? static_cast<int>(vocabulary_.sections().size()) : section;
  }
  // StoredRecord keeps a 16-bit index. A size of 65535 still passes, since the new event then
  // takes index 65535, the highest that fits.
  if (events_.size() > UINT16_MAX) {
    error_ = "too many source events";
    return nullptr;
  }
  // events_, mapped_index_, mapped_in_year_ and checked_ hold pointers to this element. They stay
  // valid because std::map does not move its elements as it grows; a container that does would
  // break them.
  MappedEvent* stored =
      &mapped_.emplace(std::make_pair(event, mapping->keyword), std::move(mapped)).first->second;
  mapped_index_[stored] = static_cast<uint16_t>(events_.size());
  events_.push_back(stored);
  return seen->second = stored;
}

// Two different events of one Games under one key word and designator would be one event
// to a user; events of men and women together (-P-, -B-, open events) come from both
// genders' rows.
bool DatabaseBuilder::CheckOneEventPerKeyword(int year, const MappedEvent& mapped) {
  // Each event is checked once a year, at its first row; the element's address stands for the
  // event.
  if (!checked_.insert({year, &mapped}).second) return true;
  auto slot =
      std::make_tuple(year, mapped.source.season, mapped.designator, mapped.mapping.keyword);
  // The identity leaves out gender, so the men's and women's rows of a pairs event agree. Where
  // gender does decide, the designator in the slot already keeps the two apart.
  std::string identity = mapped.source.discipline + " / " + mapped.source.event;
  auto [it, inserted] = event_of_slot_.emplace(slot, identity);
  if (inserted || it->second == identity) return true;
  error_ = mapped.mapping.keyword + " of " + std::to_string(year) +
           " would hold two events: " + it->second + " and " + identity;
  return false;
}

// Serves only to let WhyUnused give its reason. Each event is mapped once, with the year of its
// first later row, and one the map does not know is passed over without failing the build.
void DatabaseBuilder::NoteLaterEvent(const SourceEvent& event, int year) {
  if (!later_events_.insert(event).second) return;
  std::optional<EventMapping> mapping = MapSourceEvent(event, year);
  if (!mapping) return;
  const ListedKeyword* listed = vocabulary_.Find(mapping->keyword);
  Designator designator = DesignatorOf(listed, mapping->pairing, event.gender);
  // Stored in the same two forms as used_listings_, with the designator and with "", so that
  // WhyUnused can look up a category or a whole key word alike.
  later_listings_.insert({std::string(DesignatorText(designator)), mapping->keyword});
  later_listings_.insert({"", mapping->keyword});
}

// The order of events within one Games: Summer before Winter, the page section, then the
// listed key words in page order and the new ones after them by name, then the designator.
void DatabaseBuilder::RankEvents() {
  // Sorts a copy, because StoredRecord::event is an index into events_ and reordering that vector
  // would attach records to the wrong events.
  std::vector<MappedEvent*> order = events_;
  auto key = [](const MappedEvent* e) {
    bool listed = e->listed != nullptr;
    // 'S' sorts below 'W', which puts Summer first. New key words all carry 0 as their order, so
    // their names decide among them.
    return std::tuple(e->source.season, e->section, listed ? 0 : 1, listed ? e->listed->order : 0,
                      std::string_view(e->mapping.keyword), e->designator);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](const MappedEvent* a, const MappedEvent* b) { return key(a) < key(b); });
  // Equal keys take the rank of the one before: keys A, B, B, C get 0, 1, 1, 3. The sort in Finish
  // then orders the records of both B events together by medal instead of one event after the
  // other.
  for (size_t i = 0; i < order.size(); ++i) {
    // Source events that share a key word and designator are one event of the database.
    order[i]->rank =
        i > 0 && key(order[i - 1]) == key(order[i]) ? order[i - 1]->rank : static_cast<uint32_t>(i);
  }
}

std::string DatabaseBuilder::WhyUnused(const std::string& designator,
                                       const std::string& keyword) const {
  if (later_listings_.count({designator, keyword})) {
    return "the source holds this event only after " + std::to_string(last_games_);
  }
  return "the source holds no such event";
}

// The first loop must finish before the lists of unused entries are made, since it fills
// used_listings_. Decisions are grouped by a key without gender, so the men's and women's rows of
// one event end in one entry.
void DatabaseBuilder::FillReport() {
  std::map<std::tuple<std::string, Designator, char, std::string, std::string>, DesignatorDecision>
      decisions;
  for (const auto& [key, mapped] : mapped_) {
    const SourceEvent& event = mapped.source;
    if (mapped.records == 0) continue;
    used_listings_.insert({std::string(DesignatorText(mapped.designator)), mapped.mapping.keyword});
    used_listings_.insert({"", mapped.mapping.keyword});
    ReportedEvent reported{event, mapped.mapping.keyword, mapped.designator, mapped.first_year,
                           mapped.last_year};
    (mapped.listed ? report_.listed_events : report_.new_events).push_back(reported);

    bool pair_or_both =
        mapped.designator == Designator::kPairs || mapped.designator == Designator::kBoth;
    auto group = std::make_tuple(mapped.mapping.keyword, mapped.designator, event.season,
                                 event.discipline, event.event);
    if (!pair_or_both && mapped.mapping.pairing != Pairing::kOpen) continue;
    DesignatorDecision& d = decisions[group];
    d.season = event.season;
    d.discipline = event.discipline;
    d.event = event.event;
    d.keyword = mapped.mapping.keyword;
    d.designator = mapped.designator;
    // Zero again marks a new group. Spans of 1908-1984 and 1920-1936 combine to 1908-1984.
    d.first_year =
        d.first_year == 0 ? mapped.first_year : std::min(d.first_year, mapped.first_year);
    d.last_year = std::max(d.last_year, mapped.last_year);
    (event.gender == "Women" ? d.women_records : d.men_records) += mapped.records;
    d.other_gender.insert(d.other_gender.end(), mapped.other_gender.begin(),
                          mapped.other_gender.end());
  }
  for (auto& [group, d] : decisions) {
    // An open event in which only men won medals has nothing in other_gender and is left out.
    bool differs = d.designator == Designator::kPairs || d.designator == Designator::kBoth ||
                   !d.other_gender.empty();
    if (!differs) continue;
    std::sort(d.other_gender.begin(), d.other_gender.end());
    report_.designator_decisions.push_back(std::move(d));
  }
  // Events sharing a new key word keep the order they had in mapped_, which goes by source event.
  std::stable_sort(
      report_.new_events.begin(), report_.new_events.end(),
      [](const ReportedEvent& a, const ReportedEvent& b) { return a.keyword < b.keyword; });
  report_.shortened_names.assign(shortened_names_.begin(), shortened_names_.end());
  report_.rewritten_names.assign(rewritten_names_.begin(), rewritten_names_.end());
  for (const ListedKeyword& listed : vocabulary_.keywords()) {
    if (!used_listings_.count({"", listed.keyword})) {
      report_.unused_keywords.push_back({"", listed.keyword, WhyUnused("", listed.keyword)});
      // A key word without any record is reported once as a whole, so its categories are not
      // listed again.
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
    // Two page names may share a code. The insert lets only the first of them through, and it runs
    // only for codes no record used.
    if (!used_countries_.count(country.code) && reported_codes.insert(country.code).second) {
      report_.unused_countries.push_back(country.code + " (" + country.name + ")");
    }
  }
}

bool DatabaseBuilder::Fail(const std::string& file, int line, const std::string& message) {
  // message may be error_ itself, as when ReadRow adds the place to a fault from Map. The right
  // side is built in full before the assignment, so the old text is still there to be read.
  error_ = file + ":" + std::to_string(line) + ": " + message;
  return false;
}

// Returns the end of a sentence, which Map puts after the quoted key word, or "" when no rule is
// broken. The first broken rule is the one reported.
std::string NewKeywordFault(std::string_view keyword, const Vocabulary& vocabulary) {
  if (keyword.empty() || keyword.size() > kKeywordWidth) return "is not 1 to 14 characters long";
  for (char c : keyword) {
    // Bytes above 127 are caught either way: where char is signed they are negative and fail the
    // first test, where it is unsigned they fail the second.
    if (c <= ' ' || c > '~') return "holds a blank or a character that is not printable ASCII";
    if (c == '/') return "holds a \"/\", which the finder reads as a choice of words";
  }
  if (keyword.front() == '-' || keyword.front() == '"') return "begins with \"-\" or a quote";
  for (const ListedKeyword& listed : vocabulary.keywords()) {
    // Matches anywhere inside the word, not only at its start: if RUN were listed, a new PRUNE
    // would be refused. The designators and years below are sought the same way, so 1928 in the
    // middle of a word is a fault.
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

BuildResult BuildDatabase(std::span<const SourceFile> sources, const Vocabulary& vocabulary,
                          int last_games) {
  DatabaseBuilder builder(vocabulary, last_games);
  BuildResult result;
  for (const SourceFile& file : sources) {
    CsvReader reader(TextSource(file.text));
    // Leaving the loop is enough: error_ is set by then, so Finish returns false and the one
    // branch below reports faults in the tables and faults in the whole alike.
    if (!builder.ReadTable(file.name, file.season, reader)) break;
  }
  if (!builder.Finish()) {
    result.error = builder.error();
    return result;
  }
  // The result needs no test, as this callback returns true every time.
  builder.WriteDatabase([&](std::string_view piece) {
    result.database += piece;
    return true;
  });
  result.report = builder.report();
  result.ok = true;
  return result;
}

}  // namespace mdx
