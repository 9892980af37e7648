#include "finder/files/sorted_names.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sft {

namespace {

constexpr std::size_t kHeadBytes = sizeof(std::uint64_t);

// The eight bytes of a name from `from` on as one number whose order is theirs, zeros after a
// shorter name.
std::uint64_t HeadOf(const std::string& name, std::size_t from) {
  std::uint64_t head = 0;
  for (std::size_t i = from; i < from + kHeadBytes; ++i) {
    head <<= 8;
    if (i < name.size()) head |= static_cast<unsigned char>(name[i]);
  }
  return head;
}

// The length of the bytes that every name begins with.
std::size_t CommonPrefixLength(const std::vector<std::string>& names) {
  if (names.empty()) return 0;
  std::size_t common = names[0].size();
  for (const std::string& name : names) {
    std::size_t i = 0;
    while (i < common && i < name.size() && name[i] == names[0][i]) ++i;
    common = i;
  }
  return common;
}

struct SortKey {
  std::uint64_t head;
  std::size_t at;
};

// Sorts the keys by their heads, a byte at a time from the last (a radix sort, which keeps
// the order of equal heads): a byte that every head has alike is passed over.
void SortByHead(std::vector<SortKey>& keys) {
  std::vector<SortKey> moved(keys.size());
  for (unsigned shift = 0; shift < 8 * kHeadBytes; shift += 8) {
    std::size_t starts[257] = {};
    for (const SortKey& key : keys) ++starts[((key.head >> shift) & 0xff) + 1];
    if (std::find(std::begin(starts), std::end(starts), keys.size()) != std::end(starts)) continue;
    for (std::size_t b = 1; b < 257; ++b) starts[b] += starts[b - 1];
    for (const SortKey& key : keys) moved[starts[(key.head >> shift) & 0xff]++] = key;
    keys.swap(moved);
  }
}

// Moves every name to the place of its key: the name at keys[i].at goes to i. Each cycle of
// places is followed round, one name held aside, so that no second vector of the names is
// made (fresh memory, a page fault every 4 KiB of it).
void PutInPlaces(std::vector<SortKey>& keys, std::vector<std::string>& names) {
  for (std::size_t start = 0; start < keys.size(); ++start) {
    if (keys[start].at == start) continue;
    std::string held = std::move(names[start]);
    std::size_t to = start;
    while (keys[to].at != start) {
      const std::size_t from = keys[to].at;
      names[to] = std::move(names[from]);
      keys[to].at = to;
      to = from;
    }
    names[to] = std::move(held);
    keys[to].at = to;
  }
}

}  // namespace

void SortByByteValue(std::vector<std::string>& names) {
  // Names of one listing often begin alike ("part0001.log", "part0002.log"): the keys are the
  // bytes after what they all begin with.
  const std::size_t from = CommonPrefixLength(names);
  std::vector<SortKey> keys(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) keys[i] = {HeadOf(names[i], from), i};
  SortByHead(keys);
  // Equal heads leave a name that ended inside them equal to no other (a name holds no NUL),
  // so the whole names decide among them.
  for (std::size_t run = 0; run < keys.size();) {
    std::size_t end = run + 1;
    while (end < keys.size() && keys[end].head == keys[run].head) ++end;
    if (end - run > 1) {
      std::sort(keys.begin() + static_cast<std::ptrdiff_t>(run),
                keys.begin() + static_cast<std::ptrdiff_t>(end),
                [&names](const SortKey& a, const SortKey& b) { return names[a.at] < names[b.at]; });
    }
    run = end;
  }
  PutInPlaces(keys, names);
}

}  // namespace sft
