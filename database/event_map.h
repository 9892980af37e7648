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

// The heading of the browser's page section that an event of this discipline belongs with
// ("Summer Games - Track and Field"), used to place events with new key words among the
// listed ones; nullptr when the pages have no section for the sport.
const char* SectionHeadingFor(char season, std::string_view discipline);

}  // namespace mdx
