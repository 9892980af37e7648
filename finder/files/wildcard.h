// File-name patterns with "?" and "*", matched against a name's base and extension apart.
#pragma once

#include <string_view>

namespace sft {

// Pattern and name are split at their last dot into a base and an extension, and each part
// is matched on its own without regard to ASCII case: "?" matches one character, or nothing
// at the end of the part; "*" matches the rest of the part and what follows it there is
// ignored. A pattern without a dot whose base ends in "*" matches the rest of the whole name.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace sft
