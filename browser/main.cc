// mdxhelp [DATABASE]: the MEDALDEX help browser. Given the database that mdx searches, its
// years page and main menu also show what that database holds beyond the pages' own key words
// (later Games, and their pages of key words); a database that cannot be read, or none, leaves
// the pages as they are.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "browser/database_file.h"
#include "browser/database_holdings.h"
#include "browser/navigation.h"
#include "browser/terminal_screen.h"

int main(int argc, char** argv) {
  mdx::EndBrowserOnRunTimeFailure();
  if (argc > 2) {
    std::fputs("usage: mdxhelp [DATABASE]\n", stderr);
    return 1;
  }
  mdx::DatabaseHoldings holdings;
  if (argc == 2) {
    const std::optional<std::string> database = mdx::ReadDatabaseFile(argv[1]);
    if (database) holdings = mdx::ReadHoldings(*database);
  }
  mdx::TerminalScreen& screen = mdx::TerminalScreen::Open();
  try {
    mdx::RunBrowser(screen, holdings);
  } catch (const std::exception& error) {
    char report[160];
    std::snprintf(report, sizeof report, "mdxhelp: %s\n", error.what());
    screen.EndProgram(1, report);
  }
}
