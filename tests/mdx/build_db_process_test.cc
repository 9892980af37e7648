// mdx-build-db as the build runs it: a process on real source folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace mdx_test {
namespace {

// Runs the built mdx-build-db binary as a separate process on small source folders written into a
// TempDir, then checks its exit status, its two output streams and the bytes of the files it
// leaves. Most tests pass through BuildDb, or fill a Launch themselves when they need an
// environment or a file size limit, and get an Outcome back. The concurrency test instead forks
// its children with StartBuild and reaps them itself. A source folder here holds summer.csv and
// winter.csv, the second often with nothing but the header. Tests share no files, as each makes
// its own TempDir.
const char kHeader[] = "Year,City,Sport,Discipline,Athlete,Country,Gender,Event,Medal\n";

// The arguments leave out the program's own name, which is put first here. Everything else in
// Launch keeps its default, so a test that needs a locale or a size limit has to build its own
// Launch.
Outcome BuildDb(const std::vector<std::string>& arguments) {
  Launch launch{.argv = {BUILD_DB_BINARY}};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  return RunProgram(launch);
}

// Binary mode keeps the CR LF line ends that the database comparisons spell out. A file that
// cannot be opened reads as an empty string, so a check that a file is absent must use exists()
// instead.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A source folder whose summer table holds `rows` marathon medals.
std::string MakeSource(const TempDir& dir, const std::string& name, int rows) {
  std::string summer = kHeader;
  // The athlete's name holds a comma and is quoted so that the row still has nine fields. The
  // running number keeps rows apart: row 0 comes out in the database as RUNNER, NUMBER 0.
  for (int i = 0; i < rows; ++i) {
    summer += "1972,Munich,Athletics,Athletics,\"RUNNER, Number " + std::to_string(i) +
              "\",USA,Men,Marathon,Gold\n";
  }
  dir.Write(name + "/summer.csv", summer);
  dir.Write(name + "/winter.csv", kHeader);
  return dir.path() + "/" + name;
}

// The builder's temporary files left in a folder: names that begin with a dot.
std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // The directory iterator leaves out "." and "..", so a leading dot here means a real entry.
    // Subfolders are not entered: a caller has to name the very folder that holds the output.
    if (name.front() == '.') found.push_back(name);
  }
  return found;
}

