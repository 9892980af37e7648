// What mdx makes of a key word as a fan types it, before the finder sees it: letters with
// accents in the database's ASCII, an event named exactly, and a hint when no record holds a
// key word. All of it reads the database's text; none of it changes what a record holds.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/vocabulary_tables.h"

namespace mdx {

// The key word with accented letters in the ASCII capitals the database holds ("Zátopek"
// searches for ZATOPEK), and a letter with two usual ASCII forms in both, as alternatives
// ("Bjørndalen" searches for BJORNDALEN/BJOERNDALEN; at most four spellings). A key word of
// ASCII alone, one that is not UTF-8 or holds a character without an ASCII form, and one with
// a "/" or a quote of its own, are kept as typed, but for the letters' first forms.
std::string InDatabaseLetters(const std::string& keyword);

// The line, or lines of at most 79 columns, for the error stream about a key word that no
// record holds (`typed` as typed, `searched` as the finder gets it): a sport's name, or an
// event's as the source names it, gets the event key words of the database that it stands
// for; any other word the event key words nearest to it (NearestEventKeywords).
std::string NoRecordNote(std::string_view typed, std::string_view searched,
                         std::string_view database, std::span<const KeywordPage> pages);

// A designator and an event key word ("-M- 400-M*FRSTYL") are one event, but the finder would
// also find the longer key words that begin with it ("-M- 400-M*FRSTYL-R"). When the database
// has that event, the phrase gets the blank that ends every key word in its fixed column, and
// so names the event alone; anything else comes back unchanged.
std::string AsExactEvent(const std::string& keyword, std::string_view database);

// A word that the source names events by, where the key words of some of those events do not
// hold it ("halfpipe": the snowboard's Half-Pipe is SNOWBOARD-PIPE), also searches those key
// words, as alternatives ("halfpipe/SNOWBOARD-PIPE"), and `note` gets the line that says so.
// `searched` comes back unchanged for an event key word of the database, a word with a digit
// (1980, 1500), alternatives or a quote of its own, and a name that stands for more than four
// key words.
std::string WithOtherEventsNamed(std::string_view typed, const std::string& searched,
                                 std::string_view database, std::string* note);

// Whether some line of the database holds the key word as the finder finds it: case ignored,
// "." for any character, any one of its alternatives between "/", a leading quote removed.
bool SomeLineHolds(std::string_view database, std::string_view keyword);

// Up to `count` event key words of the database's records nearest to `typed` (the event of a
// designator phrase such as "-M- HEAVYWEIGHT") by edit distance, case ignored, ties in the order of
// the help pages (key words on no page after them, in byte order). Only key words near enough to be
// a likely meaning are named: near the typed word, and not much farther than the nearest.
// Whether some record holds every one of the key words as the finder's line AND finds them:
// case ignored, any of a key word's alternatives, a period as a period.
bool SomeRecordHoldsAll(std::string_view database, std::span<const std::string> keywords);

// Every event key word of the database's records, those of the pages first in page order,
// then the others in byte order.
std::vector<std::string> EventKeywordsInPageOrder(std::string_view database,
                                                  std::span<const KeywordPage> pages);

std::vector<std::string> NearestEventKeywords(std::string_view typed, std::string_view database,
                                              std::span<const KeywordPage> pages, size_t count);

}  // namespace mdx
