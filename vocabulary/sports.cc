/*
 * Turns a sport's name, as someone might type it, into the key words of its events. SportKeywords
 * reduces the name to bare letters and digits, walks the constant discipline table from top to
 * bottom, and merges the event map's key words for each row that Names accepts. A row fits by its
 * sport, its discipline or its page section, so one name can gather several disciplines and both
 * seasons.
 */
#include "vocabulary/sports.h"

#include <algorithm>

#include "vocabulary/event_map.h"

namespace mdx {
namespace {

// Each discipline of the source with the source's name of its sport.
struct Discipline {
  char season;
  const char* sport;
  // Goes unchanged to DisciplineKeywords and SectionHeadingFor, so it has to keep the event map's
  // spelling, abbreviations included ("Wrestling Gre-R").
  const char* discipline;
};

// Row order sets the order of the key words SportKeywords returns. A discipline without a row here
// cannot be found by any name.
constexpr Discipline kDisciplines[] = {
    {'S', "Aquatics", "Diving"},
    {'S', "Aquatics", "Marathon swimming"},
    {'S', "Aquatics", "Swimming"},
    {'S', "Aquatics", "Synchronized S."},
    {'S', "Aquatics", "Synchronized Swimming"},
    {'S', "Aquatics", "Water Polo"},
    {'S', "Aquatics", "Water polo"},
    {'S', "Archery", "Archery"},
    {'S', "Athletics", "Athletics"},
    {'S', "Badminton", "Badminton"},
    {'S', "Baseball", "Baseball"},
    {'S', "Basketball", "Basketball"},
    {'S', "Basque Pelota", "Basque Pelota"},
    {'S', "Boxing", "Boxing"},
    {'S', "Canoe", "Canoe Slalom"},
    {'S', "Canoe", "Canoe Sprint"},
    {'S', "Canoe / Kayak", "Canoe / Kayak F"},
    {'S', "Canoe / Kayak", "Canoe / Kayak S"},
    {'S', "Cricket", "Cricket"},
    {'S', "Croquet", "Croquet"},
    {'S', "Cycling", "BMX"},
    {'S', "Cycling", "Cycling BMX"},
    {'S', "Cycling", "Cycling Road"},
    {'S', "Cycling", "Cycling Track"},
    {'S', "Cycling", "Mountain Bike"},
    {'S', "Equestrian", "Dressage"},
    {'S', "Equestrian", "Eventing"},
    {'S', "Equestrian", "Jumping"},
    {'S', "Equestrian", "Vaulting"},
    {'S', "Fencing", "Fencing"},
    {'S', "Football", "Football"},
    {'S', "Golf", "Golf"},
    {'S', "Gymnastics", "Artistic G."},
    {'S', "Gymnastics", "Gymnastics Artistic"},
    {'S', "Gymnastics", "Gymnastics Rhythmic"},
    {'S', "Gymnastics", "Rhythmic G."},
    {'S', "Gymnastics", "Trampoline"},
    {'S', "Handball", "Handball"},
    {'S', "Hockey", "Hockey"},
    {'S', "Ice Hockey", "Ice Hockey"},
    {'S', "Jeu de paume", "Jeu de Paume"},
    {'S', "Judo", "Judo"},
    {'S', "Lacrosse", "Lacrosse"},
    {'S', "Modern Pentathlon", "Modern Pentath."},
    {'S', "Modern Pentathlon", "Modern Pentathlon"},
    {'S', "Polo", "Polo"},
    {'S', "Rackets", "Rackets"},
    {'S', "Roque", "Roque"},
    {'S', "Rowing", "Rowing"},
    {'S', "Rugby", "Rugby"},
    {'S', "Sailing", "Sailing"},
    {'S', "Shooting", "Shooting"},
    {'S', "Skating", "Figure skating"},
    {'S', "Softball", "Softball"},
    {'S', "Table Tennis", "Table Tennis"},
    {'S', "Taekwondo", "Taekwondo"},
    {'S', "Tennis", "Tennis"},
    {'S', "Triathlon", "Triathlon"},
    {'S', "Tug of War", "Tug of War"},
    {'S', "Volleyball", "Beach Volleyball"},
    {'S', "Volleyball", "Beach volley."},
    {'S', "Volleyball", "Volleyball"},
    {'S', "Water Motorsports", "Water Motorspor"},
    {'S', "Weightlifting", "Weightlifting"},
    {'S', "Wrestling", "Wrestling Free."},
    {'S', "Wrestling", "Wrestling Freestyle"},
    {'S', "Wrestling", "Wrestling Gre-R"},
    {'W', "Biathlon", "Biathlon"},
    {'W', "Bobsleigh", "Bobsleigh"},
    {'W', "Bobsleigh", "Skeleton"},
    {'W', "Curling", "Curling"},
    {'W', "Ice Hockey", "Ice Hockey"},
    {'W', "Luge", "Luge"},
    {'W', "Skating", "Figure skating"},
    {'W', "Skating", "Short Track Speed Skating"},
    {'W', "Skating", "Speed skating"},
    {'W', "Skiing", "Alpine Skiing"},
    {'W', "Skiing", "Cross Country Skiing"},
    {'W', "Skiing", "Freestyle Skiing"},
    {'W', "Skiing", "Nordic Combined"},
    {'W', "Skiing", "Ski Jumping"},
    {'W', "Skiing", "Snowboard"},
};

// The sport of a section heading ("Summer Games - Track and Field" gives "Track and Field");
// the Summer Games' "Other" page is no sport.
std::string_view SectionSport(const char* heading) {
  // A string_view must not be built from a null pointer, so a sport without a page section leaves
  // here with an empty name.
  if (heading == nullptr) return {};
  std::string_view sport = heading;
  size_t dash = sport.find(" - ");
  // The separator is three characters long: in "Summer Games - Track and Field" it starts at 12,
  // so the sport starts at 15. A heading without it is taken whole.
  sport = dash == std::string_view::npos ? sport : sport.substr(dash + 3);
  return sport == "Other" ? std::string_view() : sport;
}

// `wanted` must already be in comparable form and not empty: a missing section also compares as
// "", and would match.
bool Names(const std::string& wanted, const Discipline& d) {
  return wanted == ComparableName(d.sport) || wanted == ComparableName(d.discipline) ||
         wanted == ComparableName(SectionSport(SectionHeadingFor(d.season, d.discipline)));
}

}  // namespace

std::optional<std::vector<std::string>> SportKeywords(std::string_view name) {
  const std::string wanted = ComparableName(name);
  if (wanted.empty()) return std::nullopt;
  std::optional<std::vector<std::string>> keywords;
  for (const Discipline& d : kDisciplines) {
    if (!Names(wanted, d)) continue;
    // Created at the first fitting row, so a known sport without key words gives an empty list,
    // while an unknown name gives nothing.
    if (!keywords) keywords.emplace();
    for (const std::string& keyword : DisciplineKeywords(d.season, d.discipline)) {
      // Rows can share key words: "ice hockey" fits a summer and a winter row, both with
      // ICE-HOCKEY. The first occurrence keeps its place.
      if (std::find(keywords->begin(), keywords->end(), keyword) == keywords->end()) {
        keywords->push_back(keyword);
      }
    }
  }
  return keywords;
}

}  // namespace mdx
