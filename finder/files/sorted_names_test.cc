#include "finder/files/sorted_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace sft {
namespace {

// The order std::sort gives, for names that differ only past their eighth byte, that end
// inside it, that begin one another, that all begin alike, and that hold bytes of 128 and
// above.
TEST(SortByByteValue, SameOrderAsSortingTheStrings) {
  std::mt19937 random(1912);
  const std::string alphabet = "aAbz09._-\x7f\x80\xe9\xff";
  for (const std::size_t count : {0, 1, 2, 3, 17, 1000, 20000, 5000}) {
    const bool alike = count == 5000;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
      std::string name = alike || random() % 2 ? "part0000" : "";
      const std::size_t length = random() % 14;
      for (std::size_t j = 0; j < length; ++j) name += alphabet[random() % alphabet.size()];
      if (name.empty()) name += 'x';
      names.push_back(name);
      // Some names a second time, and some that begin another.
      if (random() % 8 == 0) names.push_back(name);
      if (random() % 8 == 0) names.push_back(name.substr(0, name.size() / 2 + 1));
    }
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    // As listed, and listed in order or in reverse order: every name moves to its place
    // along the cycles of places those make, one long cycle, none, or many of two.
    std::vector<std::string> reversed(expected.rbegin(), expected.rend());
    for (std::vector<std::string>* listed : {&names, &expected, &reversed}) {
      std::vector<std::string> sorted = *listed;
      SortByByteValue(sorted);
      EXPECT_EQ(sorted, expected) << count << " names";
    }
  }
}

}  // namespace
}  // namespace sft
