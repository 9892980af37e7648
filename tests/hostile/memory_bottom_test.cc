// The programs at the very bottom of memory: under every limit on the address space (ulimit -v)
// in which the dynamic loader can still map a program, the program either runs as it does with
// memory to spare or says that memory ran out and ends with status 1, by exit, never by an
// abort or a core dump, and leaves the terminal as it found it. The least limit a program runs
// in differs between builds and systems, so each sweep finds it first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/sanitizers.h"
#include "tests/support/temp_dir.h"

namespace mdx_test {
namespace {

using namespace std::chrono_literals;

// `launch` with its program run under a limit of `kibibytes` on its address space.
Launch Limited(Launch launch, long kibibytes) {
  launch.argv.insert(
      launch.argv.begin(),
      {"/bin/sh", "-c", "ulimit -v " + std::to_string(kibibytes) + " && exec \"$0\" \"$@\""});
  return launch;
}

// The dynamic loader found no room to map the program, its libraries or its thread's storage,
// and ended with its status 127: the program never ran. (None of them ends so by itself here.)
bool LoaderFailed(const Outcome& outcome) {
  return outcome.exited && outcome.status == 127;
}

struct LimitedRun {
  long kibibytes;
  Outcome outcome;
};

// The runs of `launch` at every `step` KiB from the least limit in which `ran` holds (found by
// halving, to `step`) down to the first limit in which the program cannot even be loaded.
std::vector<LimitedRun> RunsDownToTheLoader(const Launch& launch,
                                            const std::function<bool(const Outcome&)>& ran,
                                            long step) {
  long too_little = 1000;
  long enough = 64 * 1024;
  if (!ran(RunProgram(Limited(launch, enough)))) {
    ADD_FAILURE() << launch.argv[0] << " does not run in 64 MiB";
    return {};
  }
  while (enough - too_little > step) {
    const long middle = (too_little + enough) / 2;
    (ran(RunProgram(Limited(launch, middle))) ? enough : too_little) = middle;
  }
  std::vector<LimitedRun> runs;
  for (long limit = enough; limit > 0; limit -= step) {
    runs.push_back({limit, RunProgram(Limited(launch, limit))});
    if (LoaderFailed(runs.back().outcome)) break;
  }
  EXPECT_TRUE(LoaderFailed(runs.back().outcome)) << "the sweep reached the loader's limit";
  return runs;
}

// Checks every run of a sweep: the loader's failure that ends it, a run that gives `full`, or
// status 1 with one of `messages` alone on the error stream and nothing on standard output.
void ExpectRunsOrSaysSo(const std::vector<LimitedRun>& runs, const Outcome& full,
                        const std::vector<std::string>& messages) {
  int short_of_memory = 0;
  for (const LimitedRun& run : runs) {
    const Outcome& outcome = run.outcome;
    const std::string what =
        "ulimit -v " + std::to_string(run.kibibytes) + ": " + Describe(outcome);
    if (LoaderFailed(outcome)) continue;
    ASSERT_TRUE(outcome.exited) << what;
    if (outcome.status == full.status && outcome.out == full.out && outcome.err == full.err) {
      continue;
    }
    ++short_of_memory;
    EXPECT_EQ(outcome.status, 1) << what;
    EXPECT_EQ(outcome.out, "") << what;
    EXPECT_NE(std::find(messages.begin(), messages.end(), outcome.err), messages.end()) << what;
  }
  EXPECT_GT(short_of_memory, 0) << "some limit lets the program load but not run";
}

// `launch` run with memory to spare: what every limit that lets it run gives too.
Outcome WithMemoryToSpare(const Launch& launch) {
  return RunProgram(Limited(launch, 64 * 1024));
}

constexpr long kStepKib = 8;

TEST(BottomOfMemory, SftRunsOrSaysOutOfMemory) {
  if (kSanitized) GTEST_SKIP() << "limits are not met under a sanitizer";
  TempDir dir;
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    dir.Write(std::string("d/") + name, "gold\n");
  for (const char* threads : {"1", "15"}) {
    SCOPED_TRACE(std::string(threads) + " threads");
    const Launch launch{.argv = {SFT_BINARY, "-l", "gold", "d/*"},
                        .working_directory = dir.path(),
                        .env = {std::string("SFT_THREADS=") + threads}};
    const Outcome full = WithMemoryToSpare(launch);
    ASSERT_EQ(full.status, 0) << Describe(full);
    const auto runs = RunsDownToTheLoader(
        launch, [&](const Outcome& outcome) { return outcome.out == full.out; }, kStepKib);
    ExpectRunsOrSaysSo(runs, full, {"Out of memory.\r\n"});
  }
}

// On a terminal, where the keyboard is taken for the pauses, the limits in which sft said on
// pipes that memory ran out (every other one) leave the terminal's modes as they were.
TEST(BottomOfMemory, SftOnATerminalLeavesItAsItWas) {
  if (kSanitized) GTEST_SKIP() << "limits are not met under a sanitizer";
  TempDir dir;
  dir.Write("d/a.txt", "gold\n");
  const Launch launch{.argv = {SFT_BINARY, "gold", "d/*"}, .working_directory = dir.path()};
  const Outcome full = WithMemoryToSpare(launch);
  const auto runs = RunsDownToTheLoader(
      launch, [&](const Outcome& outcome) { return outcome.out == full.out; }, kStepKib);
  int met = 0;
  for (std::size_t i = 0; i < runs.size(); i += 2) {
    const LimitedRun& run = runs[i];
    if (run.outcome.status != 1) continue;
    PseudoTerminal sft(Limited(launch, run.kibibytes));
    const Ending ending = sft.Wait();
    const std::string what = "ulimit -v " + std::to_string(run.kibibytes) + ": " + Describe(ending);
    ASSERT_TRUE(ending.exited) << what;
    EXPECT_TRUE(ending.status == 0 || ending.status == 1) << what;
    if (ending.status == 1) {
      ++met;
      // The terminal makes each line end CR CR LF.
      EXPECT_EQ(sft.output(), "Out of memory.\r\r\n") << what;
    }
    EXPECT_EQ(sft.Modes(), sft.modes_before()) << what;
  }
  EXPECT_GT(met, 0);
}

// A database of `records` records of the marathon in every Games, each athlete another name.
std::string Database(int records) {
  std::string text;
  for (int i = 0; i < records; ++i) {
    text += std::to_string(1896 + 4 * (i % 23)) + " (S) -M- MARATHON       GOLD   USA RUNNER, NO " +
            std::to_string(i) + "\r\n";
  }
  return text;
}

// mdx reads the whole database to review the key words and to list the event key words, then
// runs the finder under the same limit: whichever of the two finds no room says so. A database
// read short for want of memory would list fewer Games or records, or note that no record
// holds a year.
TEST(BottomOfMemory, MdxRunsOrSaysOutOfMemory) {
  if (kSanitized) GTEST_SKIP() << "limits are not met under a sanitizer";
  TempDir dir;
  const std::string database = dir.Write("MEDALDEX.TXT", Database(30000));
  const std::vector<std::vector<std::string>> commands = {{"MARATHON", "1972"}, {"--keywords"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    Launch launch{.argv = {MDX_BINARY}, .env = {"MDX_DATABASE=" + database}};
    launch.argv.insert(launch.argv.end(), command.begin(), command.end());
    const Outcome full = WithMemoryToSpare(launch);
    ASSERT_EQ(full.status, 0) << Describe(full);
    const auto runs = RunsDownToTheLoader(
        launch, [&](const Outcome& outcome) { return outcome.status == 0; }, 4 * kStepKib);
    ExpectRunsOrSaysSo(runs, full, {"mdx: out of memory\n", "Out of memory.\r\n"});
  }
}

// On pipes the browser ends at its check for a terminal, after it has read the database it is
// given; before that, memory may run out.
TEST(BottomOfMemory, MdxhelpRunsOrSaysOutOfMemory) {
  if (kSanitized) GTEST_SKIP() << "limits are not met under a sanitizer";
  TempDir dir;
  const std::string database = dir.Write("MEDALDEX.TXT", Database(30000));
  const Launch launch{.argv = {MDXHELP_BINARY, database}, .env = {"TERM=xterm"}};
  const Outcome full = WithMemoryToSpare(launch);
  ASSERT_NE(full.err.find("terminal"), std::string::npos) << Describe(full);
  const auto runs = RunsDownToTheLoader(
      launch, [&](const Outcome& outcome) { return outcome.err == full.err; }, kStepKib);
  ExpectRunsOrSaysSo(runs, full, {"mdxhelp: out of memory\n"});
}

}  // namespace
}  // namespace mdx_test
