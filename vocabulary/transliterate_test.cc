#include "vocabulary/transliterate.h"

#include <gtest/gtest.h>

namespace mdx {
namespace {

struct Case {
  const char* source;
  const char* expected;
};

template <size_t N>
void ExpectForms(const Case (&cases)[N], Transliteration (*transliterate)(std::string_view)) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Transliteration t = transliterate(c.source);
    ASSERT_TRUE(t.ok) << t.error;
    EXPECT_EQ(t.text, c.expected);
  }
}

TEST(TransliterateTest, AccentedNamesBecomeAsciiCapitals) {
  const Case cases[] = {
      {"WEINGÄRTNER, Hermann", "WEINGARTNER, HERMANN"},
      {"SHORTER, Frank Charles", "SHORTER, FRANK CHARLES"},
      {"VANDELLE, André", "VANDELLE, ANDRE"},
      {"SJÖBERG, Paul Leonard", "SJOBERG, PAUL LEONARD"},
      {"NÚÑEZ, José", "NUNEZ, JOSE"},
      {"GRØNNINGEN, Harald", "GRONNINGEN, HARALD"},
      {"LÆRKE, Ærø", "LAERKE, AERO"},
      {"STRAUß, Jürgen", "STRAUSS, JURGEN"},
      {"ÇAKIR, Ömer", "CAKIR, OMER"},
      {"WAŁĘSA, Łukasz", "WALESA, LUKASZ"},
      {"DVOŘÁK, Čeněk", "DVORAK, CENEK"},
      {"ŒUVRE, Þór", "OEUVRE, THOR"},
      {"KOŠICE, Ďuro Ťažký", "KOSICE, DURO TAZKY"},
      {"O’BRIEN, Mary–Ann", "O'BRIEN, MARY-ANN"},
      // the source's own fault: UTF-8 bytes read as Latin-1 and encoded again
      {"BINOCHE, Jean, LÃ©on", "BINOCHE, JEAN, LEON"},
      {"GRISOT, EugÃ¨ne G.", "GRISOT, EUGENE G."},
      {"DE L'HAÃ¿, LÃ\u00A0szlÃ³", "DE L'HAY, LASZLO"},  // second bytes of 0xBF and 0xA0
      // a letter followed by a combining accent
      {"Rene\xCC\x81", "RENE"},
      {"  DE   BARY,  Amy ", "DE BARY, AMY"},
      {"DESJARDINS, Ulise Joseph \"Peter\"", "DESJARDINS, ULISE JOSEPH \"PETER\""},
      {"H:: LIMANDUS", "H:: LIMANDUS"},
      {"", ""},
  };
  ExpectForms(cases, TransliterateToAsciiCapitals);
}

// What mdx searches for: the same letters, case and blanks as typed.
TEST(TransliterateTest, AsciiKeepsCaseAndBlanks) {
  const Case cases[] = {
      {"Zátopek", "ZAtopek"}, {"  de  Bary ", "  de  Bary "},         {"O’Brien", "O'Brien"},
      {"LÃ©on", "LEon"},      {"-M- L- HEAVYWGT", "-M- L- HEAVYWGT"},
  };
  ExpectForms(cases, TransliterateToAscii);
}

TEST(TransliterateTest, RefusesWhatHasNoAsciiForm) {
  const char* cases[] = {
      "ИВАНОВ, Иван",      // Cyrillic
      "TAB\tNAME",         // control character
      "BAD\xC3",           // sequence cut short
      "BAD\xC3(",          // continuation byte missing
      "OVERLONG\xC0\xAF",  // overlong form of '/'
      "MULT\xC3\x97IPLY",  // the multiplication sign is not a letter
  };
  for (const char* source : cases) {
    SCOPED_TRACE(source);
    for (const Transliteration& t :
         {TransliterateToAsciiCapitals(source), TransliterateToAscii(source)}) {
      EXPECT_FALSE(t.ok);
      EXPECT_FALSE(t.error.empty());
    }
  }
}

// A search tries both usual ASCII forms of ø, ö, ü, æ, å and ä, the builder's first.
TEST(TransliterateTest, SpellingsWithBothFormsOfALetter) {
  using Spellings = std::vector<std::string>;
  struct Case {
    const char* source;
    size_t most;
    Spellings spellings;
  };
  const Case cases[] = {
      {"Bjørndalen", 4, {"BJORNDALEN", "BJOERNDALEN"}},
      {"Bjørgen", 4, {"BJORGEN", "BJOERGEN"}},
      {"Dæhlie", 4, {"DAEHLIE", "DAHLIE"}},
      {"Müller-Lüdenscheid",
       4,
       {"MULLER-LUDENSCHEID", "MUELLER-LUDENSCHEID", "MULLER-LUEDENSCHEID",
        "MUELLER-LUEDENSCHEID"}},
      // beyond `most`, the letters keep the builder's form
      {"Åsa Jönsson Ärlig",
       4,
       {"ASA JONSSON ARLIG", "AASA JONSSON ARLIG", "ASA JOENSSON ARLIG", "AASA JOENSSON ARLIG"}},
      {"Zátopek  x", 4, {"ZATOPEK  X"}},
      {"plain", 4, {"PLAIN"}},
      {"Ø", 1, {"O"}},
      {"ИВАН", 4, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AsciiSpellings(c.source, c.most), c.spellings) << c.source;
}

}  // namespace
}  // namespace mdx
