#include "vocabulary/transliterate.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace mdx {
namespace {

// ASCII forms of U+00C0 to U+017F, one entry per code point (upper case; the caller folds
// the rest). An empty entry has no form; U+00D7 and U+00F7 are the multiplication and
// division signs, not letters.
// clang-format off
constexpr const char* kLatin1Letters[] = {
    /* U+00C0 */ "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    /* U+00D0 */ "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "SS",
    /* U+00E0 */ "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    /* U+00F0 */ "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "Y",
    /* U+0100 */ "A", "A", "A", "A", "A", "A", "C", "C", "C", "C", "C", "C", "C", "C", "D", "D",
    /* U+0110 */ "D", "D", "E", "E", "E", "E", "E", "E", "E", "E", "E", "E", "G", "G", "G", "G",
    /* U+0120 */ "G", "G", "G", "G", "H", "H", "H", "H", "I", "I", "I", "I", "I", "I", "I", "I",
    /* U+0130 */ "I", "I", "IJ", "IJ", "J", "J", "K", "K", "K", "L", "L", "L", "L", "L", "L", "L",
    /* U+0140 */ "L", "L", "L", "N", "N", "N", "N", "N", "N", "N", "N", "N", "O", "O", "O", "O",
    /* U+0150 */ "O", "O", "OE", "OE", "R", "R", "R", "R", "R", "R", "S", "S", "S", "S", "S", "S",
    /* U+0160 */ "S", "S", "T", "T", "T", "T", "T", "T", "U", "U", "U", "U", "U", "U", "U", "U",
    /* U+0170 */ "U", "U", "U", "U", "W", "W", "Y", "Y", "Y", "Z", "Z", "Z", "Z", "Z", "Z", "S",
};
// clang-format on
static_assert(sizeof(kLatin1Letters) / sizeof(kLatin1Letters[0]) == 0x180 - 0xC0);

struct Punctuation {
  char32_t code_point;
  const char* ascii;
};

constexpr Punctuation kPunctuation[] = {
    {0x00A0, " "},  {0x00B4, "'"},  {0x2010, "-"},  {0x2011, "-"}, {0x2012, "-"},
    {0x2013, "-"},  {0x2014, "-"},  {0x2018, "'"},  {0x2019, "'"}, {0x201A, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x2032, "'"},
};

// Decodes one UTF-8 sequence at `*pos`; returns false for a malformed one.
bool DecodeUtf8(std::string_view text, size_t* pos, char32_t* out) {
  unsigned char lead = static_cast<unsigned char>(text[*pos]);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || *pos + length > text.size()) return false;
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    unsigned char next = static_cast<unsigned char>(text[*pos + i]);
    if ((next & 0xC0) != 0x80) return false;
    value = (value << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return false;
  }
  *pos += length;
  *out = value;
  return true;
}

std::string CodePointName(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// Appends the ASCII form of one code point (nothing for a combining accent); false when it
// has none.
bool AppendAsciiForm(char32_t c, std::string* out) {
  if (c >= 0x20 && c < 0x7F) {
    out->push_back(static_cast<char>(c));
    return true;
  }
  if (c >= 0xC0 && c < 0x180) {
    const char* form = kLatin1Letters[c - 0xC0];
    out->append(form);
    return *form != '\0';
  }
  if (c >= 0x300 && c < 0x370) return true;
  for (const Punctuation& p : kPunctuation) {
    if (p.code_point == c) {
      out->append(p.ascii);
      return true;
    }
  }
  return false;
}

char ToUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The letters with a second usual ASCII form beside the one the table gives.
struct SecondForm {
  char32_t code_point;
  const char* ascii;
};

constexpr SecondForm kSecondForms[] = {
    {0x00C4, "AE"}, {0x00E4, "AE"},  // Ä ä, first A
    {0x00C5, "AA"}, {0x00E5, "AA"},  // Å å, first A
    {0x00C6, "A"},  {0x00E6, "A"},   // Æ æ, first AE
    {0x00D6, "OE"}, {0x00F6, "OE"},  // Ö ö, first O
    {0x00D8, "OE"}, {0x00F8, "OE"},  // Ø ø, first O
    {0x00DC, "UE"}, {0x00FC, "UE"},  // Ü ü, first U
};

const char* SecondAsciiForm(char32_t c) {
  for (const SecondForm& form : kSecondForms) {
    if (form.code_point == c) return form.ascii;
  }
  return nullptr;
}

// The code points of `utf8`, a Latin-1 reading of one UTF-8 letter taken as that letter; an
// error message for text that is not UTF-8.
std::u32string CodePoints(std::string_view utf8, std::string* error) {
  std::u32string code_points;
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t c;
    if (!DecodeUtf8(utf8, &pos, &c)) {
      *error = "invalid UTF-8 at byte " + std::to_string(pos + 1);
      return {};
    }
    code_points.push_back(c);
  }
  std::u32string letters;
  for (size_t i = 0; i < code_points.size(); ++i) {
    char32_t c = code_points[i];
    // "Ã" and a code point of U+0080..U+00BF: two bytes of one UTF-8 letter read as Latin-1.
    if (c >= 0xC2 && c <= 0xDF && i + 1 < code_points.size() && code_points[i + 1] >= 0x80 &&
        code_points[i + 1] <= 0xBF) {
      c = ((c & 0x1F) << 6) | (code_points[i + 1] & 0x3F);
      ++i;
    }
    letters.push_back(c);
  }
  return letters;
}

}  // namespace

Transliteration TransliterateToAscii(std::string_view utf8) {
  Transliteration result;
  std::u32string letters = CodePoints(utf8, &result.error);
  if (!result.error.empty()) {
    result.ok = false;
    return result;
  }
  for (char32_t c : letters) {
    if (!AppendAsciiForm(c, &result.text)) {
      result.ok = false;
      result.error = "no ASCII form for character " + CodePointName(c);
      result.text.clear();
      return result;
    }
  }
  return result;
}

std::vector<std::string> AsciiSpellings(std::string_view utf8, size_t most) {
  std::string error;
  std::u32string letters = CodePoints(utf8, &error);
  if (!error.empty() || most == 0) return {};
  std::vector<std::string> spellings = {""};
  for (char32_t c : letters) {
    std::string first;
    if (!AppendAsciiForm(c, &first)) return {};
    const char* second = SecondAsciiForm(c);
    // Both forms while the spellings may double, the first alone after that.
    const bool both = second != nullptr && spellings.size() * 2 <= most;
    const size_t count = spellings.size();
    for (size_t i = 0; i < count; ++i) {
      if (both) spellings.push_back(spellings[i] + second);
      spellings[i] += first;
    }
  }
  for (std::string& spelling : spellings) {
    for (char& ch : spelling) ch = ToUpper(ch);
  }
  return spellings;
}

Transliteration TransliterateToAsciiCapitals(std::string_view utf8) {
  Transliteration ascii = TransliterateToAscii(utf8);
  if (!ascii.ok) return ascii;
  // Capitals, one blank between words, none at either end.
  Transliteration result;
  for (char c : ascii.text) {
    if (c == ' ' && (result.text.empty() || result.text.back() == ' ')) continue;
    result.text.push_back(ToUpper(c));
  }
  if (!result.text.empty() && result.text.back() == ' ') result.text.pop_back();
  return result;
}

}  // namespace mdx
