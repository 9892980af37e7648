// How files are scanned: what a caller chooses, apart from the scanner that does it.
#pragma once

namespace sft {

// The fast scan steps over ordinary bytes many at a time, with the widest vector instructions
// the processor has, or with the ones named (where the processor has them); the byte-by-byte
// scan is the plain form of the algorithm.
enum class ScanMethod { kFast, kFastBaseline, kFastAvx2, kByteByByte };

}  // namespace sft
