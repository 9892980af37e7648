/*
 * Turns a typed key word into forms the finder can match, tests them on the database's text, and
 * words the hint when nothing matches. The launcher first has accented letters put into ASCII,
 * then lets AsExactEvent add a closing blank and asks SomeLineHolds whether the result is found. A
 * hit may gain alternatives from WithOtherEventsNamed; a miss goes to NoRecordNote, which tries
 * sports, then events by name, then the nearest key words by edit distance. SomeRecordHoldsAll
 * judges the key words together. No state is kept between calls: functions that need records walk
 * the text again.
 */
#include "launcher/keyword_review.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

#include "finder/base/bounds.h"
#include "finder/query/keywords.h"
#include "launcher/field_search.h"
#include "launcher/message_lines.h"
#include "vocabulary/database_text.h"
#include "vocabulary/event_map.h"
#include "vocabulary/sports.h"
#include "vocabulary/transliterate.h"

namespace mdx {
namespace {

char Folded(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Folded(x) == Folded(y); });
}

// Without the cast, bytes of 0x80 and up would be negative where char is signed, and accented text
// would pass as ASCII.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The finder's comparison of one pattern at one place: case ignored, "." for any character.
bool MatchesAt(std::string_view text, size_t at, std::string_view pattern) {
  // There is no bounds check here: the caller must make sure that at + pattern.size() stays within
  // text.
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = text[at + i];
    // A line end matches nothing, not even ".", so a pattern cannot run from one record into the
    // next.
    if (c == '\r' || c == '\n') return false;
    if (pattern[i] != '.' && Folded(pattern[i]) != Folded(c)) return false;
  }
  return true;
}

bool TextHolds(std::string_view text, std::string_view pattern) {
  if (pattern.empty() || pattern.size() > text.size()) return false;
  for (size_t at = 0; at + pattern.size() <= text.size(); ++at) {
    if (MatchesAt(text, at, pattern)) return true;
  }
  return false;
}

// Levenshtein distance with case ignored, kept in one row: before pass i, row[j] is the cost of
// turning the first i - 1 letters of a into the first j of b. CURLNG against CURLING ends at 1,
// the missing I.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old value must be read before row[j] is overwritten, as it becomes the next column's
      // diagonal.
      size_t above = row[j];
      size_t change = diagonal + (Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, change});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Near enough to name: fewer edits than three fifths of the longer word.
bool Near(size_t distance, std::string_view a, std::string_view b) {
  // Multiplying out avoids rounding: 5 edits in 10 letters pass (25 < 30), 6 do not (30 < 30).
  return distance * 5 < std::max(a.size(), b.size()) * 3;
}

// The event key word of a phrase that begins with a designator and a blank ("-M- HEAVYWGT"
// gives "HEAVYWGT"), with its designator; nothing for another phrase.
std::optional<std::pair<std::string_view, std::string_view>> DesignatedEvent(
    std::string_view phrase) {
  static constexpr std::string_view kDesignators[] = {"-M-", "-W-", "-P-", "-B-"};
  // Five characters are the least: designator, blank and one letter. The views returned point into
  // phrase, which must outlive them.
  if (phrase.size() < 5 || phrase[3] != ' ') return std::nullopt;
  std::string_view designator = phrase.substr(0, 3);
  if (std::none_of(std::begin(kDesignators), std::end(kDesignators),
                   [&](std::string_view d) { return SameFolded(d, designator); })) {
    return std::nullopt;
  }
  return std::make_pair(designator, phrase.substr(4));
}

}  // namespace

std::string InDatabaseLetters(const std::string& keyword) {
  if (IsAscii(keyword)) return keyword;
  // Each spelling is one pattern of the finder's 16; four leave room for the other key words.
  constexpr size_t kMostSpellings = 4;
  // Text with a "/" or quote of its own gets one spelling only, since joining further spellings of
  // the whole with "/" would mix them with the typed alternatives.
  const bool own_syntax = keyword.find_first_of("/\"") != std::string::npos;
  std::vector<std::string> spellings =
      AsciiSpellings(keyword, own_syntax ? size_t{1} : kMostSpellings);
  if (spellings.empty()) return keyword;
  std::string searched = spellings[0];
  for (size_t i = 1; i < spellings.size(); ++i) {
    // A second form that makes the word longer than the finder takes is left out.
    if (spellings[i].size() <= sft::kMaxPatternLength) searched += "/" + spellings[i];
  }
  return searched;
}

