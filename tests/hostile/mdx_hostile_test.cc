// mdx with a database that is not what it should be: empty, a folder, a FIFO, unreadable,
// binary, or named with characters that the finder reads as wildcards; and key words and
// paths that hold a terminal's control codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/message_lines.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace mdx_test {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

constexpr uid_t kNobody = 65534;
const std::string kHeader = "SEARCHING FOR: MARATHON, 1972,  - AND -\r\n";
const std::string kRecord = "1972 (S) -M- MARATHON GOLD USA SHORTER, Frank\r\n";

Outcome Mdx(const std::string& database, const Strings& keywords = {"MARATHON", "1972"},
            uid_t uid = static_cast<uid_t>(-1), const Strings& env = {}) {
  Launch launch;
  launch.argv = {MDX_BINARY};
  launch.argv.insert(launch.argv.end(), keywords.begin(), keywords.end());
  launch.env = {"MDX_DATABASE=" + database};
  launch.env.insert(launch.env.end(), env.begin(), env.end());
  launch.uid = uid;
  return RunProgram(launch);
}

void ExpectCleanEnd(const Outcome& outcome) {
  EXPECT_EQ(outcome.exec_error, 0) << Describe(outcome);
  EXPECT_FALSE(outcome.timed_out) << Describe(outcome);
  EXPECT_TRUE(outcome.exited) << Describe(outcome);
}

TEST(HostileDatabase, EmptyFolderFifoAndBinary) {
  TempDir dir;
  const std::string empty = dir.Write("empty.txt", "");
  const std::string folder = dir.path() + "/folder.txt";
  std::filesystem::create_directory(folder);
  const std::string fifo = dir.path() + "/fifo.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string binary = dir.Write("binary.txt", std::string(512, '\x02') + kRecord);
  struct Case {
    const char* what;
    std::string database;
    int status;
    std::string out;
    std::string err_holds;
  };
  const Case cases[] = {
      {"empty: searched, nothing found", empty, 0, kHeader + "+- Searching> " + empty + "\r\n", ""},
      {"a folder", folder, 1, "", "mdx: no MEDALDEX database at " + folder},
      {"a FIFO, never opened", fifo, 1, "", "mdx: no MEDALDEX database at " + fifo},
      {"binary", binary, 0, kHeader + "+- Searching> " + binary + "\r\nHex file skipped\r\n", ""},
      {"missing", dir.path() + "/missing.txt", 1, "", "mdx: no MEDALDEX database at "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = Mdx(c.database);
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.status, c.status) << Describe(outcome);
    EXPECT_EQ(outcome.out, c.out);
    if (c.err_holds.empty()) {
      EXPECT_EQ(outcome.err, "");
    } else {
      EXPECT_NE(outcome.err.find(c.err_holds), std::string::npos) << outcome.err;
    }
  }
}

TEST(HostileDatabase, UnreadableOrInAFolderThatCannotBeListed) {
  struct Case {
    const char* what;
    mode_t database_mode;
    mode_t folder_mode;  // for root, whose folder it is; an ordinary user's own gets 0300
    int status;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {"an unreadable database", 0, 0755, 1, kHeader, "\r\n Some open failure"},
      {"a database in a folder that can be entered but not listed", 0644, 0711, 0,
       kHeader + "+- Searching> @\r\n" + kRecord, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string database = dir.Write("MEDALDEX.TXT", kRecord);
    ASSERT_EQ(chmod(database.c_str(), c.database_mode), 0);
    // Root reads every file and lists every folder whatever its mode, so the run drops to an
    // ordinary user.
    const bool root = geteuid() == 0;
    const mode_t folder_mode = root || c.folder_mode == 0755 ? c.folder_mode : 0300;
    ASSERT_EQ(chmod(dir.path().c_str(), folder_mode), 0);
    const Outcome outcome =
        Mdx(database, {"MARATHON", "1972"}, root ? kNobody : static_cast<uid_t>(-1));
    chmod(dir.path().c_str(), 0700);
    if (root && outcome.exec_error == EACCES) {
      GTEST_SKIP() << "the user nobody may not run the programs where they were built";
    }
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.status, c.status) << Describe(outcome);
    std::string out = c.out;
    if (const auto at = out.find('@'); at != std::string::npos) out.replace(at, 1, database);
    EXPECT_EQ(outcome.out, out);
    EXPECT_EQ(outcome.err, c.err);
  }
}

