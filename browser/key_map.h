// Translates what the terminal delivers (typed characters, keys that ncurses decodes) into
// the PC keyboard's form: a character, or a zero followed by the key's scan code.
#pragma once

#include <cwchar>

namespace mdx {

struct PcKey {
  unsigned char bytes[2];
  int count;  // 1 for a character, 2 for an extended key
};

// What a key without a PC counterpart yields: a character no screen lists.
inline constexpr unsigned char kUnlistedChar = 0xFF;

// A typed character: ASCII as it is, other characters by their code page 437 code.
PcKey PcKeyForChar(wint_t ch);
// A key ncurses decoded (KEY_F(1), KEY_NPAGE, ...), by its PC scan code where one exists.
PcKey PcKeyForCursesKey(int key_code);
// A key ncurses decoded, pressed with Alt (the terminal sends Esc before the key's own
// sequence): the PC's Alt variant of a function key, else a key without a PC counterpart.
PcKey PcKeyForAltCursesKey(int key_code);

}  // namespace mdx
