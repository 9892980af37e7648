// The byte-by-byte scan: the plain form of the algorithm, one byte at a time, led by its class
// in the char class table, reading the file straight into the scan buffer. It is the measure
// the fast scan is held to (scan_diff_test.cc, the scanner fuzz target), so it stays as plain
// as the algorithm.
#pragma once

#include <cstddef>

#include "finder/scan/scan_steps.h"

namespace sft {

class PlainScanner final : public ScanSteps<PlainScanner> {
 public:
  explicit PlainScanner(const ScannerSetup& setup) : ScanSteps(setup) {}

  void LetGoOfFile() override {}

 private:
  friend class ScanSteps<PlainScanner>;

  void PrepareFile(int, std::uint64_t) override {}
  ReadResult ReadFully(int handle, unsigned char* into, std::size_t size) override;
  bool ScanPass() override;

  // The forms of ScanSteps (scan_steps.h): a line's end found and its bytes copied one at a
  // time, and no test before the copy.
  std::size_t FindHitLineEnd(std::size_t start, std::size_t p, std::size_t limit) const;
  void CopyHitText(std::size_t start, std::size_t length);
  bool MayPassLineTest(std::size_t, int) const { return true; }
};

}  // namespace sft
