#include "launcher/launcher.h"

#include <algorithm>
#include <filesystem>

#include "finder/base/bounds.h"
#include "finder/query/keywords.h"
#include "launcher/field_search.h"
#include "launcher/keyword_review.h"
#include "launcher/message_lines.h"
#include "vocabulary/database_text.h"
#include "vocabulary/source_countries.h"
#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

LaunchPlan Refuse(std::string message) {
  LaunchPlan plan;
  plan.status = 1;
  plan.message = std::move(message);
  return plan;
}

// The database to search, or "" when there is none (the plan then says why).
std::string FindDatabase(const LaunchContext& context, LaunchPlan* refusal) {
  if (context.database_variable != nullptr && *context.database_variable != '\0') {
    std::string named = context.database_variable;
    if (context.is_file(named)) return named;
    *refusal = Refuse(MessageLines()
                          .Prose("mdx: no MEDALDEX database at")
                          .Whole(named)
                          .Prose("(named by MDX_DATABASE)")
                          .Lines());
    return "";
  }
  for (const std::string& location : context.database_locations) {
    if (context.is_file(location)) return location;
  }
  std::string message = "mdx: the MEDALDEX database is missing; looked for\n";
  for (const std::string& location : context.database_locations) {
    message += "  " + MessageLines().Whole(location).Lines();
  }
  message += MessageLines()
                 .Prose(
                     "mdx: build it from the medal-winners tables (a folder holding "
                     "summer.csv and winter.csv):")
                 .Lines();
  message +=
      "  cmake -B build -DMEDALDEX_SOURCE=FOLDER && cmake --build build\n"
      "mdx: or set MDX_DATABASE to the database file\n";
  *refusal = Refuse(message);
  return "";
}

// "database: PATH, the Games 1896-1984", for --version; a missing database is no error there.
std::string DatabaseLine(const LaunchContext& context) {
  LaunchPlan ignored;
  std::string database = FindDatabase(context, &ignored);
  if (database.empty()) return "database: none found (mdx MARATHON tells where it looked)\n";
  std::optional<std::string> text =
      context.read_database ? context.read_database(database) : std::nullopt;
  std::string games = text ? GamesHeld(*text) : "";
  if (games.empty()) return "database: " + database + "\n";
  return MessageLines()
      .Prose("database:")
      .Whole(database + ",")
      .Whole("the Games " + games)
      .Lines();
}

// The finder must search the database and nothing else: a name that it reads as a pattern
// selecting other files too is refused rather than searched.
bool SelectsOnlyItself(const std::string& database, const LaunchContext& context,
                       LaunchPlan* refusal) {
  if (!context.finder_selects) return true;
  const std::string name = std::filesystem::path(database).filename().string();
  for (const std::string& selected : context.finder_selects(database)) {
    if (selected == name) continue;
    *refusal = Refuse(MessageLines()
                          .Prose("mdx: the finder would read the database name")
                          .Whole(database)
                          .Prose("as a pattern that also selects")
                          .Whole(selected + ";")
                          .Prose("rename the database or move it to a folder of its own")
                          .Lines());
    return false;
  }
  return true;
}

// The finder refuses a key word (or an alternative of one, between "/") of more than 31
// characters, and more than 16 patterns in all; mdx says so in its own words instead of the
// finder's usage screen.
bool WithinTheFindersLimits(std::span<const std::string> keywords, LaunchPlan* refusal) {
  int room = sft::kMaxPatterns;
  for (const std::string& keyword : keywords) {
    sft::Alternatives alternatives;
    const sft::SplitResult split = sft::SplitKeyword(keyword, room, alternatives);
    if (split == sft::SplitResult::kPatternTooLong) {
      *refusal =
          Refuse(MessageLines()
                     .Prose("mdx: the key word")
                     .Whole(Quoted(keyword))
                     .Prose("is too long: at most " + std::to_string(sft::kMaxPatternLength) +
                            " characters (each alternative between \"/\")")
                     .Lines());
      return false;
    }
    if (split == sft::SplitResult::kTooManyPatterns) {
      *refusal = Refuse(MessageLines()
                            .Prose("mdx: too many key words and alternatives: at most " +
                                   std::to_string(sft::kMaxPatterns) +
                                   " in all, counting each alternative between \"/\"")
                            .Lines());
      return false;
    }
    room -= alternatives.count;
  }
  return true;
}

