// What `mdx` does for a command line: the help browser when no key word is given (given the
// database too, when there is one, to show what it holds), else the finder's line AND search
// over the MEDALDEX database,
//   sft -a KEYWORD... DATABASE
// A few first arguments are its own and never searched: --help and -h (the usage), --version,
// and --keywords (every event key word of the database); any other argument beginning with
// "--", and an empty key word, are refused. Only the plan is made here; running
// it is the caller's (an exec with this argument vector, never a shell, so no key word can
// change what runs).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mdx {

inline constexpr size_t kMaxKeywords = 5;

struct LaunchContext {
  std::string version;                      // "4.0"
  std::string program_folder;               // where mdx itself is: sft and mdxhelp are found there
  const char* database_variable = nullptr;  // $MDX_DATABASE, or nullptr when not set
  std::vector<std::string> database_locations;  // where the database may be, in order
  std::function<bool(const std::string&)> is_file;
  // The names the finder searches for a file-name argument: it reads "?" and "*" as wildcards
  // and compares names without regard to case. Unset: only the file itself.
  std::function<std::vector<std::string>(const std::string&)> finder_selects;
  // The text of the database, for a look at the key words before the search (exact events,
  // hints); unset, or no text: the key words go to the finder as typed.
  std::function<std::optional<std::string>(const std::string&)> read_database;
};

struct LaunchPlan {
  bool run = false;
  bool list_keywords = false;     // list the event key words of `database`, then status 0
  std::string database;           // the database found, when run or listing
  std::string program;            // the file to execute, when run
  std::vector<std::string> argv;  // its arguments, argv[0] included, when run
  int status = 0;                 // the exit status, when not run
  std::string message;            // for the error stream, when not run
  std::string output;             // for standard output, when not run
  std::string notes;              // for the error stream before the program runs
};

// The text of `mdx --help`.
std::string UsageText();

// The database locations that follow from where mdx is: beside its folder, as installed
// (PREFIX/bin/mdx and PREFIX/share/medaldex/MEDALDEX.TXT) and as in the build tree, then the
// installed data folder this build was made for.
std::vector<std::string> DefaultDatabaseLocations(const std::string& program_folder,
                                                  const std::string& installed_database);

LaunchPlan PlanLaunch(std::span<const std::string> keywords, const LaunchContext& context);

}  // namespace mdx
