// The event map: which key word the database files each event of the source under. The
// source names an event by season, discipline, gender and its own event name ("Athletics",
// "Men", "Marathon"); the database names it by a key word of the browser's pages where one
// describes the event ("MARATHON"), else by a key word of the same style made for it here.
// Whether a key word is listed or new is not recorded here: the builder looks it up in the
// browser's tables, so those stay the one list of the vocabulary.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdx {

struct SourceEvent {
  char season = 'S';       // 'S' Summer Games (summer.csv), 'W' Winter Games (winter.csv)
  std::string discipline;  // "Athletics", "Wrestling Free.", "Canoe / Kayak F"
  std::string gender;      // "Men" or "Women": the source's category of the event
  std::string event;       // "Marathon", "- 48KG (Light-Flyweight)"

  auto operator<=>(const SourceEvent&) const = default;
};

// How the records of an event are designated, beyond the source's gender.
enum class Pairing {
  kByGender,  // -M- or -W-, from the source's gender
  kPairs,     // -P-: a woman/man team
  kBoth,      // -B-: men and women compete together
  kOpen,      // -M-: an open event (sailing, the open shooting events), which the pages list
              // as the men's; a woman in its field carries -M- like every other medallist
};

struct EventMapping {
  std::string keyword;
  Pairing pairing = Pairing::kByGender;
};

// The key word of a source event at the Games of `year` (a name may stand for other events in
// other years), or nothing when the map does not know the event (the builder reports that as
// an error for any event it has to write).
std::optional<EventMapping> MapSourceEvent(const SourceEvent& event, int year);

// Every key word the map gives an event of this discipline, in the map's order, each once
// ("Taekwondo" gives TKD-49KG, TKD-57KG ...).
std::vector<std::string> DisciplineKeywords(char season, std::string_view discipline);

// Every key word the map gives an event that the source names so, compared without regard to
// case and with letters and digits alone ("high jump" gives HIGH-JUMP and EQ-HI-JUMP); a name
// that holds a digit also stands for the events whose name begins with it as a word ("100m"
// gives 100-M*DASH, 100-M*FRSTYL ...). A name without a digit that the source gives events of
// more than three disciplines ("Individual", "Team") names none. In the map's order, each once.
std::vector<std::string> KeywordsOfEventsNamed(std::string_view name);

// A name as the names of sports and events are compared: its ASCII letters in lower case and
// its digits, nothing else ("Wrestling Gre-R" gives "wrestlinggrer").
std::string ComparableName(std::string_view name);

// The heading of the browser's page section that an event of this discipline belongs with
// ("Summer Games - Track and Field"), used to place events with new key words among the
// listed ones; nullptr when the pages have no section for the sport.
const char* SectionHeadingFor(char season, std::string_view discipline);

}  // namespace mdx