TEST(HostileDatabase, NameThatTheFinderReadsAsAPatternOfSeveralFilesIsRefused) {
  TempDir dir;
  // The finder reads a last argument holding ? or * as a wildcard, without regard to case; a
  // database name that would select other files as well is refused, never searched.
  const std::string question = dir.Write("MEDAL?.TXT", "");
  dir.Write("MEDALX.TXT", kRecord);
  const std::string star = dir.Write("DB*", "");
  dir.Write("DB.OLD", kRecord);
  for (const std::string& database : {question, star}) {
    SCOPED_TRACE(database);
    const Outcome outcome = Mdx(database);
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(Unwrapped(outcome.err).find("as a pattern that also selects"), std::string::npos)
        << outcome.err;
  }
  // Alone in its folder, a name with a wildcard in it is searched: it selects only itself.
  TempDir alone;
  const std::string only = alone.Write("MEDAL?.TXT", kRecord);
  const Outcome outcome = Mdx(only);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("SHORTER"), std::string::npos) << outcome.out;
  // A name without wildcards is compared without regard to case as well: a file whose name
  // differs only in case would be searched with it, so the name is refused.
  const std::string lower = dir.Write("medaldex.txt", "");
  dir.Write("MEDALDEX.TXT", kRecord);
  const Outcome as_named = Mdx(lower);
  ExpectCleanEnd(as_named);
  EXPECT_EQ(as_named.status, 1) << Describe(as_named);
  EXPECT_EQ(as_named.out, "");
  EXPECT_NE(Unwrapped(as_named.err).find("also selects MEDALDEX.TXT"), std::string::npos)
      << as_named.err;
}

TEST(HostileDatabase, KeyWordsBeyondTheLimits) {
  TempDir dir;
  const std::string database = dir.Write("MEDALDEX.TXT", kRecord);
  struct Case {
    const char* what;
    Strings keywords;
    std::string err_holds;
  };
  const Case cases[] = {
      {"six key words", Strings(6, "MARATHON"), "mdx: at most 5 key words, 6 given"},
      {"a key word of 32 characters",
       {"MARATHON", std::string(32, 'M')},
       "mdx: the key word \"MMMMMMMM"},
      {"a key word of 200 characters", {std::string(200, 'M')}, "is too long: at most 31"},
      {"a key word of 100,000 characters", {std::string(100000, 'M')}, "is too long: at most 31"},
      {"an alternative of 32 characters", {"MARATHON/" + std::string(32, 'M')}, "is too long"},
      {"17 alternatives", {"A/B/C/D/E/F/G/H/I/J", "K/L/M/N/O/P/Q"}, "at most 16 in all"},
      {"a designator first and a key word too long", {"-W-", std::string(40, 'M')}, "is too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = Mdx(database, c.keywords);
    ExpectCleanEnd(outcome);
    EXPECT_EQ(outcome.status, 1) << Describe(outcome);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(Unwrapped(outcome.err).find(c.err_holds), std::string::npos) << outcome.err;
    // mdx's own message, not the finder's usage screen
    if (c.keywords.size() <= 5) {
      const std::string message = Unwrapped(outcome.err);
      EXPECT_EQ(message.find('\n'), message.size() - 1) << outcome.err;
      EXPECT_EQ(LinesOverWidth(outcome.err), std::vector<std::string>{});
      EXPECT_LT(outcome.err.size(), 200u);
    }
  }
}

// Where `text` holds a byte below 32 or 127 that is no line end (a CR only before its LF).
std::string ControlCodeIn(const std::string& text) {
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool line_end = byte == '\n' || (byte == '\r' && text.substr(at + 1, 1) == "\n");
    if ((byte < 32 && !line_end) || byte == 127)
      return "byte " + std::to_string(byte) + " at " + std::to_string(at) + " of: " + text;
  }
  return "";
}

