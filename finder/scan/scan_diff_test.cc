// The fast scan against the byte-by-byte scan: on random files and command lines both must
// give the same output, byte for byte, with the same exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "finder/scan/scanner.h"
#include "finder/scan/stop_finder.h"
#include "finder/testing/test_platform.h"

namespace sft {
namespace {

using Strings = std::vector<std::string>;

// Key words the random command lines are made of: periods, alternatives, capitals, digits,
// one-letter words, words that begin with a blank or a period, and empty alternatives (the
// patterns after one are never tried, but their first characters still mark match starts).
const char* const kWords[] = {"abc", "the",    "ab.",     "x/yz", ".a",      "marathon", "1972",
                              "a",   "e.g",    "Smith",   "o",    "qu/que",  "sm.th",    "zz",
                              "...", "n/i/e",  "Hello",   "t",    " a",      "the cat",  "1",
                              "ccc", "b.c",    "AbC/abc", "//",   "run/ran", "xx.x",     "e",
                              "/ b", "/zz/ab", "o/",      ". x"};

struct RandomCase {
  Strings arguments;  // options and key words, the file name last
  std::vector<std::pair<std::string, std::string>> files;
  std::size_t max_read;
  // Whether the files are mapped (the fast scan copies from the maps, the byte-by-byte scan
  // reads), from where, and where the maps stop paying.
  bool maps = false;
  std::uint64_t map_from = 0;
  std::uint64_t map_pays_until = static_cast<std::uint64_t>(-1);
  std::uint64_t map_pays_again_at = static_cast<std::uint64_t>(-1);
};

// The files of most cases mapped, from their start or from past the first read (then they are
// all read: a file this small is read whole by the read after it), and now and then paying only
// up to a pass or two on, and again a little later.
void MaybeMapped(std::mt19937& random, RandomCase& c) {
  c.maps = random() % 4 != 0;
  c.map_from = random() % 2 == 0 ? 0 : random() % 40000;
  if (random() % 3 == 0) c.map_pays_until = c.map_from + random() % 60000;
  if (random() % 2 == 0) c.map_pays_again_at = c.map_pays_until + random() % 30000;
}

std::string Pick(std::mt19937& random, const Strings& from) {
  return from[random() % from.size()];
}

// The bytes of key words the text should hold now and then, in changed forms: capitals, the
// eighth bit set, a period for a letter.
std::string Variant(std::mt19937& random, std::string word) {
  for (auto& ch : word) {
    const unsigned r = random() % 16;
    if (r == 0 && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    if (r == 1) ch = static_cast<char>(ch | 0x80);
  }
  if (!word.empty() && word[0] == '"') word.erase(0, 1);
  return word;
}

// Sometimes a clean start, so that the file is searched without option b.
void MaybeCleanStart(std::mt19937& random, std::string& text) {
  if (random() % 2 != 0) return;
  for (std::size_t i = 0; i < text.size() && i < kBinaryTestBytes; ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch < kBinaryBelow || ch >= kBinaryFrom) text[i] = 'x';
  }
}

// How often each kind of byte comes, per 10,000 characters of a file. Busy files have stops
// in nearly every block; quiet ones leave the fast scan long runs of plain lines.
struct Mix {
  unsigned planted, blanks, tabs, nuls, high, inner_returns;
};

Mix RandomMix(std::mt19937& random) {
  static const unsigned kPlanted[] = {0, 2, 20, 100, 600, 2500};
  static const unsigned kRare[] = {0, 0, 5, 100};
  const bool blanks = random() % 3 != 0;
  return Mix{kPlanted[random() % std::size(kPlanted)], blanks ? 1400u : 0u,
             kRare[random() % std::size(kRare)],       kRare[random() % std::size(kRare)],
             kRare[random() % std::size(kRare)],       kRare[random() % std::size(kRare)]};
}

std::string RandomLineBody(std::mt19937& random, std::size_t length, const Mix& mix, bool blanks,
                           const Strings& planted) {
  static const char kOrdinary[] = "etaoinshrdlucmwfgypbvkjxqzETAOINSHRD0123456789.,;:-'()";
  // High bytes, among them those that stripping the eighth bit turns into a carriage return,
  // a line feed, a blank or a NUL.
  static const unsigned char kHigh[] = {0x8D, 0x8A, 0xA0, 0x80, 0xE1, 0xC1, 0xFF, 0xAE};
  std::string line;
  while (line.size() < length) {
    unsigned r = random() % 10000;
    const auto take = [&r](unsigned share) {
      const bool taken = r < share;
      r = taken ? 10000 : r - share;
      return taken;
    };
    if (take(planted.empty() ? 0 : mix.planted)) {
      line += Variant(random, Pick(random, planted));
    } else if (take(blanks ? mix.blanks : 0)) {
      line += ' ';
    } else if (take(mix.tabs)) {
      line += '\t';
    } else if (take(mix.nuls)) {
      line += '\0';
    } else if (take(mix.high)) {
      line += static_cast<char>(kHigh[random() % sizeof kHigh]);
    } else if (take(mix.inner_returns)) {
      line += '\r';
    } else {
      line += kOrdinary[random() % (sizeof kOrdinary - 1)];
    }
  }
  line.resize(length);
  return line;
}

std::string RandomText(std::mt19937& random, std::size_t size, const Strings& planted) {
  static const char* const kEnds[] = {"\n",       "\r\n",   "\r\n", "\n",     "\r",          "\n\n",
                                      "\r\n\r\n", "\r\r\n", "\n\r", "\n\n\n", "\r\n\r\n\r\n"};
  // Most files keep to one kind of line end and one range of line lengths, as real ones do.
  const unsigned style = random() % 4;
  const Mix mix = RandomMix(random);
  const bool mostly_blanks = random() % 3 != 0;
  std::string text;
  while (text.size() < size) {
    std::size_t length = 0;
    const unsigned r = random() % 100;
    if (style == 0) {
      length = 1 + random() % 400;
    } else if (style == 1) {
      length = 95 + random() % 8;  // right at the break limit
    } else if (r < 75) {
      length = 1 + random() % 100;
    } else if (r < 95) {
      length = 100 + random() % 300;
    }
    const bool blanks = mostly_blanks ? random() % 8 != 0 : random() % 8 == 0;
    if (random() % 25 == 0) {
      // A line past the break limit without blanks and ended by a line feed alone, then a line
      // whose first blank stands about as far on as the look-ahead from the long line's last
      // byte reaches.
      text += RandomLineBody(random, 100 + random() % 200, mix, false, planted) + "\n";
      text += RandomLineBody(random, 55 + random() % 6, mix, false, planted) + " ";
    }
    text += RandomLineBody(random, length, mix, blanks, planted);
    const unsigned e = random() % 100;
    if (style == 2) {
      text += e < 90 ? "\n" : kEnds[random() % std::size(kEnds)];
    } else if (style == 3) {
      text += e < 90 ? "\r\n" : kEnds[random() % std::size(kEnds)];
    } else {
      text += kEnds[random() % std::size(kEnds)];
    }
  }
  text.resize(size);
  MaybeCleanStart(random, text);
  return text;
}

std::size_t RandomSize(std::mt19937& random) {
  // Around one buffer and around two passes, where the refills fall; sometimes small.
  static const std::size_t kAround[] = {28160, 52224, 27160, 51224, 76288};
  const unsigned r = random() % 10;
  if (r < 2) return random() % 3000;
  const auto centre = static_cast<long>(kAround[random() % std::size(kAround)]);
  return static_cast<std::size_t>(centre - 1100 + static_cast<long>(random() % 2200));
}

// The alternatives of a key word, each a word to plant in the text.
void AddAlternatives(const std::string& word, Strings& planted) {
  std::size_t from = 0;
  while (from <= word.size()) {
    std::size_t to = word.find('/', from);
    if (to == std::string::npos) to = word.size();
    if (to > from) planted.push_back(word.substr(from, to - from));
    from = to + 1;
  }
}

RandomCase MakeCase(std::uint32_t seed) {
  std::mt19937 random(seed);
  RandomCase c;
  std::string options = "-";
  for (const char letter : std::string("abcdfhluwt")) {
    if (random() % 4 == 0) options += letter;
  }
  const unsigned window = random() % 10;
  if (window < 3) options += std::to_string(random() % 16);
  if (window == 3) options += 'P';
  if (random() % 3 != 0) options += 'b';
  if (options.size() > 1) c.arguments.push_back(options);

  Strings planted;
  // Mostly a few key words, sometimes many, so that most bytes may start a pattern.
  const int keywords = 1 + static_cast<int>(random() % 8 == 0 ? random() % 13 : random() % 4);
  for (int i = 0; i < keywords; ++i) {
    std::string word = kWords[random() % std::size(kWords)];
    if (random() % 6 == 0) word += std::string("/") + kWords[random() % std::size(kWords)];
    c.arguments.push_back(word);
    AddAlternatives(word, planted);
  }
  const int file_count = random() % 5 == 0 ? 2 : 1;
  for (int i = 0; i < file_count; ++i) {
    c.files.emplace_back("d/f" + std::to_string(i),
                         RandomText(random, RandomSize(random), planted));
  }
  c.arguments.push_back("d/f*");
  static const std::size_t kReads[] = {static_cast<std::size_t>(-1), 1000, 7, 24064, 30000};
  c.max_read = random() % 3 == 0 ? kReads[random() % std::size(kReads)] : kReads[0];
  MaybeMapped(random, c);
  return c;
}

FinderRun RunWith(ScanMethod method, const RandomCase& c) {
  FakeSystem system;
  for (const auto& [name, text] : c.files) system.files.files[name] = text;
  system.files.max_read = c.max_read;
  system.files.maps = c.maps;
  system.files.map_from = c.map_from;
  system.files.map_pays_until = c.map_pays_until;
  system.files.map_pays_again_at = c.map_pays_again_at;
  system.scan_method = method;
  return system.Run(c.arguments);
}

std::string Describe(const RandomCase& c) {
  std::string text;
  for (const auto& argument : c.arguments) text += "[" + argument + "] ";
  for (const auto& [name, data] : c.files)
    text += name + " of " + std::to_string(data.size()) + " ";
  if (c.maps) text += "mapped from " + std::to_string(c.map_from) + " ";
  return text;
}

// The fast scan on one instruction set against the byte-by-byte scan's run `plain`.
void ExpectSameAsPlain(const RandomCase& c, const FinderRun& plain, ScanMethod method,
                       const std::string& what) {
  const FinderRun run = RunWith(method, c);
  ASSERT_EQ(run.status, plain.status) << what << ": " << Describe(c);
  ASSERT_EQ(run.err, plain.err) << what << ": " << Describe(c);
  // On a difference, the first differing line says more than the whole output.
  const Strings want = Lines(plain.out);
  const Strings got = Lines(run.out);
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
    ASSERT_EQ(got[i], want[i]) << what << ", line " << i + 1 << ": " << Describe(c);
  }
  ASSERT_EQ(run.out, plain.out) << what << ": " << Describe(c);
}

// The fast scan with each vector width this processor has, held to the byte-by-byte scan.
void ExpectSameOutput(const RandomCase& c, const std::string& what) {
  const FinderRun plain = RunWith(ScanMethod::kByteByByte, c);
  std::vector<std::pair<ScanMethod, const char*>> fast{{ScanMethod::kFastBaseline, "baseline"}};
  if (BestVectorIsa() != VectorIsa::kBaseline) fast.emplace_back(ScanMethod::kFastAvx2, "AVX2");
  if (BestVectorIsa() == VectorIsa::kAvx512) fast.emplace_back(ScanMethod::kFast, "AVX-512");
  for (const auto& [method, name] : fast) {
    ExpectSameAsPlain(c, plain, method, what + " " + name);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// The same for one file "d/f", read whole, searched with `arguments`.
void ExpectSameOutputOnFile(const Strings& arguments, const std::string& text,
                            const std::string& what) {
  RandomCase c;
  c.arguments = arguments;
  c.arguments.push_back("d/f");
  c.files.emplace_back("d/f", text);
  c.max_read = static_cast<std::size_t>(-1);
  ExpectSameOutput(c, what);
}

TEST(FastScan, SameOutputOnRandomFiles) {
  for (std::uint32_t seed = 1; seed <= 600; ++seed) {
    ExpectSameOutput(MakeCase(seed), "seed " + std::to_string(seed));
  }
}

// Text made to meet the fast scan's own edges: a stop in the last byte of a 64-byte block, a
// carriage return and line feed split by a block end, runs of line ends, lines right at the
// break limit, matches across the scan end, match starts that only untried patterns mark.
TEST(FastScan, SameOutputAtBlockEdges) {
  const Strings keywords[] = {{"abc"},
                              {"-l", "abc", "zz"},
                              {"-5", "abc", "zz"},
                              {"-dl", "abc", "zz"},
                              {"-wa", "abc", "zz"},
                              {"-l", ".bc"},
                              {"-c", "Abc"},
                              // The blank of an untried pattern is a match start for ".k".
                              {"-l", ".k", "/ k"},
                              {"-lhb", "zz", "/ k"}};
  for (int shift = 0; shift < 70; ++shift) {
    std::string text(static_cast<std::size_t>(shift), 'q');
    for (int i = 0; text.size() < 60000; ++i) {
      const std::size_t length = static_cast<std::size_t>(20 + (i * 37 + shift) % 90);
      std::string line(length, 'k');
      for (std::size_t b = 7; b < length; b += 11) line[b] = ' ';
      if (i % 5 == 0) line.replace(length / 2, 3, "abc");
      if (i % 7 == 0) line.replace(length / 3, 2, "zz");
      text += line;
      text += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : i % 11 == 0 ? "\n\n\n\r\n" : "\r";
    }
    for (const auto& words : keywords) {
      ExpectSameOutputOnFile(words, text, "shift " + std::to_string(shift));
    }
  }
}

// Long quiet stretches, where the fast scan takes whole blocks at once and the ring of lines
// must follow afterwards: filler made of letters that start no pattern, lines right at the
// break limit, long lines that are cut 105 bytes after a find, long lines whose look-ahead
// reaches into the next line, and finds now and then, sometimes in neighbouring lines, in
// capitals or with the eighth bit set.
std::string QuietText(std::mt19937& random) {
  static const char kFiller[] = "bhkpquvybhkpquvy";
  static const char* const kFinds[] = {"gold", "GOLD", "zz", "ZZ", "g\xEFld", "z\xDA", "Gold"};
  const unsigned ends = random() % 3;
  std::string text;
  while (text.size() < 60000) {
    const unsigned shape = random() % 20;
    std::size_t length = 40 + random() % 61;
    if (shape < 4) length = 97 + random() % 5;  // at the break limit
    std::string line;
    while (line.size() < length) {
      line += random() % 6 == 0 ? ' ' : kFiller[random() % (sizeof kFiller - 1)];
    }
    line.resize(length);
    const auto solid = [&](std::size_t n) {
      std::string run;
      while (run.size() < n) run += kFiller[random() % (sizeof kFiller - 1)];
      return run;
    };
    if (shape == 7) {
      // Past the break limit without a blank, a line feed, and a blank of the next line right
      // at the end of the look-ahead's reach, or a byte short of it or past it.
      line = solid(100 + random() % 60) + "\n" + solid(56 + random() % 3) + " " + line;
    } else if (shape == 4) {
      // A find, then more than 105 bytes without a blank, and a line end soon after.
      line = "kk " + std::string(kFinds[random() % std::size(kFinds)]) +
             std::string(103 + random() % 20, 'q') + (random() % 2 ? " gold" : "");
    } else if (shape == 5 || (shape == 6 && random() % 4 == 0)) {
      const std::string find = kFinds[random() % std::size(kFinds)];
      line.replace(1 + random() % (length - find.size() - 1), find.size(), find);
    }
    text += line;
    const bool crlf = ends == 1 || (ends == 2 && random() % 2 == 0);
    text += crlf ? "\r\n" : "\n";
  }
  return text;
}

TEST(FastScan, SameOutputOnQuietText) {
  const Strings command_lines[] = {{"gold"},
                                   {"-l", "gold", "zz"},
                                   {"-5l", "gold", "zz"},
                                   {"-15", "gold", "zz"},
                                   {"-1l", "gold", "zz"},
                                   {"-3l", "zz"},
                                   {"-al", "gold", "zz"},
                                   {"-ahb", "gold", "zz"},
                                   {"-hlb", "gold", "zz"},
                                   {"-dl", "gold", "zz"},
                                   {"-wl", "zz"},
                                   {"-cl", "Gold", "ZZ"},
                                   {"-5a", "gold", "zz"}};
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    const std::string text = QuietText(random);
    for (const auto& words : command_lines) {
      RandomCase c;
      c.arguments = words;
      c.arguments.push_back("d/f");
      c.files.emplace_back("d/f", text);
      c.max_read = static_cast<std::size_t>(-1);
      ExpectSameOutput(c, "quiet text " + std::to_string(seed));
    }
  }
}

// Lines full of key words: most lines hold several terms, often more than once, so that a line
// AND meets candidates of every term in nearly every line, and most lines of a search for any
// term are reported one after the other. Lines run from a few bytes to past the break limit and
// the reach, with a TAB, a NUL or a capital now and then.
std::string DenseText(std::mt19937& random, const Strings& words, std::size_t size) {
  static const char* const kFiller[] = {"of", "an", "to", "xq", "bz", "kv", "in", "it", "9"};
  const unsigned share = 20 + random() % 70;  // percent of the words that are key words
  const unsigned ends = random() % 3;
  std::string text;
  while (text.size() < size) {
    const unsigned shape = random() % 20;
    std::size_t length = 20 + random() % 79;
    if (shape < 3) length = 96 + random() % 12;     // around the break limit
    if (shape == 3) length = 110 + random() % 200;  // past the reach of a find
    std::string line;
    while (line.size() < length) {
      std::string word = random() % 100 < share ? Variant(random, Pick(random, words))
                                                : kFiller[random() % std::size(kFiller)];
      const unsigned r = random() % 200;
      line += word;
      line += r == 0 ? '\t' : r == 1 ? '\0' : ' ';
    }
    text += line;
    const bool crlf = ends == 1 || (ends == 2 && random() % 2 == 0);
    text += crlf ? "\r\n" : "\n";
  }
  text.resize(size);
  return text;
}

TEST(FastScan, SameOutputOnDenseText) {
  // Frequent words, words inside others, and alternatives; every pattern a candidate of the
  // vector test in nearly every line.
  const Strings kPool = {"gold", "1972",    "the", "medal",    "usa",       "ger", "silver", "er",
                         "old",  "go/gold", "a",   "the/then", "19",        "72",  "gol.",   "me",
                         "Usa",  "sil/sl",  "d",   "them",     "gold/1972", "of",  "of gold"};
  static const char* const kOptions[] = {"-a",  "-a", "-aw", "-al", "-ac", "-au", "-af", "-awl",
                                         "-ab", "",   "-l",  "-w",  "-u",  "-lu", "-ah"};
  // Seeds 1 to 200, and one whose failed line test stands in a line that ends just past the
  // first pass's scan end: the pass must end where the byte-by-byte one does, since the next
  // pass counts its break limit from there.
  std::vector<std::uint32_t> seeds(200);
  std::iota(seeds.begin(), seeds.end(), 1);
  seeds.push_back(19995);
  for (const std::uint32_t seed : seeds) {
    std::mt19937 random(seed);
    RandomCase c;
    const std::string options = kOptions[random() % std::size(kOptions)];
    if (!options.empty()) c.arguments.push_back(options);
    const int keywords = 1 + static_cast<int>(random() % 3 == 0 ? random() % 13 : random() % 3);
    Strings planted;
    for (int i = 0; i < keywords; ++i) {
      const std::string word = Pick(random, kPool);
      c.arguments.push_back(word);
      AddAlternatives(word, planted);
    }
    const int file_count = random() % 4 == 0 ? 2 : 1;
    for (int i = 0; i < file_count; ++i) {
      c.files.emplace_back("d/f" + std::to_string(i),
                           DenseText(random, planted, RandomSize(random)));
    }
    c.arguments.push_back("d/f*");
    c.max_read = random() % 3 == 0 ? 1000 + random() % 30000 : static_cast<std::size_t>(-1);
    MaybeMapped(random, c);
    ExpectSameOutput(c, "dense text " + std::to_string(seed));
  }
}

// A pass ends where its last step leaves it: after a line end at the scan end's last byte that
// takes the next byte into a pair, one byte past the scan end, and the next pass counts its
// break limit from there. A long line after it shows where that is: its 100th character is a
// blank, and its 108th, so the line breaks at one or the other. The line before ends right
// before, at or after the scan end, its line end one byte or a pair, and a find early in the
// file moves the run of quiet blocks that comes to the scan end to every place in a block.
TEST(FastScan, SameOutputWhereAPassEndsInALineEnd) {
  const Strings command_lines[] = {
      {"-a", "gold"}, {"gold"}, {"-al", "gold"}, {"-a", "gold", "xx"}, {"-w", "gold"}};
  struct Layout {
    std::size_t line_before;  // characters of the line before the long line
    const char* line_end;     // of the line before
    long end_at;              // where its last byte stands, from the scan end's last byte
  };
  const Layout layouts[] = {{63, "\r\n", 1}, {63, "\r\n", 0}, {62, "\r\n", 1},
                            {64, "\r\n", 1}, {63, "\n", 0},   {63, "\n\n", 1},
                            {63, "\r", 0},   {63, "\r\n", 2}, {127, "\r\n", 1}};
  const std::size_t last_of_pass = kScanBufferSize - kScanEndMargin - 1;
  const std::string long_line =
      std::string(99, 'x') + " xxxxxxx xxxxxxxxxx GOLD " + std::string(40, 'z');
  for (const Layout& layout : layouts) {
    for (std::size_t shift = 0; shift < StopFinder::kBlock; ++shift) {
      std::string text = std::string(10 + shift, 'y') + " gold\r\n";
      const std::size_t start =
          last_of_pass + layout.end_at - (std::strlen(layout.line_end) - 1) - layout.line_before;
      while (text.size() + 80 < start) text += std::string(70, 'y') + "\r\n";
      text += std::string(start - text.size() - 2, 'y') + "\r\n";
      text += std::string(layout.line_before, 'p') + layout.line_end + long_line + "\r\n";
      while (text.size() < kScanBufferSize + 2000) text += "filler after the long line\r\n";
      for (const auto& words : command_lines) {
        ExpectSameOutputOnFile(words, text,
                               "line before of " + std::to_string(layout.line_before) +
                                   ", ending " + std::to_string(layout.end_at) + ", shift " +
                                   std::to_string(shift));
      }
    }
  }
}

// Long lines behind the line gate: the terms anywhere in lines of up to three break limits,
// so that one often stands before the break and the other after it, where the byte-by-byte
// scan's finds before the break still copy it; lines the look-ahead breaks or cannot break,
// NULs, and runs of lines with no candidate between them.
TEST(FastScan, SameOutputOnLongLinesBehindTheGate) {
  const Strings command_lines[] = {{"-a", "gold", "rec"},  {"-a", "rec", "gold"},
                                   {"-aw", "gold", "rec"}, {"-al", "gold", "rec/zq"},
                                   {"-ac", "gold", "rec"}, {"-a", "gold", "rec", "e"}};
  for (const bool crlf : {false, true}) {
    std::mt19937 random(crlf ? 7 : 3);
    std::string text;
    for (int i = 0; text.size() < 90000; ++i) {
      const std::size_t length = 60 + random() % 260;
      std::string line(length, 'k');
      // Blanks often, or only now and then, so that some look-aheads find none.
      const std::size_t every = random() % 3 == 0 ? 70 : 3 + random() % 9;
      for (std::size_t b = random() % every; b < length; b += every) line[b] = ' ';
      if (random() % 2 == 0) line.replace(random() % (length - 3), 3, "rec");
      if (random() % 3 != 0) line.replace(random() % (length - 4), 4, "gold");
      text += line + (i % 200 == 0 ? std::string(1, '\0') : "") + (crlf ? "\r\n" : "\n");
      // Runs of quiet lines with no candidate, long and short.
      for (int q = random() % 4; q > 0; --q) text += std::string(20 + random() % 200, 'x') + "\n";
    }
    for (const auto& words : command_lines) {
      ExpectSameOutputOnFile(words, text, std::string("long lines") + (crlf ? " crlf" : ""));
    }
  }
}

// Long lines, where every ordinary byte from the break limit on looks ahead for a blank: runs
// without a blank whose lengths put the next blank right at the look-ahead's reach (58, 59, 60
// bytes on) or at the break limit (99 on), counted from the last blank, from the line's start
// and from where a pass starts; NULs, TABs, high bytes and key words inside the reach; line
// ends of one kind or mixed, carriage returns or line feeds alone (a look-ahead after a line
// feed reaches into the next line) and pairs.
struct LongLineShape {
  const char* ends[3];             // the line ends a file uses, mostly the first
  unsigned nuls, planted, others;  // in 16,000 filler bytes: NULs, key words, TABs or high bytes
};

const LongLineShape kLongLineShapes[] = {
    {{"\n", "\n", "\r\n"}, 20, 40, 20},    {{"\r\n", "\r\n", "\n"}, 20, 40, 20},
    {{"\r", "\r", "\r\n"}, 5, 100, 5},     {{"\n", "\r", "\n\r"}, 100, 20, 50},
    {{"\n", "\n\n", "\r\r\n"}, 0, 300, 0}, {{"\r\n", "\n", "\r"}, 300, 5, 100},
};

// A run of filler without a blank: mostly of a length that ends it at or about a distance
// the look-ahead or the break limit cares about.
std::size_t LongLineRun(std::mt19937& random) {
  static const std::size_t kDistances[] = {57, 58, 59, 60, 61, 97, 98, 99, 100, 157, 158, 159};
  const unsigned r = random() % 10;
  if (r < 5) return kDistances[random() % std::size(kDistances)];
  if (r < 8) return 1 + random() % 12;
  return 20 + random() % (random() % 4 == 0 ? 3000 : 200);
}

std::string LongLineBody(std::mt19937& random, std::size_t length, const LongLineShape& shape,
                         const Strings& planted) {
  static const char kFiller[] = "kqvxjwbzKQVXJ0123456789-=_";
  static const unsigned char kOthers[] = {'\t', 0x8D, 0x8A, 0xA0, 0xE1, 0x80, 0x01};
  std::string line;
  // The first blank from the line's start as far on as its break limit and a reach beyond it.
  std::size_t run = random() % 2 == 0 ? 98 + LongLineRun(random) : LongLineRun(random);
  while (line.size() < length) {
    for (std::size_t i = 0; i < run && line.size() < length; ++i) {
      const unsigned r = random() % 1000;
      if (r < shape.nuls / 16) {
        line += '\0';
      } else if (r < (shape.nuls + shape.planted) / 16 && !planted.empty()) {
        line += Variant(random, Pick(random, planted));
      } else if (r < (shape.nuls + shape.planted + shape.others) / 16) {
        line += static_cast<char>(kOthers[random() % sizeof kOthers]);
      } else {
        line += kFiller[random() % (sizeof kFiller - 1)];
      }
    }
    // Sometimes two blanks in a row, or a key word right after the blank.
    line += random() % 10 == 0 ? "  " : " ";
    if (random() % 20 == 0 && !planted.empty()) line += Variant(random, Pick(random, planted));
    run = LongLineRun(random);
  }
  line.resize(length);
  return line;
}

std::string LongLineText(std::mt19937& random, std::size_t size, const Strings& planted) {
  const LongLineShape& shape = kLongLineShapes[random() % std::size(kLongLineShapes)];
  std::string text;
  while (text.size() < size) {
    static const std::size_t kLengths[] = {98, 99, 100, 101, 157, 158, 159, 160, 300, 1000};
    const unsigned r = random() % 10;
    std::size_t length = kLengths[random() % std::size(kLengths)];
    if (r < 3) length = 98 + random() % 400;
    if (r == 3) length = 1000 + random() % 9000;
    if (r == 4) length = 1 + random() % 97;
    text += LongLineBody(random, length, shape, planted);
    const unsigned e = random() % 10;
    text += shape.ends[e < 7 ? 0 : e < 9 ? 1 : 2];
  }
  text.resize(size);
  // Where a pass starts (it ends kScanEndMargin bytes before the end of a full buffer), its
  // break limit counts from there: a run without a blank or line end up to the limit, then a
  // blank at or about the reach of the look-ahead from it.
  for (std::size_t start = kScanBufferSize - kScanEndMargin; start < size; start += kRefillBytes) {
    if (random() % 3 == 0) continue;
    const std::size_t blank = start + kBreakDistance + 55 + random() % 8;
    for (std::size_t i = start; i < blank && i < size; ++i) {
      if (text[i] == ' ' || text[i] == '\r' || (text[i] == '\n' && random() % 2 == 0)) {
        text[i] = 'k';
      }
    }
    if (blank < size) text[blank] = ' ';
  }
  MaybeCleanStart(random, text);
  return text;
}

// MakeCase with long lines in its files, some of NULs alone (searched with option b).
RandomCase MakeLongLineCase(std::uint32_t seed) {
  RandomCase c = MakeCase(seed);
  std::mt19937 random(seed ^ 0x5a17u);
  Strings planted;
  for (std::size_t i = c.arguments[0][0] == '-' ? 1 : 0; i + 1 < c.arguments.size(); ++i) {
    AddAlternatives(c.arguments[i], planted);
  }
  for (auto& [name, text] : c.files) {
    const std::size_t size = RandomSize(random) + (random() % 4 == 0 ? 30000 : 0);
    text = random() % 12 == 0 ? std::string(size, '\0') : LongLineText(random, size, planted);
  }
  return c;
}

TEST(FastScan, SameOutputOnLongLines) {
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    ExpectSameOutput(MakeLongLineCase(seed), "long lines, seed " + std::to_string(seed));
  }
}

// Prose with a paragraph a line, where the fast scan leaves long lines unbroken until it meets
// a find, a NUL or the end of a pass, and only then works out where their breaks fall: finds
// right after blanks (any of which may break a line) and about every pass's seam, paragraphs
// longer than a pass, lines whose look-ahead may take the first blank of the next line (a line
// feed alone, a blank right after it or before it) or cannot (a carriage return), words of
// 60 letters and more that no look-ahead reaches across, NULs, and words that begin like a
// key word without being one. Where finds crowd a pass, the next one breaks its lines as it
// goes, and the pass after a sparse one leaves them again: text whose passes alternate
// between the two goes from one way to the other at every seam.
struct ProseShape {
  const char* ends[3];    // the line ends, mostly the first
  std::size_t longest;    // characters of a paragraph at most
  unsigned finds, nuls;   // per 1,000 words
  const char* separator;  // now and then before a line end or after it: " ", "" ...
  unsigned crowded = 0;   // finds per 1,000 words in every other pass, if not 0
};

const ProseShape kProseShapes[] = {
    {{"\n", "\n", "\n"}, 1500, 2, 0, ""},         {{"\n", "\n", "\n\n"}, 3000, 20, 0, " "},
    {{"\r\n", "\r\n", "\n"}, 1500, 5, 0, ""},     {{"\n", "\r", "\r\n"}, 40000, 5, 2, " "},
    {{"\n", "\n", "\n"}, 400, 60, 10, "  "},      {{"\n", "\n\n\n", "\r\r\n"}, 8000, 1, 0, " "},
    {{"\n", "\n", "\r\n"}, 3000, 2, 1, " ", 300},
};

std::string ProseWord(std::mt19937& random, const Strings& finds, const ProseShape& shape) {
  static const char* const kLookAlikes[] = {"mara", "1970", "marathons", "Marathon", "runner",
                                            "g0ld", "19",   "medals",    "m"};
  const unsigned r = random() % 1000;
  if (r < shape.finds && !finds.empty()) return Variant(random, Pick(random, finds));
  if (r < shape.finds + shape.nuls) return std::string("ab\0c", 4);
  if (r < shape.finds + shape.nuls + 40) return kLookAlikes[random() % std::size(kLookAlikes)];
  std::size_t length = 1 + random() % 9;
  if (random() % 200 == 0) length = 55 + random() % 10;  // about the look-ahead's reach
  std::string word;
  while (word.size() < length) word += "bhkpqvyxzjtwfl"[random() % 14];
  return word;
}

std::string ProseText(std::mt19937& random, const ProseShape& sparse, const Strings& finds) {
  ProseShape crowded = sparse;
  crowded.finds = sparse.crowded;
  const std::size_t size = sparse.crowded != 0 ? 7 * kRefillBytes : 2 * kScanBufferSize + 10000;
  std::string text;
  while (text.size() < size) {
    const bool crowd = sparse.crowded != 0 && (text.size() / kRefillBytes) % 2 == 1;
    const ProseShape& shape = crowd ? crowded : sparse;
    const std::size_t length = 1 + random() % shape.longest;
    std::string line = ProseWord(random, finds, shape);
    while (line.size() < length) {
      line += ' ';
      line += ProseWord(random, finds, shape);
    }
    const unsigned e = random() % 10;
    if (random() % 8 == 0) line += shape.separator;
    text += line;
    text += shape.ends[e < 7 ? 0 : e < 9 ? 1 : 2];
    if (random() % 8 == 0) text += shape.separator;
  }
  // Finds about every pass's seam, where the next pass starts its break limit afresh.
  for (std::size_t seam = kScanBufferSize - kScanEndMargin; seam < text.size() - 200;
       seam += kRefillBytes) {
    if (finds.empty()) break;
    const std::string find = Pick(random, finds);
    text.replace(seam - 40 + random() % 80, find.size(), find);
  }
  MaybeCleanStart(random, text);
  return text;
}

TEST(FastScan, SameOutputOnParagraphLines) {
  // Searches that leave the breaks to the places the scan stops at, and some that do not (line
  // numbers, windows, option h, a blank in a pattern).
  const Strings command_lines[] = {{"marathon", "1972"},
                                   {"-f", "marathon"},
                                   {"-d", "marathon", "1972"},
                                   {"-db", "marathon", "1972"},
                                   {"-wb", "marathon", "run"},
                                   {"-c", "Marathon", "1972"},
                                   {"-u", "marathon/1972"},
                                   {"-b", ".arathon", "19.2"},
                                   {"-b", "marathon", "1972", "gold", "medal", "run", "relay",
                                    "sprint", "hurdle", "vault", "throw", "discus", "javelin"},
                                   {"-hb", "marathon"},
                                   {"-lb", "marathon", "1972"},
                                   {"-3b", "marathon", "1972"},
                                   {"-b", "a marathon"}};
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    for (const ProseShape& shape : kProseShapes) {
      std::mt19937 random(seed * 31 + static_cast<std::uint32_t>(&shape - kProseShapes));
      for (const auto& words : command_lines) {
        Strings finds;
        for (const std::string& word : words) {
          if (word[0] != '-') AddAlternatives(word, finds);
        }
        const std::string text = ProseText(random, shape, finds);
        ExpectSameOutputOnFile(words, text,
                               "paragraphs of shape " + std::to_string(&shape - kProseShapes) +
                                   ", seed " + std::to_string(seed));
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

// Where the line gate's view of a line ends: a line-AND search passes the lines that lack a
// term, and must still give each line that holds every term exactly the finds the
// byte-by-byte scan gives it. These places split a line's finds: the scan end of every pass
// but the last, where a refill carries the line over; the carriage return that breaks a long
// line from its break limit on; the reach of a find's copy; the edges of the 64-byte blocks.
// A scene is one line with a pivot, one of those places, and a find of each term on either side
// of it, or only on one.
struct GateScene {
  std::size_t length;  // of the line, its line end not counted
  std::size_t pivot;   // a place in the line the finds are put about
  bool split = false;  // one term only before the pivot, the others only a block or more after
};

// Filler in which no key word of MakeGateEdgeCase starts: letters and digits none begins with.
std::string GateFiller(std::mt19937& random, std::size_t length, unsigned blank_every) {
  static const char kFiller[] = "kvjwxKVJWX568";
  std::string line;
  while (line.size() < length) {
    line += blank_every != 0 && random() % blank_every == 0
                ? ' '
                : kFiller[random() % (sizeof kFiller - 1)];
  }
  return line;
}

// The alternative a term is found by, as the text holds it: in changed case, with the eighth
// bit set, a TAB for a blank (which the line test sees as a blank, the match does not), a
// letter for a period.
std::string GateFind(std::mt19937& random, const Strings& alternatives) {
  std::string find = Variant(random, Pick(random, alternatives));
  for (char& ch : find) {
    if (ch == ' ' && random() % 3 == 0) ch = '\t';
    if (ch == '.' && random() % 2 == 0) ch = "xe19"[random() % 4];
  }
  return find;
}

// A line of the scene with the finds of each term (of `terms`, the alternatives of each) put
// about its pivot, before it, after it, or on both sides; now and then a term left out, or
// found twice.
std::string GateSceneLine(std::mt19937& random, const std::vector<Strings>& terms,
                          const GateScene& scene) {
  const unsigned blank_every = std::array<unsigned, 4>{0, 4, 12, 60}[random() % 4];
  std::string line = GateFiller(random, scene.length, blank_every);
  const std::size_t before_pivot = random() % terms.size();  // a split's one term before
  for (std::size_t t = 0; t < terms.size(); ++t) {
    const Strings& alternatives = terms[t];
    // 0-2 before, 3-5 after, 6 both, 7 none
    const unsigned side = scene.split ? (t == before_pivot ? 0 : 3) : random() % 8;
    if (side == 7) continue;
    for (const bool after : {false, true}) {
      if ((after && side < 3) || (!after && side >= 3 && side < 6)) continue;
      const std::string find = GateFind(random, alternatives);
      // Right by the pivot, a block away, or about the reach of a find's copy.
      static const std::size_t kNear[] = {0, 0, 0, 58, 64, 70, 95, 100};
      const std::size_t near = !scene.split ? kNear[random() % std::size(kNear)] + random() % 10
                               : after      ? 60 + random() % 16
                                            : random() % 9;
      std::size_t at =
          after ? scene.pivot + near : scene.pivot - std::min(scene.pivot, near + find.size());
      if (at + find.size() > line.size()) {
        at = line.size() > find.size() ? line.size() - find.size() : 0;
      }
      line.replace(at, std::min(find.size(), line.size() - at), find);
    }
  }
  // The finds again past the reach of a find by the pivot, or anywhere, so that what a copy
  // cut at the reach leaves of the line may hold every term as well.
  if (scene.split || random() % 2 == 0) {
    const std::size_t from = scene.split || random() % 3 != 0 ? scene.pivot + 105 : 0;
    for (const Strings& alternatives : terms) {
      const std::string find = GateFind(random, alternatives);
      if (from + find.size() >= line.size()) break;
      line.replace(from + random() % std::min<std::size_t>(80, line.size() - find.size() - from),
                   find.size(), find);
    }
  }
  if (random() % 16 == 0) line[random() % line.size()] = '\0';
  return line;
}

// A file of quiet lines and scenes, with a scene over each pass's scan end, many over block
// edges and break limits, and the lines of some scenes carried over a refill whole.
std::string GateEdgeText(std::mt19937& random, const std::vector<Strings>& terms,
                         std::size_t size) {
  static const char* const kEnds[] = {"\n", "\r\n", "\r", "\n\n", "\r\n"};
  const unsigned end_style = random() % 3;
  const auto line_end = [&]() -> std::string {
    if (end_style == 0) return "\n";
    if (end_style == 1) return random() % 10 == 0 ? kEnds[random() % std::size(kEnds)] : "\r\n";
    return kEnds[random() % std::size(kEnds)];
  };
  std::size_t next_scan_end = kScanBufferSize - kScanEndMargin;
  std::string text;
  while (text.size() < size) {
    GateScene scene{0, 0};
    const unsigned r = random() % 10;
    while (next_scan_end <= text.size()) next_scan_end += kRefillBytes;
    if (text.size() + 6000 > next_scan_end && random() % 3 == 0) {
      // A line that may hold every term, so that the gate opens for it, ending less than a block
      // before the scan end or at it, and a long line over the scan end: the plain pass takes
      // the rest of the block, and no more than the scan end.
      scene.length = 10 + random() % 60;
      scene.pivot = scene.length / 2;
      // Its line end right at the scan end now and then: the pass ends before it.
      const std::size_t end_before = random() % 3 == 0 ? 0 : 1 + random() % 70;
      const std::size_t start = next_scan_end - end_before - scene.length;
      if (start > text.size()) text += GateFiller(random, start - text.size() - 1, 9) + "\n";
      text += GateSceneLine(random, terms, scene) + line_end();
      text += GateFiller(random, 150 + random() % 300, 1 + random() % 12) + line_end();
      next_scan_end += kRefillBytes;
      continue;
    }
    if (text.size() + 6000 > next_scan_end) {
      // Over the scan end: the line starts a little before it, or far before (and so is
      // carried over the refill), and goes on a little or far past it; a split scene starts
      // close enough that the line's break limit lies past the scan end.
      scene.split = random() % 2 == 0;
      const unsigned far = random() % 4;
      const std::size_t before = scene.split ? 8 + random() % 80
                                 : far == 0  ? 1000 + random() % 5000
                                             : 1 + random() % (far == 1 ? 300 : 110);
      if (text.size() + before + 1 < next_scan_end) {
        text += GateFiller(random, next_scan_end - before - text.size() - 1, 9) + "\n";
      }
      scene.pivot = next_scan_end - text.size();
      scene.length =
          scene.pivot + (scene.split ? 200 : 1) + random() % (random() % 3 == 0 ? 120 : 400);
      next_scan_end += kRefillBytes;
    } else if (r < 4) {
      // About the break limit, or the reach of a find near the line's start.
      scene.pivot = random() % 2 == 0 ? 95 + random() % 10 : 100 + random() % 15;
      scene.split = random() % 3 == 0;
      scene.length = scene.pivot + (scene.split ? 200 : 1) + random() % 200;
    } else if (r < 7) {
      // About a block edge, in a line of any length.
      scene.length = 2 + random() % 300;
      scene.pivot = 1 + random() % (scene.length - 1);
      const std::size_t edge = (text.size() + scene.pivot) % 64;
      scene.pivot = scene.pivot > edge ? scene.pivot - edge : scene.pivot;
    } else {
      // Quiet lines, so that the gate passes whole blocks.
      for (int q = random() % 12; q > 0; --q) {
        text += GateFiller(random, 1 + random() % 120, 6) + line_end();
      }
      continue;
    }
    text += GateSceneLine(random, terms, scene) + line_end();
  }
  text.resize(size);
  MaybeCleanStart(random, text);
  return text;
}

// Line-AND command lines with two to five terms: frequent and rare words, words with periods,
// phrases (which the gate does not serve: they are the plain pass's), alternatives; with the
// options that change what the gate sees (b, c, w) and what is shown (l, u).
RandomCase MakeGateEdgeCase(std::uint32_t seed) {
  static const char* const kGateWords[] = {"gold", "rec",     "1972",  "e",      "gol.",    "19.2",
                                           ".old", "Gold",    "REC",   "rec/zq", "go/gold", "e.g",
                                           "old",  "of gold", "a rec", "72"};
  std::mt19937 random(seed);
  RandomCase c;
  std::string options = "-a";
  for (const char letter : std::string("bclwuf")) {
    if (random() % (letter == 'b' || letter == 'c' || letter == 'l' ? 2 : 6) == 0) {
      options += letter;
    }
  }
  c.arguments.push_back(options);
  // Now and then only phrases, found in the text with a TAB for a blank as well: the line
  // test sees a TAB as a blank, a match does not, so such a line may pass the line test
  // without a single find.
  static const char* const kPhrases[] = {"of gold", "a rec", "19 72", "e g/gold", "of\tgold"};
  const bool phrases = random() % 4 == 0;
  std::vector<Strings> terms;
  const int count = (phrases ? 1 : 2) + static_cast<int>(random() % 4);
  for (int i = 0; i < count; ++i) {
    const std::string word = phrases ? kPhrases[random() % std::size(kPhrases)]
                                     : kGateWords[random() % std::size(kGateWords)];
    c.arguments.push_back(word);
    terms.emplace_back();
    AddAlternatives(word, terms.back());
  }
  // Past one, two or three buffers' worth, so that one to three passes end at a scan end.
  const std::size_t size = kScanBufferSize + kRefillBytes * (random() % 3) + random() % 3000;
  c.files.emplace_back("d/f", GateEdgeText(random, terms, size));
  c.arguments.push_back("d/f");
  c.max_read = random() % 3 == 0 ? 1 + random() % 30000 : static_cast<std::size_t>(-1);
  MaybeMapped(random, c);
  return c;
}

TEST(FastScan, SameOutputAtTheLineGatesEdges) {
  for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
    ExpectSameOutput(MakeGateEdgeCase(seed), "gate edges, seed " + std::to_string(seed));
  }
}

// Each instruction set by itself, a test of its own, skipped (and reported so) where the
// processor lacks it: random files, long lines and the line gate's edges.
struct VectorSet {
  ScanMethod method;
  VectorIsa isa;
  const char* name;
};

void PrintTo(const VectorSet& set, std::ostream* out) {
  *out << set.name;
}

class FastScanOn : public ::testing::TestWithParam<VectorSet> {
 protected:
  void SetUp() override {
    if (static_cast<int>(GetParam().isa) > static_cast<int>(BestVectorIsa())) {
      GTEST_SKIP() << "this processor, or this build, has no " << GetParam().name;
    }
  }
};

TEST_P(FastScanOn, SameOutputAsTheByteByByteScan) {
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    const std::string what = GetParam().name + std::string(", seed ") + std::to_string(seed);
    for (const RandomCase& c : {MakeCase(seed), MakeLongLineCase(seed), MakeGateEdgeCase(seed)}) {
      ExpectSameAsPlain(c, RunWith(ScanMethod::kByteByByte, c), GetParam().method, what);
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachSet, FastScanOn,
    ::testing::Values(VectorSet{ScanMethod::kFastBaseline, VectorIsa::kBaseline, "Baseline"},
                      VectorSet{ScanMethod::kFastAvx2, VectorIsa::kAvx2, "AVX2"},
                      VectorSet{ScanMethod::kFast, VectorIsa::kAvx512, "AVX512"}),
    [](const ::testing::TestParamInfo<VectorSet>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sft
