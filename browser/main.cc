// mdxhelp: the MEDALDEX help browser. Takes no arguments and reads no files.
#include <cstdio>
#include <exception>

#include "browser/navigation.h"
#include "browser/terminal_screen.h"

int main() {
  mdx::TerminalScreen& screen = mdx::TerminalScreen::Open();
  try {
    mdx::RunBrowser(screen);
  } catch (const std::exception& error) {
    char report[160];
    std::snprintf(report, sizeof report, "mdxhelp: %s\n", error.what());
    screen.EndProgram(1, report);
  }
}
