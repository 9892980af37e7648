/*
 * Tables of key codes and characters are run through the three translation functions, and the
 * resulting bytes are compared. They cover ordinary keys, the starts of the function-key groups
 * and inputs without a PC counterpart.
 */
#include "browser/key_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

namespace mdx {
namespace {

// Copies just the count bytes in use, so a comparison also checks whether the key is a character
// or an extended one.
std::vector<int> Bytes(const PcKey& key) {
  return std::vector<int>(key.bytes, key.bytes + key.count);
}

TEST(KeyMapTest, DecodedKeys) {
  struct Case {
    int key_code;
    std::vector<int> bytes;
  };
  // KEY_F(40) falls in the hole between the Ctrl group, which ends at 36, and the Alt group, which
  // starts at 49.
  const Case kCases[] = {
      {KEY_F(1), {0, 59}},
      {KEY_F(10), {0, 68}},
      {KEY_F(11), {0, 133}},
      {KEY_F(13), {0, 84}},
      {KEY_F(25), {0, 94}},
      {KEY_F(49), {0, 104}},
      {KEY_PPAGE, {0, 73}},
      {KEY_NPAGE, {0, 81}},
      {KEY_UP, {0, 72}},
      {KEY_LEFT, {0, 75}},
      {KEY_RIGHT, {0, 77}},
      {KEY_DOWN, {0, 80}},
      {KEY_HOME, {0, 71}},
      {KEY_END, {0, 79}},
      {KEY_IC, {0, 82}},
      {KEY_DC, {0, 83}},
      {KEY_ENTER, {13}},
      {KEY_BACKSPACE, {8}},
      {KEY_F(40), {kUnlistedChar}},
      {KEY_MOUSE, {kUnlistedChar}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(Bytes(PcKeyForCursesKey(c.key_code)), c.bytes) << c.key_code;
}

TEST(KeyMapTest, TypedCharacters) {
  struct Case {
    wint_t ch;
    std::vector<int> bytes;
  };
  // The zero character must come out as two bytes, since a lone zero would look like the start of
  // an extended key.
  const Case kCases[] = {
      {L'a', {'a'}},
      {27, {27}},
      {3, {3}},
      {13, {13}},
      {L'\u2557', {187}},
      {L'\u00e9', {130}},
      {L'\u20ac', {kUnlistedChar}},
      {0x1F600, {kUnlistedChar}},
      {0, {0, 3}},
  };
  for (const Case& c : kCases) EXPECT_EQ(Bytes(PcKeyForChar(c.ch)), c.bytes) << c.ch;
}

TEST(KeyMapTest, DecodedKeysWithAlt) {
  EXPECT_EQ(Bytes(PcKeyForAltCursesKey(KEY_F(1))), (std::vector<int>{0, 104}));
  EXPECT_EQ(Bytes(PcKeyForAltCursesKey(KEY_F(10))), (std::vector<int>{0, 113}));
  EXPECT_EQ(Bytes(PcKeyForAltCursesKey(KEY_F(12))), (std::vector<int>{0, 140}));
  EXPECT_EQ(Bytes(PcKeyForAltCursesKey(KEY_F(13))), (std::vector<int>{kUnlistedChar}));
  EXPECT_EQ(Bytes(PcKeyForAltCursesKey(KEY_NPAGE)), (std::vector<int>{kUnlistedChar}));
  EXPECT_EQ(Bytes(PcKeyForAltCursesKey(KEY_UP)), (std::vector<int>{kUnlistedChar}));
}

}  // namespace
}  // namespace mdx