// Starts a build in the background, its streams going to PREFIX.out and PREFIX.err.
pid_t StartBuild(const std::vector<std::string>& arguments, const std::string& prefix) {
  // The caller gets the child's pid back at once and has to reap it with waitpid. The two stream
  // files are complete only after the child has ended.
  pid_t pid = fork();
  if (pid == 0) {
    int out = open((prefix + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open((prefix + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Descriptors 1 and 2 are replaced before execv, and the copies dup2 makes stay open across
    // it, so the builder writes straight into the files. O_TRUNC above drops the text of an
    // earlier run with the same prefix.
    dup2(out, 1);
    dup2(err, 2);
    std::vector<std::string> argv{"mdx-build-db"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // The pointers refer to the characters inside argv's strings, so argv must not be changed once
    // they are taken. execv finds the end of the list by the null pointer added after the loop.
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    execv(BUILD_DB_BINARY, pointers.data());
    // Reached only when execv fails. _exit ends the forked copy of the test process without
    // running its exit handlers or flushing its copied stream buffers. Status 127 is neither 0 nor
    // 1, so the concurrency test reports it as a failure.
    _exit(127);
  }
  return pid;
}

TEST(BuildDbProcess, WritesTheDatabaseAndReportsIt) {
  TempDir dir;
  dir.Write("src/summer.csv", std::string(kHeader) +
                                  "1972,Munich,Athletics,Athletics,\"WOLDE, Mamo\",ETH,Men,"
                                  "Marathon,Bronze\n"
                                  "1972,Munich,Athletics,Athletics,\"SHORTER, Frank Charles\",USA,"
                                  "Men,Marathon,Gold\n");
  dir.Write("src/winter.csv", kHeader);
  const std::string database = dir.path() + "/share/medaldex/MEDALDEX.TXT";
  const std::string report = dir.path() + "/report.txt";
  Outcome run = BuildDb({"--report", report, dir.path() + "/src", database});
  EXPECT_EQ(run.status, 0) << run.err;
  // The source gives Bronze before Gold, and the expected text has Gold first, so this checks the
  // order by medal as well as the capitals, the padded columns and the CR LF line ends.
  EXPECT_EQ(ReadFile(database),
            "1972 (S) -M- MARATHON       GOLD   USA SHORTER, FRANK CHARLES\r\n"
            "1972 (S) -M- MARATHON       BRONZE ETH WOLDE, MAMO\r\n");
  EXPECT_NE(run.out.find("Records written: 2"), std::string::npos) << run.out;
  EXPECT_NE(ReadFile(report).find("Listed key words without records:"), std::string::npos);

  // Without --report the build prints the short report its usage promises: the figures, one
  // line each, and none of the lists of the full report.
  Outcome plain = BuildDb({dir.path() + "/src", database});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out.find("\n "), std::string::npos) << plain.out;
  // Both runs read the same source, so their figures agree and the short report must equal the
  // first run's output up to its "Full report: " line. This second build also replaces a database
  // that already exists.
  EXPECT_EQ(plain.out, run.out.substr(0, run.out.find("Full report: ")));
  EXPECT_NE(BuildDb({"--help"}).out.find("prints a short report"), std::string::npos);
}

TEST(BuildDbProcess, AMalformedRowFailsTheBuildAndLeavesTheOldDatabase) {
  TempDir dir;
  dir.Write("src/summer.csv", std::string(kHeader) +
                                  "1972,Munich,Athletics,Athletics,X,ETH,Men,Marathon,Bronze\n"
                                  "1972,Munich,Athletics,Athletics,\"SHORTER, Frank\",USA,Men,"
                                  "Marathon\n");
  dir.Write("src/winter.csv", kHeader);
  const std::string database = dir.Write("MEDALDEX.TXT", "the previous database\r\n");
  Outcome run = BuildDb({dir.path() + "/src", database});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("src/summer.csv:3: 8 fields, expected 9"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(database), "the previous database\r\n");
  // The database lies directly in dir.path(), so a temporary file left beside it would be listed
  // here.
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
}

TEST(BuildDbProcess, RefusesAMissingSourceAndABadCommandLine) {
  TempDir dir;
  Outcome missing = BuildDb({dir.path() + "/nowhere", dir.path() + "/MEDALDEX.TXT"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/MEDALDEX.TXT"));

  Outcome usage = BuildDb({"only-one"});
  // A command line of the wrong shape, here one path where two are needed, ends with status 2. A
  // well-formed command that cannot be carried out, like the missing source above, ends with
  // status 1.
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("usage: mdx-build-db"), std::string::npos);
}

// --last-games chooses the last Games written, in either order with --report; a year that is
// not one, or beyond the source's last Games, is refused and nothing is written.
TEST(BuildDbProcess, TheLastGamesAreAChoiceUpToTheSourcesLast) {
  TempDir dir;
  dir.Write("src/summer.csv", std::string(kHeader) +
                                  "1984,Los Angeles,Athletics,Athletics,\"LOPES, Carlos\",POR,Men,"
                                  "Marathon,Gold\n"
                                  "1988,Seoul,Athletics,Athletics,\"BORDIN, Gelindo\",ITA,Men,"
                                  "Marathon,Gold\n");
  dir.Write("src/winter.csv", kHeader);
  const std::string source = dir.path() + "/src";
  const std::string database = dir.path() + "/MEDALDEX.TXT";
  const std::string report = dir.path() + "/report.txt";
  const std::string lopes = "1984 (S) -M- MARATHON       GOLD   POR LOPES, CARLOS\r\n";
  const std::string bordin = "1988 (S) -M- MARATHON       GOLD   ITA BORDIN, GELINDO\r\n";
  // The options go before the source and output paths. The database member is compared with the
  // whole file, while out_holds needs to be only a part of standard output.
  struct Case {
    std::vector<std::string> options;
    std::string database;
    std::string out_holds;
  };
  // Without the option the last Games written are those of 1984, so the 1988 row is left out and
  // counted as the 1 row of later Games. With 1988 as the choice both rows are written and that
  // count is 0.
  const Case cases[] = {
      {{}, lopes, "Records written: 1 (Games 1896-1984; 1 rows of later Games not written)"},
      {{"--last-games", "1988"}, lopes + bordin, "Records written: 2 (Games 1896-1988; 0 rows"},
      {{"--last-games", "1988", "--report", report}, lopes + bordin, "Full report: "},
      {{"--report", report, "--last-games", "1984"}, lopes, "Records written: 1"},
      // the Games held up to the year: there were none in 1986
      {{"--last-games", "1986"}, lopes, "Records written: 1 (Games 1896-1984; 1 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "" : c.options[0]);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {source, database});
    Outcome run = BuildDb(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(database), c.database);
    EXPECT_NE(run.out.find(c.out_holds), std::string::npos) << run.out;
  }

  const std::pair<std::string, std::string> refused[] = {
      {"1992", "mdx-build-db: the source's last Games are of 1988: it has no Games up to 1992\n"},
      {"19x4", "mdx-build-db: --last-games takes a year from 1896 on, not \"19x4\"\n"},
      {"1800", "mdx-build-db: --last-games takes a year from 1896 on, not \"1800\"\n"},
  };
  for (const auto& [year, message] : refused) {
    SCOPED_TRACE(year);
    // The accepted runs above left a database at this path. Unless it is removed first, the
    // exists() check below could not show that a refused run writes nothing.
    std::filesystem::remove(database);
    Outcome run = BuildDb({"--last-games", year, source, database});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, message);
    EXPECT_FALSE(std::filesystem::exists(database));
  }
}

// Every path the builder is asked to write that is not a regular file of its own is refused
// before anything is read, and left exactly as it was.
TEST(BuildDbProcess, RefusesToWriteOverAnythingButARegularFileOfItsOwn) {
  TempDir dir;
  const std::string source = MakeSource(dir, "src", 2);
  const std::string summer = source + "/summer.csv";
  const std::string summer_text = ReadFile(summer);
  const std::string fifo = dir.path() + "/fifo";
  // Opening a FIFO for writing waits until a reader comes, and there is none here. A builder that
  // simply opened its output would hang instead of refusing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string device = dir.path() + "/null";
  // Making a device node normally needs privileges, so a failure here only drops the device case.
  // On Linux the pair 1, 3 is the null device.
  const bool have_device = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::string target = dir.Write("target.txt", "the file the link points at\n");
  const std::string link = dir.path() + "/link.txt";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  const std::string folder = dir.path() + "/folder";
  std::filesystem::create_directory(folder);
  const std::string winter = source + "/winter.csv";
  const std::string winter_text = ReadFile(winter);
  const std::string hard_link = dir.path() + "/another-name.csv";
  // A hard link is a second name of the same file, so comparing paths cannot reveal it; the files'
  // identity has to be compared. The leading :: is needed because the local string named link
  // hides the system call.
  ASSERT_EQ(::link(summer.c_str(), hard_link.c_str()), 0);
  const std::string winter_link = dir.path() + "/another-winter.csv";
  ASSERT_EQ(::link(winter.c_str(), winter_link.c_str()), 0);
  const std::string database = dir.Write("MEDALDEX.TXT", "the previous database\r\n");
  // This path resolves only because the src folder exists. It names the same file as database,
  // though the two strings differ.
  const std::string database_via_dots = dir.path() + "/src/../MEDALDEX.TXT";

  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* err_holds;
  };
  // In the "neither there yet" case new.txt does not exist, so there is no file whose identity
  // could be compared, and the two spellings differ by "./". The refusal has to come from working
  // out where each path leads.
  std::vector<Case> cases = {
      {"a FIFO", {source, fifo}, "is not a regular file"},
      {"a symbolic link", {source, link}, "is a symbolic link"},
      {"a folder", {source, folder}, "is not a regular file"},
      {"a source table", {source, summer}, "is one of the source tables"},
      {"a source table under another name", {source, hard_link}, "is one of the source tables"},
      {"the winter table", {source, winter}, "is one of the source tables"},
      {"the winter table under another name", {source, winter_link}, "source tables"},
      {"report = a source table", {"--report", summer, source, database}, "source tables"},
      {"report = the winter table", {"--report", winter, source, database}, "source tables"},
      {"report = the winter table under another name",
       {"--report", winter_link, source, database},
       "source tables"},
      {"report = the database", {"--report", database, source, database}, "cannot be one file"},
      {"report = the database by another path",
       {"--report", database_via_dots, source, database},
       "cannot be one file"},
      {"report = the database, neither there yet",
       {"--report", dir.path() + "/new.txt", source, dir.path() + "/./new.txt"},
       "cannot be one file"},
      {"report = a FIFO", {"--report", fifo, source, database}, "is not a regular file"},
  };
  if (have_device) cases.push_back({"a device node", {source, device}, "is not a regular file"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome run = BuildDb(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.err_holds), std::string::npos) << run.err;
    // Exactly one line feed means that each refusal is a single line, with no further messages
    // after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  struct stat info;
  // The state is checked after all the cases, so damage done by one of them shows here. lstat
  // looks at the entry itself; stat would follow link.txt to its target, and the S_ISLNK check
  // could not succeed.
  ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  if (have_device) {
    ASSERT_EQ(lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
  }
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadFile(target), "the file the link points at\n");
  EXPECT_EQ(ReadFile(summer), summer_text);
  EXPECT_EQ(ReadFile(winter), winter_text);
  EXPECT_EQ(ReadFile(database), "the previous database\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/new.txt"));
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
}

// A file that cannot be written whole (over a file size limit, as on a full disk) fails the
// build with one line naming it; it keeps its old content, and no temporary file stays.
TEST(BuildDbProcess, AFileThatCannotBeWrittenWholeFailsTheBuild) {
  struct Case {
    const char* what;
    int rows;
    long file_size_limit;  // the database of `rows` records is larger, or the report is
    bool database_fails;
  };
  // A record here takes at least 57 bytes with its CR LF, so 3000 of them need over 170,000 bytes
  // and pass the limit of 65,536. In the second case the single record fits easily within 4096
  // bytes, and it is the report that does not.
  const Case cases[] = {{"the database", 3000, 64 * 1024, true}, {"the report", 1, 4096, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string source = MakeSource(dir, "src", c.rows);
    const std::string database = dir.Write("out/MEDALDEX.TXT", "the previous database\r\n");
    const std::string report = dir.Write("out/report.txt", "the previous report\n");
    Launch launch{.argv = {BUILD_DB_BINARY, "--report", report, source, database}};
    launch.file_size_limit = c.file_size_limit;
    const Outcome run = RunProgram(launch);
    // On Linux a write past the file size limit raises SIGXFSZ, which ends a process by default.
    // Signal 0 with status 1 shows that the builder met the failed write as an error and ended by
    // itself.
    EXPECT_EQ(run.signal, 0) << Describe(run);
    EXPECT_EQ(run.status, 1) << Describe(run);
    const std::string failed = c.database_fails ? database : report;
    EXPECT_EQ(run.err.rfind("mdx-build-db: cannot write " + failed + ": ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The old report must survive in both cases: when the database fails, the report is not
    // replaced either.
    EXPECT_EQ(ReadFile(report), "the previous report\n");
    if (c.database_fails) {
      EXPECT_EQ(ReadFile(database), "the previous database\r\n");
    } else {
      // When only the report fails, the new database is already in place and stays, although the
      // run ends with status 1.
      EXPECT_EQ(ReadFile(database), "1972 (S) -M- MARATHON       GOLD   USA RUNNER, NUMBER 0\r\n");
    }
    EXPECT_EQ(Temporaries(dir.path() + "/out"), std::vector<std::string>{});
  }
}

// The rows of a table in another order: each row goes to a random place, but the rows of one
// year and medal keep their order among themselves, so every event's podium reads the same.
std::string Shuffled(const std::string& table, std::uint32_t seed) {
  // A table with nothing but its header skips the loop and comes back unchanged, which is what
  // happens to the made winter table.
  const size_t header_end = table.find('\n') + 1;
  std::map<std::string, std::deque<std::string>> classes;
  std::vector<std::string*> rows;
  std::vector<std::deque<std::string>*> order;
  for (size_t start = header_end; start < table.size();) {
    size_t end = table.find('\n', start);
    end = end == std::string::npos ? table.size() : end + 1;
    const std::string row = table.substr(start, end - start);
    const std::string year = row.substr(0, row.find(','));
    const std::string medal = row.substr(row.rfind(',') + 1);
    // One pointer to the class is stored for each row, and std::map does not move its values when
    // others are added, so the pointers stay valid. Shuffling pointers instead of rows keeps the
    // order within a class: rows A and B of 1960 Gold and C of 1964 Gold may come out as A, C, B
    // or C, A, B, but B cannot come before A.
    auto& rows_of_class = classes[year + medal];
    rows_of_class.push_back(row);
    order.push_back(&rows_of_class);
    start = end;
  }
  // A fixed seed gives the same order on each run with the same standard library, so a failure can
  // be repeated from the seed in its message.
  std::shuffle(order.begin(), order.end(), std::mt19937(seed));
  std::string shuffled = table.substr(0, header_end);
  for (auto* rows_of_class : order) {
    // The class was entered in order once for each of its rows, so its queue cannot be empty here.
    shuffled += rows_of_class->front();
    rows_of_class->pop_front();
  }
  return shuffled;
}

// Records of one event and medal come in the order of the source, whatever the order of the
// rest: builds from copies of the source shuffled so (see Shuffled) give one database, byte
// for byte. Crews of 20 and more share each event and medal, so the sort meets many ties; the
// real tables as well, where the build has them.
TEST(BuildDbProcess, TheOrderOfRecordsDoesNotDependOnTheOrderOfOtherRows) {
  TempDir dir;
  std::string summer = kHeader;
  for (int year = 1960; year <= 1984; year += 4) {
    for (const char* event : {"4X100M Relay", "Marathon", "High Jump", "4X400M Relay"}) {
      for (const char* medal : {"Bronze", "Gold", "Silver"}) {
        // The crew size changes with the year: 1960 % 7 is 0 and gives 20 athletes, 1980 % 7 is 6
        // and gives 26. Names differ within one event and medal, so two tied records that change
        // places change the bytes of the database.
        for (int athlete = 0; athlete < 20 + year % 7; ++athlete) {
          summer += std::to_string(year) + ",Rome,Athletics,Athletics,\"RUNNER, " + medal +
                    std::to_string(athlete) + "\",USA,Men," + event + "," + medal + "\n";
        }
      }
    }
  }
  std::vector<std::string> sources = {dir.Write("made/summer.csv", summer)};
  dir.Write("made/winter.csv", kHeader);
  const std::string real = MEDALDEX_SOURCE_PATH;
  // The real tables are used only if the build named a folder and the summer table is there. They
  // are copied so that both sources have the same layout under the temporary folder.
  if (!real.empty() && std::filesystem::exists(real + "/summer.csv")) {
    dir.Write("real/summer.csv", ReadFile(real + "/summer.csv"));
    dir.Write("real/winter.csv", ReadFile(real + "/winter.csv"));
    sources.push_back(dir.path() + "/real/summer.csv");
  }
  for (const std::string& source_summer : sources) {
    const std::filesystem::path folder = std::filesystem::path(source_summer).parent_path();
    SCOPED_TRACE(folder.string());
    ASSERT_EQ(BuildDb({folder.string(), dir.path() + "/first.txt"}).status, 0);
    const std::string first = ReadFile(dir.path() + "/first.txt");
    const std::string summer_text = ReadFile(folder / "summer.csv");
    const std::string winter_text = ReadFile(folder / "winter.csv");
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      const std::string copy = dir.path() + "/copy" + std::to_string(seed);
      dir.Write("copy" + std::to_string(seed) + "/summer.csv", Shuffled(summer_text, seed));
      dir.Write("copy" + std::to_string(seed) + "/winter.csv", Shuffled(winter_text, seed));
      const Outcome run = BuildDb({copy, copy + "/MEDALDEX.TXT"});
      ASSERT_EQ(run.status, 0) << run.err;
      // The comparison sits inside EXPECT_TRUE so that a failure prints the seed and not two whole
      // databases.
      EXPECT_TRUE(ReadFile(copy + "/MEDALDEX.TXT") == first) << "seed " << seed;
    }
  }
}

// Builds that run at once to one output each end with a whole database or a failure, and
// the file is at every moment one whole database: the old one or one that a build made.
TEST(BuildDbProcess, ConcurrentBuildsEachLeaveAWholeDatabase) {
  TempDir dir;
  constexpr int kBuilds = 6;
  const std::string database = dir.Write("out/MEDALDEX.TXT", "the previous database\r\n");
  // Holds each content the shared output may have: the old text, and below the result of each
  // source built alone. A half-written or mixed file matches none of them.
  std::set<std::string> whole = {ReadFile(database)};
  std::vector<std::string> sources;
  for (int i = 0; i < kBuilds; ++i) {
    // Each source differs in size, so that each build makes a database of its own.
    sources.push_back(MakeSource(dir, "src" + std::to_string(i), 20000 + 3000 * i));
    Outcome alone = BuildDb({sources[i], dir.path() + "/alone.txt"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    whole.insert(ReadFile(dir.path() + "/alone.txt"));
  }
  // The old text and six different databases make seven entries. Fewer would mean that two sources
  // gave the same bytes, and the checks below could no longer tell their builds apart.
  ASSERT_EQ(whole.size(), kBuilds + 1u);

  // A few rounds, so that the builds meet at different points of their work.
  for (int round = 0; round < 4; ++round) {
    std::vector<pid_t> builds;
    for (int i = 0; i < kBuilds; ++i) {
      builds.push_back(StartBuild({sources[i], database}, dir.path() + "/run" + std::to_string(i)));
    }
    int running = kBuilds;
    while (running > 0) {
      // Read on each pass while builds are still at work, so that a moment with a missing or
      // partial file can be caught; a missing file reads as empty, which is not in the set.
      EXPECT_TRUE(whole.count(ReadFile(database))) << "a database that no build made";
      running = 0;
      for (pid_t& pid : builds) {
        // A build already reaped is marked with -1. Passing that to waitpid would mean any child,
        // and could take the status of another build.
        if (pid < 0) continue;
        int status = 0;
        // WNOHANG makes waitpid return 0 at once for a build still running, so the loop goes on to
        // the others and reads the database again.
        pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0) {
          ++running;
          continue;
        }
        ASSERT_EQ(ended, pid);
        ASSERT_TRUE(WIFEXITED(status));
        // pid is a reference into the vector, so its distance from the first element is the
        // build's number. This holds because the vector does not grow during the loop.
        const int i = static_cast<int>(&pid - builds.data());
        const std::string out = ReadFile(dir.path() + "/run" + std::to_string(i) + ".out");
        const std::string err = ReadFile(dir.path() + "/run" + std::to_string(i) + ".err");
        if (WEXITSTATUS(status) == 0) {
          EXPECT_NE(out.find("mdx-build-db: wrote " + database), std::string::npos) << out;
          EXPECT_EQ(err, "");
        } else {
          // A build may lose to the others, but only with status 1 and a message of its own; a
          // crash is caught by the WIFEXITED check above.
          EXPECT_EQ(WEXITSTATUS(status), 1);
          EXPECT_NE(err.find("mdx-build-db: "), std::string::npos);
        }
        pid = -1;
      }
    }
  }
  const std::string last = ReadFile(database);
  // The old text is in the set too, so it is excluded here: over the rounds at least one build
  // must have put its database in place.
  EXPECT_TRUE(whole.count(last) && last != "the previous database\r\n");
  EXPECT_EQ(Temporaries(dir.path() + "/out"), std::vector<std::string>{});
}

TEST(BuildDbProcess, HelpGoesToStandardOutput) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    Outcome run = BuildDb({option});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Searching backwards from position 0 finds only a match at the very start, so the usage line
    // must come first. Help that was asked for goes to standard output with status 0, while a
    // wrong command line gets the usage on the error stream with status 2.
    EXPECT_EQ(run.out.rfind("usage: mdx-build-db [--report REPORT_FILE] [--last-games YEAR] "
                            "SOURCE_FOLDER OUTPUT_FILE\n",
                            0),
              0u)
        << run.out;
    EXPECT_NE(run.out.find("never over a source"), std::string::npos);
  }
}

// Paths and arguments reach the builder's messages as the user typed them, but their control
// codes are shown as '?', as the finder and mdx show them, in the locale's character set: none
// reaches the terminal as a command, and none breaks a message's line.
TEST(BuildDbProcess, ControlCodesInPathsAreShownAsQuestionMarks) {
  TempDir dir;
  const std::string source = MakeSource(dir, "src", 1);
  const std::string d = dir.path() + "/";
  // The name holds a bell and a line feed. The folder must exist so that the builder refuses it as
  // an output and has to print its name.
  std::filesystem::create_directory(d + "a\ab\nc");
  // The error stream is compared whole, while out_holds needs to be only a part of standard
  // output; an empty out_holds matches any output.
  struct Case {
    const char* what;
    const char* locale;
    std::vector<std::string> arguments;
    int status;
    std::string out_holds;
    std::string err;
  };
  // One control character becomes one '?', and the rest of its sequence stays as text: ESC ]0;x
  // BEL is shown as ?]0;x?. In UTF-8 the two bytes C2 9B are one character and give one '?', as
  // does a lone 9B. Some literals are split after \x9b because a hex escape takes in all hex
  // digits that follow, so the "31" would become part of it.
  const Case cases[] = {
      {"a source folder that clears the screen",
       "C.UTF-8",
       {d + "\x1b[2Jx", d + "db.txt"},
       1,
       "",
       "mdx-build-db: cannot read " + d + "?[2Jx/summer.csv: No such file or directory\n"},
      {"an output that is a folder, named with a bell and a line feed",
       "C.UTF-8",
       {source, d + "a\ab\nc"},
       1,
       "",
       "mdx-build-db: " + d + "a?b?c exists and is not a regular file; it is left as it is\n"},
      {"a year that is no year",
       "C",
       {"--last-games", "19\x1b]0;x\x07", source, d + "db.txt"},
       1,
       "",
       "mdx-build-db: --last-games takes a year from 1896 on, not \"19?]0;x?\"\n"},
      {"a database written, named with CSI in UTF-8",
       "C.UTF-8",
       {"--report",
        d + "r\xc2\x9b"
            "31m.txt",
        source,
        d + "\x9b"
            "31m.TXT"},
       0,
       "mdx-build-db: wrote " + d + "?31m.TXT\n",
       ""},
      {"the report named with CSI in UTF-8",
       "C.UTF-8",
       {"--report",
        d + "r\xc2\x9b"
            "31m.txt",
        source, d + "db.txt"},
       0,
       "Full report: " + d + "r?31m.txt\n",
       ""},
      {"an 8-bit set: CSI as one byte, and a Latin-1 letter that stays",
       "C",
       {"--report",
        d + "caf\xe9\x9b"
            ".txt",
        source, d + "db.txt"},
       0,
       "Full report: " + d + "caf\xe9?.txt\n",
       ""},
      {"UTF-8: a letter that stays",
       "en_US.UTF-8",
       {source, d + "caf\xc3\xa9.txt"},
       0,
       "mdx-build-db: wrote " + d + "caf\xc3\xa9.txt\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // LC_ALL takes precedence over LANG and the other LC_ variables, so the case's locale decides
    // the character set whatever the tests themselves run under.
    Launch launch{.argv = {BUILD_DB_BINARY}, .env = {std::string("LC_ALL=") + c.locale}};
    launch.argv.insert(launch.argv.end(), c.arguments.begin(), c.arguments.end());
    const Outcome run = RunProgram(launch);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_NE(run.out.find(c.out_holds), std::string::npos) << run.out;
    for (const std::string* text : {&run.out, &run.err}) {
      for (const char ch : *text) {
        // char may be signed, and then a byte such as E9 would be negative and fail the comparison
        // with 32.
        const auto byte = static_cast<unsigned char>(ch);
        // Bytes from 128 up are let through, since they are parts of UTF-8 letters or Latin-1
        // letters. An 8-bit control code such as 9B is therefore caught by the expected texts
        // above, not by this loop.
        EXPECT_TRUE(byte == '\n' || (byte >= 32 && byte != 127))
            << "byte " << int{byte} << " in " << *text;
      }
    }
  }
}

}  // namespace
}  // namespace mdx_test
