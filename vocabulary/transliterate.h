// Turns UTF-8 text into the printable ASCII the database holds, so that a user can type every
// name: the builder files "WEINGÄRTNER, Hermann" as "WEINGARTNER, HERMANN", and mdx searches
// for "Weingärtner" as "WeingArtner". One table serves both, so they always agree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// The same characters in ASCII, blanks and ASCII letters left as they are; a letter that
// loses its accent comes out as a capital ("Zátopek" gives "ZAtopek"), which is all a search
// that ignores case needs.
Transliteration TransliterateToAscii(std::string_view utf8);

// The spellings of `utf8` in the database's capitals, blanks kept, that a search tries: first
// the one the builder writes, then, for each letter with a second usual ASCII form (ø and ö
// OE, ü UE, ä AE, å AA, æ A), the same with that form ("Bjørndalen" gives BJORNDALEN and
// BJOERNDALEN). At most `most`: the letters after those that fit keep their first form.
// Nothing for text that TransliterateToAscii refuses.
std::vector<std::string> AsciiSpellings(std::string_view utf8, size_t most);

}  // namespace mdx
