/*
 * Picks the scanner by the query's method: byte-by-byte where that is asked for, the fast one for
 * any other.
 */
#include "finder/scan/make_scanner.h"

#include "finder/scan/fast_scanner.h"
#include "finder/scan/plain_scanner.h"

namespace sft {

std::unique_ptr<Scanner> MakeScanner(const ScannerSetup& setup) {
  if (setup.query.method == ScanMethod::kByteByByte) return std::make_unique<PlainScanner>(setup);
  return std::make_unique<FastScanner>(setup);
}

}  // namespace sft
