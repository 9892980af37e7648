// The scanner on arbitrary file contents under arbitrary options and search modes.
//
// Input: two bytes of option letters, one byte of window setting, one byte of read size, one
// byte of repeat count, one byte of key-word count, then each key word as a length byte and its
// bytes, and the rest is the file's content (repeated, so that small inputs reach the buffer
// refills). With the top bit of the option bytes set, the key words are planted in the content
// between every few of its bytes, so that every line holds many finds of many terms. With bit 14
// set, each content byte of 0xF4 or more stands for a run of filler without a blank whose length
// puts what follows at a distance the long-line break cares about (the look-ahead's reach of 59,
// the break limit of 99), so that short inputs make long lines. With bit 13 set, quiet lines
// come first, so that the content proper starts as many bytes before the first pass's scan end
// as the read-size byte says: its finds fall on both sides of the line gate's edge there, and
// its lines are carried over the refill. Each input is searched three ways, whose outputs must
// agree:
//   - both files in one run ("?.txt"), read in small, uneven pieces;
//   - the first file alone and the second file alone, each read whole.
// The agreement shows that how the reads fall changes nothing, and that nothing of one file's
// scan (windows, document span, line numbers, long-line breaks) survives into the next file.
// The first file alone is copied from a map (from its start, or from an offset that the read
// size tells, paying up to another it tells, read past it, and paying again from a third), as
// the system copies a large file: the same bytes as reading it.
// The two-file run is repeated with the byte-by-byte scan, the plain form of the algorithm,
// and with the fast scan on every narrower instruction set the processor has (the baseline, and
// AVX2 where the widest is AVX-512): all must give the same bytes.
// The first file is searched once more on four threads, cut into chunks at every pass (with
// or without a lead-in, as the read size's lowest bit says), in every search mode, the
// document span's finds handed over as records of each chunk, the writer copying from its map
// what it scans itself: the same bytes again.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "finder/scan/scanner.h"
#include "finder/simd/stop_search.h"
#include "finder/testing/test_platform.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr char kLetters[] = "abcdfhlPuw";
constexpr std::size_t kMaxKeywords = 4;
constexpr std::size_t kMaxKeywordBytes = 40;
constexpr std::size_t kMaxRepeats = 48;
constexpr std::size_t kPlantEvery = 7;
// Long runs: the lengths that content bytes from kRunFrom on stand for, and a bound on the
// content they make, repeats included: past the first refill, and short enough to stay quick
// where every byte of a line is a find, each of which copies the line from its start.
constexpr unsigned char kRunFrom = 0xF4;
constexpr std::size_t kRunLengths[] = {57, 58, 59, 60, 61, 98, 99, 100, 157, 158, 1000, 5000};
constexpr std::size_t kMaxLongRunContent = 32 * 1024;
static_assert(std::size(kRunLengths) == 256 - kRunFrom, "a length for every run byte");

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return used_ < size_ ? data_[used_++] : 0; }
  std::string Bytes(std::size_t n) {
    if (n > size_ - used_) n = size_ - used_;
    std::string out(reinterpret_cast<const char*>(data_ + used_), n);
    used_ += n;
    return out;
  }
  std::string Rest() { return Bytes(size_ - used_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

// The content with each run byte replaced by its run of filler.
std::string WithLongRuns(const std::string& unit) {
  std::string out;
  for (const char ch : unit) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < kRunFrom) {
      out += ch;
    } else {
      const std::size_t length = kRunLengths[byte - kRunFrom];
      for (std::size_t i = 0; i < length; ++i) out += "kqvxjwbz"[(out.size() + i) % 8];
    }
    if (out.size() > kMaxLongRunContent) break;
  }
  return out;
}

// Lines of filler that no usual key word begins, up to `before` bytes short of the first pass's
// scan end.
std::string QuietStart(std::size_t before) {
  const std::size_t length = sft::kScanBufferSize - sft::kScanEndMargin - before;
  std::string quiet;
  while (quiet.size() < length) quiet += quiet.size() % 64 == 63 ? '\n' : "kvjwx"[quiet.size() % 5];
  return quiet;
}