bool IsOption(const std::string& keyword) {
  return !keyword.empty() && keyword.front() == '-';
}

// The options that stand alone as the only argument (besides -h).
bool IsOwnOption(const std::string& argument) {
  return argument == "--help" || argument == "--version" || argument == "--keywords";
}

LaunchPlan TakesNoKeyWord(const std::string& option) {
  return Refuse("mdx: " + option + " takes no key word (mdx --help tells more)\n");
}

// Every argument is a key word to search for: none begins with "--" (that is an option, of
// which mdx has only its own, alone), and none is empty, which would find every record.
bool OnlyKeyWords(std::span<const std::string> keywords, LaunchPlan* refusal) {
  for (const std::string& keyword : keywords) {
    if (IsOwnOption(keyword)) {
      *refusal = TakesNoKeyWord(keyword);
      return false;
    }
    if (keyword.rfind("--", 0) == 0) {
      *refusal = Refuse(MessageLines()
                            .Prose("mdx: unknown option")
                            .Whole(Shown(keyword))
                            .Prose("(the options are --help, --version and --keywords)")
                            .Lines());
      return false;
    }
    std::string_view word = sft::StripQuote(keyword);
    if (word.find_first_not_of(' ') == std::string_view::npos) {
      *refusal = Refuse("mdx: an empty key word would find every record; give a word to find\n");
      return false;
    }
  }
  return true;
}

// A file without a single record is no database to review key words against: the finder's
// own output tells what it is.
bool HoldsRecords(std::string_view text) {
  bool any = false;
  ForEachRecord(text, [&](const RecordColumns&) { any = true; });
  return any;
}

// A modern country code in any case that the database writes otherwise (NED or ned, which the
// pages call HOL): the database's code, when no record carries the typed one.
std::optional<RenamedCountry> AsDatabasesCountry(const std::string& code,
                                                 const DatabaseFields& fields) {
  if (fields.countries.count(code)) return std::nullopt;
  std::optional<RenamedCountry> renamed = DatabaseCountry(code);
  if (!renamed || !fields.countries.count(renamed->code)) return std::nullopt;
  return renamed;
}

// The key word as the finder finds its field alone (AsFieldValue), a modern country code as
// the database writes it, with a line in `notes` that says so; else `keyword` itself.
std::string InItsField(const std::string& typed, const std::string& keyword,
                       const DatabaseFields& fields, std::string_view database,
                       std::string* notes) {
  const std::string code = InCapitals(typed);
  if (std::optional<RenamedCountry> renamed = AsDatabasesCountry(code, fields)) {
    *notes += MessageLines()
                  .Prose("mdx: the database writes " + code + " (" + renamed->name + ") as " +
                         renamed->code + "; searching " + renamed->code)
                  .Lines();
    return CountryField(renamed->code);
  }
  return AsFieldValue(keyword, fields, database).value_or(keyword);
}

// The key words as the finder gets them (`searched`, in the typed order): an event named
// exactly ends in the blank of its column, a whole value of a field is searched in that field
// alone, a modern country code as the database writes it and a word that the source names
// other events by with their key words (unless `fields_alone` is false).
// Returns the lines for the error stream: one for each country code so replaced, and one for
// each key word that no record holds, with a hint (NoRecordNote).
std::string Review(std::span<const std::string> typed, std::string_view database,
                   std::vector<std::string>* searched, bool fields_alone) {
  const DatabaseFields fields = DatabaseFields::Of(database);
  std::string notes;
  for (size_t i = 0; i < searched->size(); ++i) {
    std::string& keyword = (*searched)[i];
    const std::string in_letters = keyword;
    keyword = AsExactEvent(keyword, database);
    if (fields_alone) keyword = InItsField(typed[i], keyword, fields, database, &notes);
    if (SomeLineHolds(database, keyword)) {
      // A word searched as typed may name other events too.
      if (fields_alone && keyword == in_letters && !fields.keywords.count(InCapitals(keyword))) {
        keyword = WithOtherEventsNamed(typed[i], keyword, database, &notes);
      }
      continue;
    }
    notes += NoRecordNote(typed[i], keyword, database, EventPages());
  }
  return notes;
}

