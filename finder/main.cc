// sft: finds the lines of text files that hold given key words.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "finder/finder.h"
#include "finder/platform/posix_platform.h"
#include "finder/platform/search_thread_starts.h"
#include "finder/threads/parallel_search.h"
#include "posix/run_time_failure.h"

namespace {

// Too large for the stack, and there is only ever one. None of them allocates: they are built
// before main, where nothing could catch a bad_alloc.
sft::FdSink g_out_sink(STDOUT_FILENO);
sft::FdSink g_err_sink(STDERR_FILENO);
sft::Stream g_out(g_out_sink);
sft::Stream g_err(g_err_sink);
sft::PosixFileSystem g_files;
sft::SearchThreadStarts g_thread_starts;

// The keyboard once it is built (it allocates); until then the terminal is not taken.
sft::TtyKeyboard* g_keyboard = nullptr;

constexpr std::string_view kOutOfMemory = "Out of memory.\r\n";

}  // namespace

int main(int argc, char** argv) {
  mdx::EndOnRunTimeFailure({.give_back_terminal =
                                [] {
                                  if (g_keyboard != nullptr) g_keyboard->Restore();
                                },
                            .out_of_memory = kOutOfMemory,
                            .internal_error = "sft: internal error\r\n"});
  sft::InstallSignalHandlers();
  static sft::TtyKeyboard keyboard;
  g_keyboard = &keyboard;
  static sft::Finder finder(sft::FinderIo{
      g_out,
      g_err,
      keyboard,
      g_files,
      g_thread_starts,
      sft::CtrlC(),
      sft::OutputGoesToFile(),
      sft::SearchThreadCount(std::getenv("SFT_THREADS"), sft::ProcessorCount()),
      {},
      sft::CharsetOfLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))});
  int status = 1;
  try {
    // Argument 0 counts but is treated as the empty string.
    argv[0] = const_cast<char*>("");
    status = finder.Run(argc, argv);
  } catch (const std::bad_alloc&) {
    g_out.Flush();
    g_err.WriteTranslated(kOutOfMemory);
    g_err.Flush();
  }
  keyboard.Restore();
  return status;
}