std::string AsExactEvent(const std::string& keyword, std::string_view database) {
  auto designated = DesignatedEvent(keyword);
  // The added blank counts toward the pattern length, so a phrase already at the limit stays as it
  // is.
  if (!designated || keyword.size() >= sft::kMaxPatternLength || keyword.back() == ' ') {
    return keyword;
  }
  std::string_view designator = designated->first;
  std::string_view event = designated->second;
  bool held = false;
  // Both columns must match in full: -W- 500-M*KY names no event where only 500-M*KYK is held.
  ForEachRecord(database, [&](const RecordColumns& record) {
    held = held || (SameFolded(record.designator, designator) && SameFolded(record.keyword, event));
  });
  return held ? keyword + " " : keyword;
}

std::string WithOtherEventsNamed(std::string_view typed, const std::string& searched,
                                 std::string_view database, std::string* note) {
  constexpr size_t kMostOthers = 4;
  if (searched.find_first_of("/\"") != std::string::npos) return searched;
  // A name with a digit stands for every event whose name begins with it; a year or a distance
  // typed is found by its digits already.
  if (searched.find_first_of("0123456789") != std::string::npos) return searched;
  const std::vector<std::string> named = KeywordsOfEventsNamed(typed);
  if (named.empty()) return searched;
  std::set<std::string, std::less<>> held;
  ForEachRecord(database, [&](const RecordColumns& record) { held.emplace(record.keyword); });
  std::vector<std::string> others;
  for (const std::string& keyword : named) {
    if (SameFolded(keyword, searched)) return searched;
    // The finder already finds a key word that contains the searched word, so only held ones that
    // lack it are added, as SNOWBOARD-PIPE is for halfpipe.
    if (held.count(keyword) && !HoldsFolded(keyword, searched)) others.push_back(keyword);
  }
  // Past the limit the list is dropped whole, not cut to four.
  if (others.empty() || others.size() > kMostOthers) return searched;
  std::string alternatives = searched;
  for (const std::string& keyword : others) alternatives += "/" + keyword;
  *note += MessageLines()
               .Prose("mdx: searching also the events the source names")
               .Whole(Quoted(typed) + ":")
               .List(others)
               .Lines();
  return alternatives;
}

bool SomeLineHolds(std::string_view database, std::string_view keyword) {
  sft::Alternatives alternatives;
  if (sft::SplitAlternatives(sft::StripQuote(keyword), sft::kMaxPatterns, alternatives) !=
      sft::SplitResult::kOk) {
    return false;
  }
  for (int i = 0; i < alternatives.count; ++i) {
    std::string_view pattern(alternatives.text[i], static_cast<size_t>(alternatives.lengths[i]));
    if (TextHolds(database, pattern)) return true;
  }
  return false;
}

bool SomeRecordHoldsAll(std::string_view database, std::span<const std::string> keywords) {
  std::vector<std::vector<std::string>> terms;
  for (const std::string& keyword : keywords) {
    sft::Alternatives alternatives;
    if (sft::SplitKeyword(keyword, sft::kMaxPatterns, alternatives) != sft::SplitResult::kOk) {
      return false;
    }
    std::vector<std::string>& term = terms.emplace_back();
    for (int i = 0; i < alternatives.count; ++i) {
      // The patterns are copied because alternatives ends with this pass, while terms is read
      // after the loop.
      term.emplace_back(alternatives.text[i], static_cast<size_t>(alternatives.lengths[i]));
    }
  }
  // HoldsFolded takes a period literally, unlike MatchesAt: L.PES finds LOPES in SomeLineHolds but
  // not here.
  auto holds = [](std::string_view line, const std::string& pattern) {
    return !pattern.empty() && HoldsFolded(line, pattern);
  };
  bool found = false;
  // Every key word needs one of its alternatives in the same line; with no key words at all, any
  // record would do.
  ForEachRecord(database, [&](const RecordColumns& record) {
    found = found || std::all_of(terms.begin(), terms.end(), [&](const auto& term) {
              return std::any_of(term.begin(), term.end(),
                                 [&](const std::string& p) { return holds(record.line, p); });
            });
  });
  return found;
}

