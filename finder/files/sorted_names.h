// Names sorted by byte value, as std::sort sorts strings, for listings of many thousands.
#pragma once

#include <string>
#include <vector>

namespace sft {

// Sorts `names` by byte value (each byte unsigned; a name before every longer one it begins).
// The sort orders small keys, eight bytes of each name as one number (the first eight after
// what every name begins with) and its place, a byte at a time, and compares two names whole
// only where those bytes are equal; each name is moved once, to its place at the end.
void SortByByteValue(std::vector<std::string>& names);

}  // namespace sft
