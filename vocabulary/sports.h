// The sports as a fan names them: by the source's name of the sport or of one of its
// disciplines ("Aquatics", "Swimming", "Wrestling") or by the heading of the help pages'
// section that lists its events ("Track and Field", "Yachting"), with the event key words the
// map gives the sport's events. Plain data, read by the launcher's hints.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdx {

// The event key words of the sport or sports that `name` names, compared as ComparableName
// (event_map.h) compares names, in the map's order, each once ("boxing" gives LT-FLYWGT,
// FLYWGT ...; "wrestling" the freestyle and the Greco-Roman classes); nothing for a name of no
// sport.
std::optional<std::vector<std::string>> SportKeywords(std::string_view name);

}  // namespace mdx