// The line that says why the key words that name a field (where `fields` and `typed`
// differ) are searched as typed after all.
std::string AsTypedNote(std::span<const std::string> keywords, std::span<const std::string> fields,
                        std::span<const std::string> typed) {
  std::string words;
  for (size_t i = 0; i < keywords.size(); ++i) {
    if (fields[i] != typed[i]) words += (words.empty() ? "" : " ") + keywords[i];
  }
  return MessageLines()
      .Prose("mdx: no record holds the field")
      .Whole(Shown(words))
      .Prose("and the other key words; searching longer words and names too")
      .Lines();
}

// The key words as the finder gets them on the database's text (Review), with the lines for
// the error stream in `notes`. Fields searched with their columns take more of the finder's
// patterns; where they would take more than it has, the key words are searched as typed. So
// they are where only a name or a longer word holds them with the others (DRUT GUY, Guy Drut
// of France): the search of the fields would find nothing.
std::vector<std::string> Reviewed(std::span<const std::string> keywords, std::string_view text,
                                  const std::vector<std::string>& searched, std::string* notes) {
  std::vector<std::string> fields = searched;
  *notes = Review(keywords, text, &fields, true);
  std::vector<std::string> typed = searched;
  std::string typed_notes = Review(keywords, text, &typed, false);
  LaunchPlan unused;
  const bool fit = WithinTheFindersLimits(fields, &unused);
  if (fields == typed ||
      (fit && (SomeRecordHoldsAll(text, fields) || !SomeRecordHoldsAll(text, typed)))) {
    return fields;
  }
  *notes = typed_notes + (fit ? AsTypedNote(keywords, fields, typed) : "");
  return typed;
}

}  // namespace

std::string UsageText() {
  return R"(usage: mdx KEYWORD...      search the MEDALDEX database with 1 to 5 key words
       mdx                 open the help browser (mdxhelp)
       mdx --keywords      list every event key word of the database
       mdx --help | -h     print this text
       mdx --version       print the version

mdx prints every record that holds all the key words given. A record is one
medal won by one athlete at the Games the database holds (1896 to 1984 unless
it was built with later ones; mdx --version says which): the year, (S) or (W)
for Summer or Winter, the designator (-M- men, -W- women, -P- a woman/man pair,
-B- men and women together), the event key word, GOLD, SILVER or BRONZE, the
country code and the athlete. Case does not matter, and a key word is also
found inside longer words, but for a whole event key word, country code, medal
or year (SLALOM, slalom, tri, gold, 2000): that names the field alone, not
GIANT-SLALOM, the TRI of PATRICK nor 2000-M*TANDEM (a part of one, such as slal
or tr, is found in them all), unless only names or longer words hold it with
the other key words (drut guy is Guy Drut, not Guyana). Names may be typed with
their accents (mdx Zátopek): the database holds them without, and a letter
written two ways in ASCII is searched both ways (Bjørndalen finds BJORNDALEN
and BJOERNDALEN).

  mdx MARATHON 1972            the medals of the 1972 marathon
  mdx Frank Shorter            an athlete, the names in any order
  mdx -W- MARATHON 1984        the women's marathon of 1984
  mdx '-M- HEAVYWGT' 1964      the boxing heavyweights of 1964 (4 records)

HEAVYWGT is the boxing class alone, not the weight lifting (L- HEAVYWGT), judo
(J-HEAVYWGT) or wrestling (F-HEAVYWGT, G-HEAVYWGT) one; heavy finds them all.
A designator and key word as one phrase in quotes name one event, of men or of
women, as above: '-M- 400-M*FRSTYL' is not the relay 400-M*FRSTYL-R, nor
'-W- 500-M*KYK' the K-2 and K-4.

A key word that no record holds gets a note on the error stream: a sport's name
(boxing) or an event's (100m) lists its event key words, another word names the
event key words nearest to it (mdx heavyweight 1964 names HEAVYWGT and others).
A country code of today that the database writes otherwise is searched as the
database writes it, and mdx says so (NED is searched as HOL); so is a word that
the source names events by whose key words do not hold it (vault also finds
SIDEHORS-VLT, halfpipe the snowboard's SNOWBOARD-PIPE).

Quote a key word that holds characters the shell treats specially, such as the
parentheses of '(S)' and '500-M*KYK(2)', the blank of 'L- HEAVYWGT', or the *
of '100-M*DASH' (a file of a matching name would take its place):
  mdx '500-M*KYK(2)' 1984      mdx 'L- HEAVYWGT' 1984      mdx '(W)' 1980 USA

The years page of the help browser lists the Games 1896 to 1984 and also 1906,
which has no records: the source does not count those Games. On a database with
later Games it lists them too, and the main menu's F6 to F9 open pages of the
event key words that no other page lists.

mdx --keywords lists every event key word with its designators, years and
records, marking those that the help browser's pages of the main events list.

MDX_DATABASE names a database file to search in place of the installed one.
)";
}

