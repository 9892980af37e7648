// ASCII letter case, the only case the finder knows: a byte of 128 or more is never a letter,
// whatever the locale, so that a search finds the same lines everywhere.
#pragma once

namespace sft {

constexpr bool IsAsciiLower(unsigned char ch) {
  return ch >= 'a' && ch <= 'z';
}

constexpr bool IsAsciiUpper(unsigned char ch) {
  return ch >= 'A' && ch <= 'Z';
}

// Every byte that is not a letter of the other case comes back unchanged.
constexpr unsigned char ToAsciiLower(unsigned char ch) {
  return IsAsciiUpper(ch) ? static_cast<unsigned char>(ch + ('a' - 'A')) : ch;
}

constexpr unsigned char ToAsciiUpper(unsigned char ch) {
  return IsAsciiLower(ch) ? static_cast<unsigned char>(ch - ('a' - 'A')) : ch;
}

constexpr char ToAsciiLower(char ch) {
  return static_cast<char>(ToAsciiLower(static_cast<unsigned char>(ch)));
}

constexpr char ToAsciiUpper(char ch) {
  return static_cast<char>(ToAsciiUpper(static_cast<unsigned char>(ch)));
}

}  // namespace sft
