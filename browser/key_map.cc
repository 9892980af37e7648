/*
 * Typed characters and decoded ncurses keys become one or two PC keyboard bytes. Curses keys are
 * tried as Enter or Backspace, then as function keys, then by code and finally by terminfo name;
 * what matches nothing yields kUnlisted. Alt function keys reuse the function-key numbering.
 */
#include "browser/key_map.h"

#include <curses.h>

#include <cstring>

#include "browser/cp437.h"

namespace mdx {
namespace {

constexpr PcKey Char(unsigned char ch) {
  return {{ch, 0}, 1};
}
// The leading zero tells an extended key from a character, so a reader must take both bytes.
constexpr PcKey Extended(unsigned char scan) {
  return {{0, scan}, 2};
}
constexpr PcKey kUnlisted = Char(kUnlistedChar);

struct ScanCode {
  int key_code;
  unsigned char scan;
};

// Shifted cursor keys give the same scan codes as unshifted ones, as on the PC.
constexpr ScanCode kCursesKeys[] = {
    {KEY_UP, 72},     {KEY_DOWN, 80},  {KEY_LEFT, 75},  {KEY_RIGHT, 77},     {KEY_HOME, 71},
    {KEY_END, 79},    {KEY_PPAGE, 73}, {KEY_NPAGE, 81}, {KEY_IC, 82},        {KEY_DC, 83},
    {KEY_B2, 76},     {KEY_BTAB, 15},  {KEY_SR, 72},    {KEY_SF, 80},        {KEY_SLEFT, 75},
    {KEY_SRIGHT, 77}, {KEY_SHOME, 71}, {KEY_SEND, 79},  {KEY_SPREVIOUS, 73}, {KEY_SNEXT, 81},
    {KEY_SIC, 82},    {KEY_SDC, 83},   {KEY_A1, 71},    {KEY_A3, 73},        {KEY_C1, 79},
    {KEY_C3, 81},
};

// Keys that terminfo names as extensions: 5 is Ctrl, 3 is Alt.
struct NamedScanCode {
  const char* name;
  unsigned char scan;
};
constexpr NamedScanCode kNamedKeys[] = {
    {"kUP5", 141},  {"kDN5", 145},  {"kLFT5", 115}, {"kRIT5", 116}, {"kHOM5", 119},
    {"kEND5", 117}, {"kPRV5", 132}, {"kNXT5", 118}, {"kIC5", 146},  {"kDC5", 147},
    {"kUP3", 152},  {"kDN3", 160},  {"kLFT3", 155}, {"kRIT3", 157}, {"kHOM3", 151},
    {"kEND3", 159}, {"kPRV3", 153}, {"kNXT3", 161}, {"kIC3", 162},  {"kDC3", 163},
};

// Function keys: ncurses numbers shifted, Ctrl and Alt variants 13, 25 and 49 on.
PcKey FunctionKey(int n) {
  static constexpr unsigned char kF1To10[4] = {59, 84, 94, 104};
  static constexpr unsigned char kF11To12[4] = {133, 135, 137, 139};
  static constexpr int kGroupStart[4] = {1, 13, 25, 49};
  // For n = 27 the third group matches with index 2, giving scan code 94 + 2 = 96. F11 and F12
  // need their own base, since their codes do not continue those of F1 to F10. Numbers 37 to 48
  // and those above 60 fit no group.
  for (int group = 0; group < 4; ++group) {
    const int index = n - kGroupStart[group];
    if (index >= 0 && index < 10) return Extended(kF1To10[group] + index);
    if (index >= 10 && index < 12) return Extended(kF11To12[group] + index - 10);
  }
  return kUnlisted;
}

}  // namespace

PcKey PcKeyForChar(wint_t ch) {
  if (ch == 0) return Extended(3);  // Ctrl-@ is the PC's Ctrl-2: no character, scan code 3
  if (ch < 0x80) return Char(static_cast<unsigned char>(ch));
  const int code = UnicodeToCp437(static_cast<char32_t>(ch));
  return code < 0 ? kUnlisted : Char(static_cast<unsigned char>(code));
}

PcKey PcKeyForCursesKey(int key_code) {
  if (key_code == KEY_ENTER) return Char(13);
  if (key_code == KEY_BACKSPACE) return Char(8);
  if (key_code >= KEY_F(1) && key_code <= KEY_F(63)) return FunctionKey(key_code - KEY_F(0));
  for (const ScanCode& key : kCursesKeys) {
    if (key.key_code == key_code) return Extended(key.scan);
  }
  // These extended keys have no constants in curses.h, so they can be recognised only by name.
  // keyname may return null, which must not reach strcmp.
  if (const char* name = keyname(key_code)) {
    for (const NamedScanCode& key : kNamedKeys) {
      if (std::strcmp(name, key.name) == 0) return Extended(key.scan);
    }
  }
  return kUnlisted;
}

PcKey PcKeyForAltCursesKey(int key_code) {
  constexpr int kAltGroupStart = 49;
  const int n = key_code - KEY_F(0);
  // Moves F1 to F12 into the group starting at 49: F12 becomes 60, index 11, scan code 139 + 1 =
  // 140. Already shifted function keys, from 13 on, are refused.
  return n >= 1 && n <= 12 ? FunctionKey(n + kAltGroupStart - 1) : kUnlisted;
}

}  // namespace mdx
