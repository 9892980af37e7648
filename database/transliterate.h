// Turns a UTF-8 name from the source into the printable ASCII capitals the database holds,
// so that a user can type every name: "WEINGÄRTNER, Hermann" becomes "WEINGARTNER, HERMANN".
#pragma once

#include <string>
#include <string_view>

namespace mdx {

struct Transliteration {
  bool ok = true;
  std::string text;   // printable ASCII, letters in capitals, blanks collapsed and trimmed
  std::string error;  // what could not be turned into ASCII, when !ok
};

// Accented Latin letters lose their accents (ligatures and a few letters become two: Æ AE,
// ß SS, Þ TH), typographic quotes and dashes become their ASCII forms, combining accents are
// dropped. A pair of characters that is the Latin-1 reading of one UTF-8 letter ("Ã©" for
// "é", a fault of the source) is read as that letter. Invalid UTF-8, control characters and
// characters without an ASCII form are errors.
Transliteration TransliterateToAsciiCapitals(std::string_view utf8);

}  // namespace mdx
