// What a program's escape sequences leave a terminal doing.
#pragma once

#include <string>

namespace mdx_test {

// What the terminal is left doing by the escape sequences in `output`: "" when every private
// mode and the keypad are back where a terminal starts (cursor shown, keypad and application
// cursor keys off, normal screen, no mouse reporting, no bracketed paste); else what is left.
std::string ModesLeftOn(const std::string& output);

}  // namespace mdx_test
