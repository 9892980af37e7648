// Many threads against one over folders of far more files than the window of files ahead
// (kFilesAhead), so that every file slot is used again and again: thousands of small files,
// hundreds of large ones read in several blocks, the two mixed, with much output or none.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "finder/base/bounds.h"
#include "finder/testing/same_run.h"
#include "finder/testing/test_platform.h"
#include "finder/threads/parallel_search.h"

namespace sft {
namespace {

using Strings = std::vector<std::string>;

struct Folder {
  const char* what;
  int files;
  int most_lines;          // each file holds 0 to this many lines, one in `large` many more
  int large_every;         // every so many files is large (0: none), read in several blocks
  int finds_per_thousand;  // words that are key words
};

// Lines of short words, some of them key words in their changed forms.
std::string FolderText(std::mt19937& random, int lines, int finds_per_thousand) {
  static const char* const kWords[] = {"one", "two", "race", "won", "at", "the", "lap"};
  static const char* const kFinds[] = {"gold", "GOLD", "record", "g0ld", "Gold record"};
  std::string text;
  for (int line = 0; line < lines; ++line) {
    for (int w = static_cast<int>(random() % 9); w >= 0; --w) {
      text += static_cast<int>(random() % 1000) < finds_per_thousand
                  ? kFinds[random() % std::size(kFinds)]
                  : kWords[random() % std::size(kWords)];
      text += w > 0 ? " " : random() % 3 == 0 ? "\r\n" : "\n";
    }
  }
  return text;
}

std::map<std::string, std::string> FolderFiles(const Folder& folder) {
  std::mt19937 random(static_cast<std::uint32_t>(folder.files));
  std::map<std::string, std::string> files;
  for (int i = 0; i < folder.files; ++i) {
    const bool large = folder.large_every != 0 && i % folder.large_every == 0;
    // Large: two to five buffers' worth of lines of about 25 bytes.
    const int lines = large ? 2500 + static_cast<int>(random() % 3000)
                            : static_cast<int>(random() % (folder.most_lines + 1));
    char name[32];
    std::snprintf(name, sizeof name, "d/f%05d.txt", i);
    files[name] = FolderText(random, lines, folder.finds_per_thousand);
  }
  return files;
}

FinderRun RunOn(const std::map<std::string, std::string>& files, const Strings& arguments,
                int threads, bool paged) {
  FakeSystem system;
  system.files.files = files;
  system.search_threads = threads;
  system.stdout_is_file = !paged;
  system.stdout_is_terminal = paged;
  system.keyboard.present = paged;
  return system.Run(arguments);
}

TEST(ParallelSearch, ManyFilesAsOneThread) {
  // The small folders hold several windows of files ahead, so that every slot is used again.
  constexpr int kWindow = static_cast<int>(kFilesAhead);
  const Folder folders[] = {
      {"small files", 4 * kWindow + 77, 12, 0, 40},
      {"small files without a find", 3 * kWindow + 5, 30, 0, 0},
      {"200 large files", 200, 0, 1, 8},
      {"files small and large", 2 * kWindow + 301, 40, 25, 15},
  };
  const Strings command_lines[] = {{"-l", "gold", "d/*"},
                                   {"-u", "gold", "record", "d/*.txt"},
                                   {"-au", "gold", "record", "d/f*"},
                                   {"-fl", "record", "d/*"}};
  for (const Folder& folder : folders) {
    const auto files = FolderFiles(folder);
    for (const Strings& arguments : command_lines) {
      // A paged screen for the small files only: thousands of pauses are enough.
      std::vector<bool> pagings = {false};
      if (folder.large_every == 0) pagings.push_back(true);
      for (const bool paged : pagings) {
        const std::string what = std::to_string(folder.files) + " " + folder.what + ", " +
                                 arguments[0] + " " + arguments[1] + (paged ? ", paged" : "");
        const FinderRun one = RunOn(files, arguments, 1, paged);
        EXPECT_EQ(one.status, 0) << what;
        for (const int threads : {7, kMaxSearchThreads}) {
          const FinderRun many = RunOn(files, arguments, threads, paged);
          ExpectSameRun(one, many, what + ", " + std::to_string(threads) + " threads");
        }
      }
    }
  }
}

}  // namespace
}  // namespace sft