std::vector<std::string> DefaultDatabaseLocations(const std::string& program_folder,
                                                  const std::string& installed_database) {
  std::filesystem::path prefix = std::filesystem::path(program_folder).parent_path();
  std::vector<std::string> locations = {(prefix / "share/medaldex/MEDALDEX.TXT").string()};
  if (!installed_database.empty() && installed_database != locations[0]) {
    locations.push_back(installed_database);
  }
  return locations;
}

LaunchPlan PlanLaunch(std::span<const std::string> keywords, const LaunchContext& context) {
  LaunchPlan plan;
  if (!keywords.empty()) {
    const std::string& first = keywords.front();
    bool help = first == "--help" || first == "-h";
    if (help || IsOwnOption(first)) {
      if (keywords.size() > 1) return TakesNoKeyWord(first);
      if (help) {
        plan.output = UsageText();
        return plan;
      }
      if (first == "--version") {
        plan.output = "mdx (MEDALDEX) " + context.version + "\n" + DatabaseLine(context);
        return plan;
      }
      plan.database = FindDatabase(context, &plan);
      if (plan.database.empty()) return plan;
      plan.list_keywords = true;
      return plan;
    }
  }
  if (keywords.empty()) {
    plan.run = true;
    plan.program = context.program_folder + "/mdxhelp";
    plan.argv = {"mdxhelp"};
    // The browser shows what the database holds beyond its own pages; without a database it
    // shows its pages alone.
    LaunchPlan ignored;
    plan.database = FindDatabase(context, &ignored);
    if (!plan.database.empty()) plan.argv.push_back(plan.database);
    return plan;
  }
  if (!OnlyKeyWords(keywords, &plan)) return plan;
  if (keywords.size() > kMaxKeywords) {
    return Refuse(MessageLines()
                      .Prose("mdx: at most " + std::to_string(kMaxKeywords) + " key words, " +
                             std::to_string(keywords.size()) +
                             " given (mdx alone opens the help browser)")
                      .Lines());
  }
  std::vector<std::string> searched;
  for (const std::string& keyword : keywords) searched.push_back(InDatabaseLetters(keyword));
  if (!WithinTheFindersLimits(searched, &plan)) return plan;
  std::string database = FindDatabase(context, &plan);
  if (database.empty() || !SelectsOnlyItself(database, context, &plan)) return plan;
  if (context.read_database) {
    std::optional<std::string> text = context.read_database(database);
    if (text && HoldsRecords(*text)) searched = Reviewed(keywords, *text, searched, &plan.notes);
  }

  // The finder reads arguments with a leading "-" as options up to the first key word. The
  // line AND does not depend on the order, so a key word without one goes first; when all
  // have one, a leading quote makes the first a key word (the finder removes the quote).
  auto plain = std::find_if(searched.begin(), searched.end(),
                            [](const std::string& k) { return !IsOption(k); });
  if (IsOption(searched.front())) {
    if (plain != searched.end()) {
      std::rotate(searched.begin(), plain, plain + 1);
    } else {
      searched.front() = "\"" + searched.front();
    }
  }
  if (!WithinTheFindersLimits(searched, &plan)) return plan;

  plan.run = true;
  plan.database = database;
  plan.program = context.program_folder + "/sft";
  plan.argv = {"sft", "-a"};
  plan.argv.insert(plan.argv.end(), searched.begin(), searched.end());
  plan.argv.push_back(database);
  return plan;
}

}  // namespace mdx