// A key word typed or pasted with an escape sequence in it is searched for as it stands, but
// mdx's notes and refusals and the finder's header show it as the finder shows a file name:
// each control code of the locale's character set as '?', so that none can change the terminal.
TEST(HostileKeyWords, ControlCodesAreShownAsQuestionMarksInEveryMessage) {
  TempDir dir;
  const std::string database = dir.Write("MEDALDEX.TXT", kRecord);
  const std::string utf8 = "LC_ALL=C.UTF-8";
  const std::string latin1 = "LC_ALL=en_US.ISO-8859-1";
  // A key word no record holds: its note, then the finder's header.
  struct Shown {
    const char* what;
    std::string keyword;
    std::string in_utf8;
    std::string in_latin1;
  };
  const Shown shown[] = {
      {"a title set by ESC ] and BEL",
       "a\x1b]0;owned\x07"
       "b",
       "a?]0;owned?b", "a?]0;owned?b"},
      {"a carriage return", "1972\rMARATHON", "1972?MARATHON", "1972?MARATHON"},
      {"DEL and a line feed", "x\x7fy\nz", "x?y?z", "x?y?z"},
      {"CSI as a C1 character of UTF-8",
       "\xc2\x9b"
       "31m",
       "?31m", "\xc2?31m"},
      {"CSI as an 8-bit byte",
       "\x9b"
       "31m",
       "?31m", "?31m"},
      {"bytes of no UTF-8 character",
       "ab\xff\xc0\xaf"
       "c",
       "ab???c",
       "ab\xff\xc0\xaf"
       "c"},
      {"an accented letter stays", "Z\xc3\xa1topek\x1b", "Z\xc3\xa1topek?", "Z\xc3\xa1topek?"},
  };
  for (const std::string& locale : {utf8, latin1}) {
    for (const Shown& c : shown) {
      SCOPED_TRACE(locale + ": " + c.what);
      const std::string& as_shown = locale == utf8 ? c.in_utf8 : c.in_latin1;
      const Outcome outcome =
          Mdx(database, {"MARATHON", c.keyword}, static_cast<uid_t>(-1), {locale, "LANG="});
      ExpectCleanEnd(outcome);
      EXPECT_EQ(outcome.status, 0) << Describe(outcome);
      EXPECT_EQ(outcome.err, "mdx: no record holds \"" + as_shown + "\"\n");
      EXPECT_EQ(outcome.out, "SEARCHING FOR: MARATHON, " + as_shown + ",  - AND -\r\n" +
                                 "+- Searching> " + database + "\r\n");
    }
  }
  // Refusals that name what was typed, and the paths mdx names.
  const std::string pattern_database = dir.Write("DB*.TXT", "");
  dir.Write("DB\x1b[2J.TXT", kRecord);
  const std::string named_oddly = dir.Write("\x1b[2J", kRecord);
  struct Refused {
    const char* what;
    std::string database;
    Strings arguments;
    std::string message_holds;
  };
  const Refused refused[] = {
      {"an unknown option", database, {"--\x1b[2J"}, "mdx: unknown option --?[2J (the"},
      {"a key word too long", database, {"\x1b[2J" + std::string(32, 'x')}, "\"?[2Jxxxx"},
      {"a database that is not there",
       dir.path() + "/\x1b]0;x\x07",
       {"MARATHON"},
       "no MEDALDEX database at " + dir.path() + "/?]0;x? (named"},
      {"a database name that selects another file",
       pattern_database,
       {"MARATHON"},
       "also selects DB?[2J.TXT;"},
      {"the database of --version",
       named_oddly,
       {"--version"},
       "database: " + dir.path() + "/?[2J,"},
  };
  for (const std::string& locale : {utf8, latin1}) {
    for (const Refused& c : refused) {
      SCOPED_TRACE(locale + ": " + c.what);
      const Outcome outcome =
          Mdx(c.database, c.arguments, static_cast<uid_t>(-1), {locale, "LANG="});
      ExpectCleanEnd(outcome);
      EXPECT_EQ(ControlCodeIn(outcome.out), "");
      EXPECT_EQ(ControlCodeIn(outcome.err), "");
      EXPECT_NE(Unwrapped(outcome.out + outcome.err).find(c.message_holds), std::string::npos)
          << outcome.out << outcome.err;
    }
  }
}

}  // namespace
}  // namespace mdx_test
