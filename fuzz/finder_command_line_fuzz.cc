// The finder's whole run from an arbitrary argument vector, on an in-memory file system, on
// one thread and on several.
// Input: one byte of device settings, then the arguments after the program name, each ended
// by a NUL byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "finder/testing/test_platform.h"
#include "fuzz/fuzz_check.h"

namespace {

// Enough arguments to pass the count limit; more only repeat the same refusal.
constexpr std::size_t kMaxArguments = 20;

void AddFiles(sft::FakeFileSystem& files) {
  files.files["data.txt"] =
      "1972 (S) -M- MARATHON GOLD USA SHORTER, Frank\r\n"
      "1976 (S) -M- MARATHON GOLD GDR CIERPINSKI, Waldemar\r\n"
      "smith and jones\tand a/b and \"quoted\" text\n"
      "\r\n" +
      std::string(300, 'x') + " smith " + std::string(200, 'y') + "\n";
  files.files["DATA.TXT"] = std::string(40, 'l') + "\nsmith\nline\n";
  std::string pages;
  for (int i = 1; i <= 60; ++i) pages += "line " + std::to_string(i) + (i % 5 ? "\n" : " smith\n");
  files.files["pages.txt"] = pages;
  files.files["dir/notes.txt"] = "jones\n-w- -M- smith\n";
  files.files["dir/binary.dat"] = std::string(64, '\x01') + "smith";
  files.files["dir/.hidden"] = "smith jones";
  files.unopenable = {"dir/locked.txt"};
  files.special = {"dir/fifo.txt", "dir/sub"};
}

bool LineEndsAreCrLf(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

std::string WithoutPrompts(std::string text) {
  const std::string prompt = "-- More --\r\n";
  for (auto at = text.find(prompt); at != std::string::npos; at = text.find(prompt, at)) {
    text.erase(at, prompt.size());
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t settings = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < rest.size() && arguments.size() < kMaxArguments) {
    auto end = rest.find('\0', start);
    if (end == std::string_view::npos) end = rest.size();
    arguments.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }

  // The same run on one thread and on several: the output must be the same to the byte.
  const auto run_on = [&](int threads, sft::FakeSystem& system) {
    AddFiles(system.files);
    system.search_threads = threads;
    system.stdout_is_file = (settings & 1) != 0;
    system.stdout_is_terminal = (settings & 2) != 0;
    system.keyboard.present = (settings & 4) != 0;
    system.files.max_read = (settings & 8) != 0 ? 7 : static_cast<std::size_t>(-1);
    // Answer the pauses with a blank, or with Ctrl-C at the first or the second one.
    const int interrupt_at = (settings >> 4) & 3;
    system.keyboard.on_wait = [&system, interrupt_at] {
      system.keyboard.queue.push_back(system.keyboard.waits == interrupt_at ? 3 : ' ');
    };
    return system.Run(arguments);
  };
  sft::FakeSystem system;
  const sft::FinderRun run = run_on(1, system);
  sft::FakeSystem threaded_system;
  const sft::FinderRun threaded = run_on(4, threaded_system);
  FUZZ_CHECK(threaded.status == run.status);
  FUZZ_CHECK(threaded.out == run.out);
  FUZZ_CHECK(threaded.err == run.err);
  FUZZ_CHECK(threaded_system.files.open_count() == 0);

  FUZZ_CHECK(run.status == 0 || run.status == 1);
  FUZZ_CHECK(LineEndsAreCrLf(run.out));
  FUZZ_CHECK(LineEndsAreCrLf(run.err));
  if (run.status == 0) {
    // A search that ran to its end leaves complete lines and no complaint.
    FUZZ_CHECK(run.out.empty() || run.out.ends_with("\r\n"));
    // The error stream holds nothing but the paging prompts and, with option t, the copy of
    // the output.
    const std::string copied = WithoutPrompts(run.err);
    FUZZ_CHECK(copied.empty() || copied == WithoutPrompts(run.out));
  } else {
    // Every way to status 1 says something on the error stream.
    FUZZ_CHECK(!run.err.empty());
  }
  // Only files that could be opened are ever searched, and each is closed again.
  FUZZ_CHECK(system.files.open_count() == 0);
  return 0;
}
