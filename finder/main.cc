// sft: finds the lines of text files that hold given key words.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "finder/finder.h"
#include "finder/platform/posix_platform.h"
#include "finder/platform/search_thread_starts.h"
#include "finder/threads/parallel_search.h"

namespace {

// Too large for the stack, and there is only ever one.
sft::FdSink g_out_sink(STDOUT_FILENO);
sft::FdSink g_err_sink(STDERR_FILENO);
sft::Stream g_out(g_out_sink);
sft::Stream g_err(g_err_sink);
sft::PosixFileSystem g_files;
sft::SearchThreadStarts g_thread_starts;

}  // namespace

int main(int argc, char** argv) {
  sft::InstallSignalHandlers();
  static sft::TtyKeyboard keyboard;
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
  std::set_terminate([] {
    keyboard.Restore();
    std::fputs("sft: internal error\n", stderr);
    std::_Exit(1);
  });
  int status = 1;
  try {
    // Argument 0 counts but is treated as the empty string.
    argv[0] = const_cast<char*>("");
    status = finder.Run(argc, argv);
  } catch (const std::bad_alloc&) {
    g_out.Flush();
    g_err.Write("Out of memory.\n");
    g_err.Flush();
  }
  keyboard.Restore();
  return status;
}
