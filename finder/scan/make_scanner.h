// The scanner of the form a caller's ScanMethod names.
#pragma once

#include <memory>

#include "finder/scan/scanner.h"

namespace sft {

std::unique_ptr<Scanner> MakeScanner(const ScannerSetup& setup);

}  // namespace sft