void CheckLines(const std::string& out) {
  std::size_t start = 0;
  while (start < out.size()) {
    const auto end = out.find("\r\n", start);
    FUZZ_CHECK(end != std::string::npos);  // every line complete
    const std::string_view line(out.data() + start, end - start);
    if (!line.starts_with("SEARCHING FOR: ") && !line.starts_with("+- Searching> ")) {
      // A reported line: file name, line number and at most 79 characters of text.
      FUZZ_CHECK(line.size() <= 6 + 21 + 79);
    }
    start = end + 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const unsigned letters = input.Byte() | (input.Byte() << 8);
  const std::uint8_t window = input.Byte();
  const std::uint8_t read_size = input.Byte();
  const std::size_t repeats = 1 + input.Byte() % kMaxRepeats;
  const std::size_t keyword_count = 1 + input.Byte() % kMaxKeywords;

  std::string option = "-";
  for (std::size_t i = 0; kLetters[i] != '\0'; ++i) {
    if (letters & (1u << i)) option += kLetters[i];
  }
  // Window numbers 0 to 19, or none.
  if (window < 20) option += std::to_string(window);

  std::vector<std::string> arguments;
  if (option.size() > 1) arguments.push_back(option);
  for (std::size_t i = 0; i < keyword_count; ++i) {
    std::string keyword = input.Bytes(input.Byte() % (kMaxKeywordBytes + 1));
    // A NUL cannot reach a program's argument; nor can an empty first argument start options.
    for (char& ch : keyword) {
      if (ch == '\0') ch = ' ';
    }
    if (keyword.empty()) keyword.push_back('x');
    arguments.push_back(keyword);
  }
  std::string unit = input.Rest();
  if ((letters & 0x4000) != 0) unit = WithLongRuns(unit);
  if ((letters & 0x8000) != 0) {
    const std::size_t first_keyword = arguments.size() - keyword_count;
    std::string planted;
    for (std::size_t i = 0; i < unit.size(); ++i) {
      planted += unit[i];
      if (i % kPlantEvery == kPlantEvery - 1) {
        planted += arguments[first_keyword + (i / kPlantEvery) % keyword_count];
      }
    }
    unit = planted;
  }
  std::string content;
  if ((letters & 0x2000) != 0) content = QuietStart(read_size);
  for (std::size_t i = 0; i < repeats; ++i) content += unit;
  if ((letters & 0x4000) != 0 && content.size() > kMaxLongRunContent) {
    content.resize(kMaxLongRunContent);
  }
  const std::string second = content.substr(content.size() / 3);

  auto run = [&](const std::string& file_argument, std::size_t max_read,
                 sft::ScanMethod method = sft::ScanMethod::kFast, int threads = 1,
                 bool maps = false) {
    sft::FakeSystem system;
    system.scan_method = method;
    system.search_threads = threads;
    system.chunk_spacing = sft::ChunkSpacing{1, 0, (read_size & 1) != 0};
    system.files.files["f.txt"] = content;
    system.files.files["g.txt"] = second;
    system.files.max_read = max_read;
    if (maps) {
      system.files.maps = true;
      system.files.map_from = (read_size & 2) != 0 ? 0 : read_size * 97u;
      if ((read_size & 4) != 0) system.files.map_pays_until = read_size * 397u;
      if ((read_size & 8) != 0) system.files.map_pays_again_at = read_size * 541u;
    }
    std::vector<std::string> with_file = arguments;
    with_file.push_back(file_argument);
    return system.Run(with_file);
  };

  const std::size_t piece = read_size == 0 ? 4096 : read_size;
  const sft::FinderRun both = run("?.txt", piece);
  const sft::FinderRun first =
      run("f.txt", static_cast<std::size_t>(-1), sft::ScanMethod::kFast, 1, true);
  const sft::FinderRun other = run("g.txt", static_cast<std::size_t>(-1));
  std::vector<sft::ScanMethod> methods = {sft::ScanMethod::kByteByByte,
                                          sft::ScanMethod::kFastBaseline};
  if (sft::BestVectorIsa() == sft::VectorIsa::kAvx512)
    methods.push_back(sft::ScanMethod::kFastAvx2);
  for (const auto method : methods) {
    const sft::FinderRun same = run("?.txt", piece, method);
    FUZZ_CHECK(same.status == both.status);
    FUZZ_CHECK(same.out == both.out);
    FUZZ_CHECK(same.err == both.err);
  }

  const sft::FinderRun chunked =
      run("f.txt", static_cast<std::size_t>(-1), sft::ScanMethod::kFast, 4, true);
  FUZZ_CHECK(chunked.status == first.status);
  FUZZ_CHECK(chunked.out == first.out);
  FUZZ_CHECK(chunked.err == first.err);

  FUZZ_CHECK(both.status == first.status);
  FUZZ_CHECK(both.err == first.err);
  if (both.status != 0) return 0;  // a refused command line
  FUZZ_CHECK(first.status == 0 && other.status == 0);
  // The search header, if any, is what a run that finds no file prints before saying so.
  const std::string none = run("none.txt", 1).out;
  const std::string no_files = "No matching files.\r\n";
  FUZZ_CHECK(none.ends_with(no_files));
  const std::string header = none.substr(0, none.size() - no_files.size());
  FUZZ_CHECK(other.out.starts_with(header));
  FUZZ_CHECK(both.out == first.out + other.out.substr(header.size()));
  CheckLines(both.out.substr(header.size()));
  return 0;
}
