#include "launcher.h"

#include <filesystem>

namespace mdx {
namespace {

LaunchPlan Refuse(std::string message) {
  LaunchPlan plan;
  plan.status = 1;
  plan.message = std::move(message);
  return plan;
}

// The database to search, or "" when there is none (the plan then says why).
std::string FindDatabase(const LaunchContext& context, LaunchPlan* refusal) {
  if (context.database_variable != nullptr && *context.database_variable != '\0') {
    std::string named = context.database_variable;
    if (context.is_file(named)) return named;
    *refusal = Refuse("mdx: no MEDALDEX database at " + named + " (named by MDX_DATABASE)\n");
    return "";
  }
  for (const std::string& location : context.database_locations) {
    if (context.is_file(location)) return location;
  }
  std::string message = "mdx: the MEDALDEX database is missing; looked for\n";
  for (const std::string& location : context.database_locations) {
    message += "  " + location + "\n";
  }
  message +=
      "mdx: build it from the medal-winners tables (a folder holding summer.csv and "
      "winter.csv):\n"
      "  cmake -B build -DMEDALDEX_SOURCE=FOLDER && cmake --build build\n"
      "mdx: or set MDX_DATABASE to the database file\n";
  *refusal = Refuse(message);
  return "";
}

// The finder must search the database and nothing else: a name that it reads as a pattern
// selecting other files too is refused rather than searched.
bool SelectsOnlyItself(const std::string& database, const LaunchContext& context,
                       LaunchPlan* refusal) {
  if (!context.finder_selects) return true;
  const std::string name = std::filesystem::path(database).filename().string();
  for (const std::string& selected : context.finder_selects(database)) {
    if (selected == name) continue;
    *refusal = Refuse("mdx: the finder would read the database name " + database +
                      " as a pattern that also selects " + selected +
                      "; rename the database or move it to a folder of its own\n");
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> DefaultDatabaseLocations(const std::string& program_folder,
                                                  const std::string& installed_database) {
  std::filesystem::path prefix = std::filesystem::path(program_folder).parent_path();
  std::vector<std::string> locations = {(prefix / "share/medaldex/MEDALDEX.TXT").string()};
  if (!installed_database.empty() && installed_database != locations[0]) {
    locations.push_back(installed_database);
  }
  return locations;
}

LaunchPlan PlanLaunch(std::span<const std::string> keywords, const LaunchContext& context) {
  LaunchPlan plan;
  if (keywords.empty()) {
    plan.run = true;
    plan.program = context.program_folder + "/mdxhelp";
    plan.argv = {"mdxhelp"};
    return plan;
  }
  if (keywords.size() > kMaxKeywords) {
    return Refuse("mdx: at most " + std::to_string(kMaxKeywords) + " key words, " +
                  std::to_string(keywords.size()) +
                  " given\nusage: mdx [KEYWORD]...   (no key word opens the help browser)\n");
  }
  std::string database = FindDatabase(context, &plan);
  if (database.empty() || !SelectsOnlyItself(database, context, &plan)) return plan;

  plan.run = true;
  plan.program = context.program_folder + "/sft";
  plan.argv = {"sft", "-a"};
  for (const std::string& keyword : keywords) plan.argv.push_back(keyword);
  // The finder reads a leading "-" as an option up to the first key word; a leading quote
  // makes the first key word a key word (the finder removes the quote).
  if (!keywords.front().empty() && keywords.front().front() == '-')
    plan.argv[2] = "\"" + plan.argv[2];
  plan.argv.push_back(database);
  return plan;
}

}  // namespace mdx
