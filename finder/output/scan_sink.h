// Where a scan reports what it finds, in the order it finds it: a file's start, a file skipped
// as binary, each found line with its number and its text, the end of a window's lines, a
// failed open or read. What becomes of them is the sink's: the run's printer formats and
// writes them (printer.h); a thread searching ahead of the writer records them for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sft {

class ScanSink {
 public:
  virtual ~ScanSink() = default;

  // A file's scan begins: `path` is the prefix as typed and `name`, the name the directory
  // search gave.
  virtual void BeginFile(std::string_view path, std::string_view name) = 0;
  // The file looks binary and is not searched (with option u, nothing shows of it).
  virtual void SkipFile() = 0;
  // A found line: its number and its text, which ends at its first LF, CR or NUL; at least
  // `readable` bytes from `text` on may be read, whatever stands in them. False where nobody
  // wants more of the file's output (the run is ending): the scan ends the file.
  virtual bool Found(std::uint64_t number, const unsigned char* text, std::size_t readable) = 0;
  // A window's lines have all been reported.
  virtual void EndWindow() = 0;
  // The file could not be opened, or a read of it failed after its text up to there was
  // scanned: the run ends.
  virtual void OpenFailed() = 0;
  virtual void ReadFailed(std::string_view path) = 0;
};

}  // namespace sft