std::vector<std::string> EventKeywordsInPageOrder(std::string_view database,
                                                  std::span<const KeywordPage> pages) {
  std::set<std::string> held;
  ForEachRecord(database, [&](const RecordColumns& record) { held.emplace(record.keyword); });
  std::vector<std::string> order;
  std::set<std::string> listed;
  for (const KeywordPage& page : pages) {
    for (const KeywordSection& section : page.sections) {
      for (const KeywordCell& cell : section.cells) {
        // A key word on several pages keeps its first place only, and one without records is left
        // out.
        if (held.count(cell.keyword) && listed.insert(cell.keyword).second) {
          order.push_back(cell.keyword);
        }
      }
    }
  }
  for (const std::string& keyword : held) {
    if (!listed.count(keyword)) order.push_back(keyword);
  }
  return order;
}

std::vector<std::string> NearestEventKeywords(std::string_view typed, std::string_view database,
                                              std::span<const KeywordPage> pages, size_t count) {
  // The order ties are named in: the pages', then the others'.
  const std::vector<std::string> order = EventKeywordsInPageOrder(database, pages);

  // A phrase of a designator and an event is compared by its event ("-M- HEAVYWEIGHT").
  if (auto designated = DesignatedEvent(typed)) typed = designated->second;
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  std::vector<std::pair<size_t, size_t>> ranked;  // distance, place in `order`
  for (size_t i = 0; i < order.size(); ++i) {
    size_t distance = EditDistance(typed, order[i]);
    if (Near(distance, typed, order[i])) ranked.emplace_back(distance, i);
  }
  // Pairs sort by distance first and then by place in order, which settles ties.
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> nearest;
  // Those much farther than the nearest are no likely meaning beside it.
  constexpr size_t kFartherThanNearest = 3;
  for (size_t i = 0; i < ranked.size() && i < count; ++i) {
    // heavyweight is 3 edits from HEAVYWGT, 5 from J-HEAVYWGT and 6 from LT-HEAVYWGT; with the
    // nearest at 3, those up to 6 stay. The sorting lets the loop stop at the first one beyond.
    if (ranked[i].first > ranked[0].first + kFartherThanNearest) break;
    nearest.push_back(order[ranked[i].second]);
  }
  return nearest;
}

std::string NoRecordNote(std::string_view typed, std::string_view searched,
                         std::string_view database, std::span<const KeywordPage> pages) {
  constexpr size_t kNamed = 5;
  const std::string quoted = Quoted(typed);
  auto no_record = [&](bool more) {
    return MessageLines().Prose("mdx: no record holds").Whole(quoted + (more ? ";" : ""));
  };
  std::optional<std::vector<std::string>> named = SportKeywords(typed);
  if (!named) {
    std::vector<std::string> events = KeywordsOfEventsNamed(typed);
    // An empty answer leaves named unset, so the word falls through to the nearest key words.
    if (!events.empty()) named = std::move(events);
  }
  if (!named) {
    // The searched form is compared, not the typed one, because its accents are already in ASCII;
    // a leading quote left on would count as an edit.
    std::vector<std::string> nearest =
        NearestEventKeywords(sft::StripQuote(searched), database, pages, kNamed);
    if (nearest.empty()) return no_record(false).Lines();
    return no_record(true).Prose("nearest event key words:").List(nearest).Lines();
  }
  // A sport or event by name: the key words of the database it stands for, in page order.
  std::vector<std::string> held;
  // Walking the database's key words rather than named gives page order and drops those without
  // records.
  for (const std::string& keyword : EventKeywordsInPageOrder(database, pages)) {
    if (std::find(named->begin(), named->end(), keyword) != named->end()) held.push_back(keyword);
  }
  if (held.empty()) {
    return no_record(true)
        .Prose("the Games " + GamesHeld(database) + " have no")
        .Whole(Shown(typed))
        .Lines();
  }
  return no_record(true)
      .Prose("the event key words of")
      .Whole(Shown(typed) + ":")
      .List(held)
      .Lines();
}

}  // namespace mdx
